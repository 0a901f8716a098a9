#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/date_time.h"

namespace backend {

// Counts failed attempts by key, and blocks a key that has used up its attempts until its window ends.
class Throttle {
public:
    static constexpr std::chrono::minutes kWindow{5};

    explicit Throttle(int attempts) : attempts_(attempts) {}

    bool blocked(const std::string& key, Instant now) const;
    void charge(const std::string& key, Instant now);
    // Takes back a charge that was made before the outcome was known.
    void refund(const std::string& key);

private:
    struct Window {
        Instant ends;
        int failures = 0;
    };

    int attempts_;
    Instant next_sweep_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace backend
