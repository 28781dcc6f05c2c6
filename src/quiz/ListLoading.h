#pragma once

#include "ListText.h"
#include "QuizState.h"
#include "QuizValue.h"

#include <cstdint>
#include <vector>

/// Stores a names list as entries 1 to n of ItemNames, with the line each came from in
/// NameLines, and sets ItemCount to n and Loaded.
///
/// Expects ItemCount 0, as a window load sets it. Entries above n keep what they held.
void storeNameList(QuizState &state, const NameList &list, LoadedList which);

/// Stores fields[k - 1] as entry k of AnswerFiles for k from 1 to ItemCount; missing ones unset.
void storeAnswerFiles(QuizState &state, const std::vector<QuizValue> &fields);

/// ItemCount as a number of entries that the arrays hold: 0 to QuizState::MaxEntries.
std::int64_t loadedCount(const QuizState &state);
