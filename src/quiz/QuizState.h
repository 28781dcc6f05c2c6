#pragma once

#include "QuizValue.h"

#include <array>
#include <cstddef>

/// Which names list the quiz state holds: it decides where answer files come from.
enum class LoadedList { None, Beginner, Advanced };

/// The one record of quiz data, shared by both builder windows for the whole run.
///
/// Every field starts unset. Nothing resets the record as a whole: each load or
/// command overwrites only the fields it owns.
struct QuizState
{
    /// Highest entry number a names list can fill (entries 1 to MaxEntries).
    static constexpr std::size_t MaxEntries = 500;

    /// Item code of the palette tile clicked last, as the tile's tag text.
    QuizValue SelectedItem;
    /// Entry k is line k of the names list loaded last; entry 0 is never written.
    std::array<QuizValue, MaxEntries + 1> ItemNames;
    /// Number of names read from the names list loaded last.
    QuizValue ItemCount;
    /// Entry k is line NameLines[k] of its names list, which skips blank lines; the
    /// answer-file list is read at the same positions, so names and pictures stay paired.
    std::array<std::size_t, MaxEntries + 1> NameLines{};
    /// Current position, 1 to ItemCount after a load.
    QuizValue CurrentIndex;
    /// Entry k is the answer picture of beginner entry k; written by the beginner load.
    std::array<QuizValue, MaxEntries + 1> AnswerFiles;
    /// Slot p holds the entry Random Next shows at position p; slot 0 is never written.
    std::array<QuizValue, MaxEntries + 1> RandomOrder;
    /// File name, relative to the program folder, of the answer picture on show.
    QuizValue AnswerFile;

    /// The list the entries 1 to ItemCount came from.
    LoadedList Loaded = LoadedList::None;
};

/// Reads array entry `index` with the value rules: an index outside the array reads unset.
template <std::size_t N>
const QuizValue &entryAt(const std::array<QuizValue, N> &entries, std::int64_t index)
{
    static const QuizValue unset;
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return unset;
    return entries[static_cast<std::size_t>(index)];
}
