#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace backend {

// The writes that the next commit applies together. A commit is bounded in bytes and in calls, so that neither a wave
// of the largest uploads nor one of batches full of sign-ins can hold every other player's save behind one long
// commit; the smaller writes go first, and a write that was passed over counts as smaller each time, so that a large
// one waits a few commits at most.
// `Waiting` has `std::size_t bytes`, `std::size_t calls` and `int passed_over`.
template <class Waiting>
std::vector<Waiting*> take_group(std::vector<Waiting*>& queue, std::size_t most_bytes, std::size_t most_calls) {
    const auto weight = [](const Waiting* write) { return write->bytes / (1 + write->passed_over); };
    std::ranges::stable_sort(queue, [&](const Waiting* a, const Waiting* b) { return weight(a) < weight(b); });
    std::size_t bytes = 0;
    std::size_t calls = 0;
    auto end = queue.begin();
    for (; end != queue.end(); ++end) {
        const bool full = bytes + (*end)->bytes > most_bytes || calls + (*end)->calls > most_calls;
        if (end != queue.begin() && full) break;
        bytes += (*end)->bytes;
        calls += (*end)->calls;
    }
    std::vector<Waiting*> group(queue.begin(), end);
    queue.erase(queue.begin(), end);
    for (Waiting* left : queue) ++left->passed_over;
    return group;
}

}  // namespace backend
