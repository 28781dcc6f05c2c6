#pragma once

#include "QuizState.h"

#include <cstdint>
#include <string>

// The Next commands and the prompt they show. Both builder windows call the same functions:
// what a command shows and which answer picture it chooses depend only on the loaded list.
//
// The prompt names only entries of the loaded list (1 to ItemCount). With an empty list, both
// Next commands go to position 1 and show "No.  1" over an empty name, with no answer file.

/// Name of entry e of the loaded list; empty for a number outside 1 to ItemCount.
std::string entryName(const QuizState &state, std::int64_t e);

/// The prompt a load shows: "No. 1", CR LF, the name of entry 1.
std::string firstPrompt(const QuizState &state);

/// The answer picture of entry e by the rule of the loaded list: the beginner list's
/// AnswerFiles entry, the advanced list's name followed by ".jpg". Unset for an entry
/// outside the loaded list, or when no list is loaded.
QuizValue answerFileOf(const QuizState &state, std::int64_t e);

/// Sets AnswerFile to the answer picture of entry e (answerFileOf).
void chooseAnswerFile(QuizState &state, std::int64_t e);

/// Moves to the next position, wrapping to 1 after the last, and shows the entry there.
/// Returns the new prompt: "No. ", the signed number text (" 2"), CR LF, the name.
std::string SequentialNext(QuizState &state);

/// Moves to the next position, wrapping to 1 after the last, and shows the entry that
/// RandomOrder holds for that position. Returns the new prompt, numbered by the entry.
std::string RandomNext(QuizState &state);
