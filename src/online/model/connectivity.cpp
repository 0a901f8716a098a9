#include "online/model/connectivity.h"

ConnectivityWatch::State ConnectivityWatch::checked(Instant sent, bool answered, Instant now) {
    if (answered) {
        if (!last_answered_ || sent > *last_answered_) last_answered_ = sent;
        // An answer to a check sent before the failures began says nothing of them.
        if (away_since_ && *away_since_ <= sent) away_since_.reset();
        return away_since_ ? State::Away : State::Up;
    }
    // A check that was sent later has been answered since.
    if (last_answered_ && sent < *last_answered_) return away_since_ ? State::Away : State::Up;
    if (!away_since_ || sent < *away_since_) away_since_ = sent;
    return now - *away_since_ >= kPatience ? State::Gone : State::Away;
}
