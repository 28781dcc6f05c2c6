#include "Shuffle.h"

#include "ListLoading.h"

#include <algorithm>
#include <cmath>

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
    slots[1] = drawEntry(random, n);

    // Slots fill strictly in order, and the scan meets every number already stored before it
    // reaches the first free slot, so a number is stored once and slot n is filled last.
    while (slots[last] == FreeSlot) {
        const std::int64_t r = drawEntry(random, n);
        for (std::size_t p = 1; p <= last; ++p) {
            if (slots[p] == r)
                break;
            if (slots[p] == FreeSlot) {
                slots[p] = r;
                break;
            }
        }
    }
}
