#include "ListBenchmarks.h"

#include "BenchFolders.h"
#include "Form2.h"
#include "QuizState.h"
#include "Shuffle.h"
#include "Timing.h"
#include "Toolkit.h"

#include <memory>

namespace {

// The beginner window's own list reading, called on its own: the names list, then the
// answer-file list, as the window's load reads them.
class BeginnerListReading : public Form2
{
public:
    using Form2::Form2;

    void readLists()
    {
        m_quiz.ItemCount = 0;
        LoadNameList(QStringLiteral("alkanelist.txt"), LoadedList::Beginner);
        LoadAnswerFileList();
    }
};

void readListsFrom(benchmark::State &state, const QString &folder)
{
    Toolkit::setProgramFolder(folder);
    QuizState quiz;
    BeginnerListReading window(quiz);
    timeEach(state, [&] { window.readLists(); });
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
