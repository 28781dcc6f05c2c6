#include "ListLoading.h"

#include <algorithm>

void storeNameList(QuizState &state, const NameList &list, LoadedList which)
{
    const std::size_t count = std::min(list.names.size(), QuizState::MaxEntries);
    for (std::size_t k = 1; k <= count; ++k) {
        state.ItemNames[k] = QuizValue(list.names[k - 1]);
        state.NameLines[k] = k <= list.lineNumbers.size() ? list.lineNumbers[k - 1] : k;
    }
    state.ItemCount = static_cast<std::int64_t>(count);
    state.Loaded = which;
}

void storeAnswerFiles(QuizState &state, const std::vector<QuizValue> &fields)
{
    const auto count = static_cast<std::size_t>(loadedCount(state));
    for (std::size_t k = 1; k <= count; ++k)
        state.AnswerFiles[k] = k <= fields.size() ? fields[k - 1] : QuizValue();
}

std::int64_t loadedCount(const QuizState &state)
{
    return std::clamp<std::int64_t>(state.ItemCount.toNumber(), 0,
                                    static_cast<std::int64_t>(QuizState::MaxEntries));
}
