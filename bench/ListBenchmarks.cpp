#include "ListBenchmarks.h"

#include "BenchFolders.h"
#include "LoadSequence.h"
#include "ProgramFolder.h"
#include "QuizState.h"
#include "Shuffle.h"
#include "Timing.h"
#include "Toolkit.h"

#include <memory>

namespace {

// The beginner load's list reading on its own: the names list, then the answer-file list.
void readBeginnerLists(QuizState &quiz)
{
    std::vector<ListProblem> problems;
    quiz.ItemCount = 0;
    readNameList(quiz, ProgramFolder::listFiles(), "alkanelist.txt", LoadedList::Beginner,
                 problems);
    readAnswerFileList(quiz, ProgramFolder::listFiles(), problems);
}

void readListsFrom(benchmark::State &state, const QString &folder)
{
    useProgramFolder(folder);
    auto quiz = std::make_unique<QuizState>();
    timeEach(state, [&] { readBeginnerLists(*quiz); });
}

} // namespace

void registerListBenchmarks(const BenchFolders &folders)
{
    auto *reading = benchmark::RegisterBenchmark("read lists", [&folders](benchmark::State &state) {
        readListsFrom(state, folders.withNames(int(state.range(0))));
    });
    auto *shuffle = benchmark::RegisterBenchmark("shuffle", [](benchmark::State &state) {
        auto quiz = std::make_unique<QuizState>();
        quiz->ItemCount = state.range(0);
        quiz->Loaded = LoadedList::Beginner;
        timeEach(state, [&] { ShuffleOrder(*quiz, Toolkit::random()); });
    });
    for (auto *benchmark : {reading, shuffle}) {
        for (int names : BenchFolders::NameCounts)
            benchmark->Arg(names);
        benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(
        "read 50 MB list",
        [&folders](benchmark::State &state) { readListsFrom(state, folders.withHugeList()); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}
