/*
 * Produces repeatable pseudo-random numbers from a 64-bit state. The free functions share one
 * generator, so an extra draw anywhere shifts what later callers get.
 */
#include "engine/core/random.h"

namespace {
Random shared{1};
}

// SplitMix64: the same numbers with every compiler and library.
std::uint32_t Random::next() {
    std::uint64_t mixed = state_ += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((mixed ^ mixed >> 31) >> 32);
}

int Random::integer(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    // Scales the 32-bit draw to the span: for 2 to 5, a draw of 0x80000000 gives 1.5, cut to 1,
    // hence 3.
    return static_cast<int>(low + static_cast<std::int64_t>(next() * span >> 32));
}

float Random::real(float low, float high) {
    // 24 bits fit a float exactly, and dividing by their greatest value lets 1 be reached.
    return low + (high - low) * (static_cast<float>(next() >> 8) / 0xFFFFFF);
}

void seed_random(std::uint64_t seed) {
    shared = Random(seed);
}

int random_int(int low, int high) {
    return shared.integer(low, high);
}

float random_float(float low, float high) {
    return shared.real(low, high);
}
