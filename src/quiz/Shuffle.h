#pragma once

#include "QuizState.h"
#include "RandomSource.h"

/// The marker of a RandomOrder slot that the shuffle has still to fill.
inline constexpr std::int64_t FreeSlot = -1;

/// Draws a new random order of the loaded list: a permutation of 1 to ItemCount in slots 1 to
/// ItemCount of RandomOrder. Reseeds `random` first; slots above ItemCount are left as they are,
/// and an empty list draws nothing.
void ShuffleOrder(QuizState &state, RandomSource &random);
