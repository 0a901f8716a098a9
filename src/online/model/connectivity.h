#pragma once

#include <optional>

#include "engine/core/date_time.h"

// Tells a server that is away for a moment, as while it restarts, from a connection that is plainly gone: the
// checks must fail in a row for half a minute. The checks overlap and may be answered out of order.
class ConnectivityWatch {
public:
    static constexpr std::chrono::seconds kPatience{30};

    enum class State { Up, Away, Gone };

    // The check sent at `sent` got its answer, or failed, at `now`.
    State checked(Instant sent, bool answered, Instant now);

private:
    std::optional<Instant> last_answered_;  // when the newest check that was answered was sent
    std::optional<Instant> away_since_;     // when the first of the failures in a row was sent
};
