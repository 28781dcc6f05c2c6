#include "Navigation.h"

#include "ListLoading.h"
#include "NumberText.h"

namespace {

bool isLoadedEntry(const QuizState &state, std::int64_t e)
{
    return e >= 1 && e <= loadedCount(state);
}

void advance(QuizState &state)
{
    std::int64_t position = state.CurrentIndex.toNumber() + 1;
    if (position > loadedCount(state))
        position = 1;
    state.CurrentIndex = position;
}

std::string promptFor(const QuizState &state, std::int64_t e)
{
    return "No. " + signedNumberText(e) + "\r\n" + entryName(state, e);
}

std::string showEntry(QuizState &state, std::int64_t e)
{
    chooseAnswerFile(state, e);
    return promptFor(state, e);
}

} // namespace

std::string entryName(const QuizState &state, std::int64_t e)
{
    return isLoadedEntry(state, e) ? entryAt(state.ItemNames, e).toText() : std::string();
}

std::string firstPrompt(const QuizState &state)
{
    return "No. 1\r\n" + entryName(state, 1);
}

QuizValue answerFileOf(const QuizState &state, std::int64_t e)
{
    if (!isLoadedEntry(state, e))
        return QuizValue();
    switch (state.Loaded) {
    case LoadedList::Beginner:
        return entryAt(state.AnswerFiles, e);
    case LoadedList::Advanced:
        return QuizValue(entryAt(state.ItemNames, e) + ".jpg");
    case LoadedList::None:
        break;
    }
    return QuizValue();
}

void chooseAnswerFile(QuizState &state, std::int64_t e)
{
    state.AnswerFile = answerFileOf(state, e);
}

std::string SequentialNext(QuizState &state)
{
    advance(state);
    return showEntry(state, state.CurrentIndex.toNumber());
}

std::string RandomNext(QuizState &state)
{
    advance(state);
    const std::int64_t position = state.CurrentIndex.toNumber();
    std::int64_t e = entryAt(state.RandomOrder, position).toNumber();
    // After a load every position of the list holds one of its entries; a slot that does not
    // (only with an empty list) shows the position itself, as Sequential Next would.
    if (!isLoadedEntry(state, e))
        e = position;
    return showEntry(state, e);
}
