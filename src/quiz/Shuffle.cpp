#include "Shuffle.h"

#include "ListLoading.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An entry number from 1 to n, each equally likely.
std::int64_t drawEntry(RandomSource &random, std::int64_t n)
{
    const double scaled = static_cast<double>(random.next()) * static_cast<double>(n);
    const auto r = static_cast<std::int64_t>(std::floor(scaled)) + 1;
    // A source that hands out 1 (or rounds to it) must not put n + 1 into the order.
    return std::clamp<std::int64_t>(r, 1, n);
}

} // namespace

void ShuffleOrder(QuizState &state, RandomSource &random)
{
    random.reseedFromClock();
    const std::int64_t n = loadedCount(state);
    if (n == 0)
        return;

    auto &slots = state.RandomOrder;
    const auto last = static_cast<std::size_t>(n);
    for (std::size_t p = 1; p <= last; ++p)
        slots[p] = FreeSlot;

    // Each draw goes into the first free slot unless it was drawn before, so slots fill
    // strictly in order and slot n is filled last. Remembering which numbers are taken
    // keeps a draw constant-time: scanning the slots for the number made a 500-name
    // shuffle take milliseconds.
    std::vector<bool> taken(last + 1, false);
    std::size_t filled = 0;
    while (filled < last) {
        const auto r = static_cast<std::size_t>(drawEntry(random, n));
        if (taken[r])
            continue;
        taken[r] = true;
        slots[++filled] = static_cast<std::int64_t>(r);
    }
}
