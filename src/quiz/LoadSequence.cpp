#include "LoadSequence.h"

#include "ListLoading.h"
#include "ListText.h"
#include "Navigation.h"
#include "Shuffle.h"

namespace {

// The steps both loads begin with: the names list, read from nothing as a window load
// starts, and the prompt of entry 1.
LoadResult readListAndPrompt(QuizState &state, ListFiles &files, LoadedList which)
{
    LoadResult result;
    state.CurrentIndex = 0;
    state.ItemCount = 0;
    readNameList(state, files, namesListOf(which), which, result.problems);
    state.CurrentIndex = 1;
    result.prompt = firstPrompt(state);
    return result;
}

ListProblem unreadable(const std::string &fileName, ListFile::Status status)
{
    ListProblem problem;
    problem.fileName = fileName;
    problem.status = status;
    return problem;
}

} // namespace

std::string namesListOf(LoadedList which)
{
    switch (which) {
    case LoadedList::Beginner:
        return "alkanelist.txt";
    case LoadedList::Advanced:
        return "organicnames2.txt";
    case LoadedList::None:
        break;
    }
    return std::string();
}

void readNameList(QuizState &state, ListFiles &files, const std::string &fileName, LoadedList which,
                  std::vector<ListProblem> &problems)
{
    const ListFile file = files.read(fileName);
    if (file.status != ListFile::Status::Ok) {
        problems.push_back(unreadable(fileName, file.status));
        storeNameList(state, NameList{}, which);
        return;
    }
    const NameList names = parseNameList(file.bytes);
    storeNameList(state, names, which);

    ListProblem problem;
    problem.fileName = fileName;
    problem.truncated = file.truncated;
    problem.namesRead = names.names.size();
    problem.ignoredLines = names.ignoredLines;
    problem.cutLineCount = names.cutLines.size();
    problem.firstCutLine = names.cutLines.empty() ? 0 : names.cutLines.front();
    if (problem.truncated || problem.ignoredLines > 0 || problem.cutLineCount > 0)
        problems.push_back(problem);
}

void readAnswerFileList(QuizState &state, ListFiles &files, std::vector<ListProblem> &problems)
{
    const auto count = std::size_t(loadedCount(state));
    if (count == 0)
        return;
    const std::string fileName = "AlkanePic.txt";
    const ListFile file = files.read(fileName);
    std::vector<QuizValue> fields(count);
    if (file.status == ListFile::Status::Ok)
        fields = parseAnswerFields(file.bytes, count);
    else
        problems.push_back(unreadable(fileName, file.status));
    storeAnswerFiles(state, fields);
}

LoadResult loadBeginner(QuizState &state, ListFiles &files, RandomSource &random)
{
    LoadResult result = readListAndPrompt(state, files, LoadedList::Beginner);
    readAnswerFileList(state, files, result.problems);
    // One order over the whole list just read; the shuffle reseeds from the clock.
    ShuffleOrder(state, random);
    chooseAnswerFile(state, 1);
    return result;
}

LoadResult loadAdvanced(QuizState &state, ListFiles &files, RandomSource &random)
{
    LoadResult result = readListAndPrompt(state, files, LoadedList::Advanced);
    chooseAnswerFile(state, 1);
    ShuffleOrder(state, random);
    return result;
}
