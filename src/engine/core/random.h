#pragma once

#include <cstdint>

// The game's one source of chance, so that a run can be replayed from its seed. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // From `low` to `high` - 1; an empty range gives `low`.
    int integer(int low, int high);
    // From `low` to `high`, both included.
    float real(float low, float high);

private:
    std::uint32_t next();

    std::uint64_t state_;
};

void seed_random(std::uint64_t seed);
int random_int(int low, int high);
float random_float(float low, float high);
