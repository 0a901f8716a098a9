/*
 * Moves a time through a clip and remembers where the last step began, so that `passed` can tell
 * which moments lay within it.
 */
#pragma once

#include <cmath>

// The place in a clip, and which moments the last step passed.
class Playhead {
public:
    void restart(float length, bool loops) { *this = {}, length_ = length, loops_ = loops; }

    void advance(float seconds) {
        // Starting from -1 lets a moment at 0 pass on the first step.
        before_ = fresh_ ? -1 : time_;
        fresh_ = false;
        time_ += seconds;
        wrapped_ = loops_ && length_ > 0 && time_ >= length_;
        time_ = wrapped_ ? std::fmod(time_, length_) : std::fmin(time_, length_);
    }

    bool passed(float moment) const {
        if (fresh_) return false;
        // In a clip of length 2, a step from 1.9 to 0.1 passes 1.95 and 0.05, but not 1.
        return wrapped_ ? moment > before_ || moment <= time_ : moment > before_ && moment <= time_;
    }
    float time() const { return time_; }
    float length() const { return length_; }
    bool finished() const { return !loops_ && time_ >= length_; }

private:
    float length_ = 0;
    float time_ = 0;
    float before_ = 0;
    bool loops_ = false;
    bool wrapped_ = false;
    bool fresh_ = true;
};
