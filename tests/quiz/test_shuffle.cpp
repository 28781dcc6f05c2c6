#include "ListLoading.h"
#include "Shuffle.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace {

// Hands out a fixed list of fractions and counts the reseeds.
class ScriptedRandomSource : public RandomSource
{
public:
    explicit ScriptedRandomSource(std::vector<float> fractions) : m_fractions(std::move(fractions))
    {
    }

    void reseedFromClock() override
    {
        QVERIFY(m_next == 0); // the reseed comes before the first draw
        ++reseeds;
    }
    float next() override { return m_fractions.at(m_next++); }

    int reseeds = 0;

private:
    std::vector<float> m_fractions;
    std::size_t m_next = 0;
};

std::vector<std::int64_t> slotValues(const QuizState &state, std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> values;
    for (std::int64_t p = first; p <= last; ++p)
        values.push_back(state.RandomOrder[static_cast<std::size_t>(p)].toNumber());
    return values;
}

// A state whose RandomOrder holds leftovers, so a shuffle that writes too far shows.
QuizState stateWithCount(std::int64_t n)
{
    QuizState state;
    state.ItemCount = n;
    for (std::size_t p = 0; p <= QuizState::MaxEntries; ++p)
        state.RandomOrder[p] = 777;
    return state;
}

} // namespace

class TestShuffle : public QObject
{
    Q_OBJECT

private slots:
    void drawsAPermutationOfTheList_data();
    void drawsAPermutationOfTheList();
    void takenNumbersAreDroppedAndSlotsFillInOrder();
    void aFractionOfOneStaysInRange();
    void ordersAreEquallyLikely();
};

void TestShuffle::drawsAPermutationOfTheList_data()
{
    QTest::addColumn<qint64>("n");
    for (qint64 n : {0, 1, 2, 18, 25, 500})
        QTest::newRow(QByteArray::number(n).constData()) << n;
}

void TestShuffle::drawsAPermutationOfTheList()
{
    QFETCH(qint64, n);
    QuizState state = stateWithCount(n);
    SeededRandomSource random(static_cast<std::uint32_t>(1234 + n));
    ShuffleOrder(state, random);

    std::vector<std::int64_t> drawn = slotValues(state, 1, n);
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::int64_t> expected(static_cast<std::size_t>(n));
    std::iota(expected.begin(), expected.end(), 1);
    QCOMPARE(drawn, expected);

    QCOMPARE(state.RandomOrder[0].toNumber(), 777);
    const auto above = slotValues(state, n + 1, static_cast<std::int64_t>(QuizState::MaxEntries));
    QVERIFY(std::all_of(above.begin(), above.end(), [](std::int64_t v) { return v == 777; }));
}

void TestShuffle::takenNumbersAreDroppedAndSlotsFillInOrder()
{
    // With n = 4 a fraction f draws floor(4 f) + 1: 0.3 draws 2, 0.8 draws 4, 0.1 draws 1, 0.6
    // draws 3.
    QuizState state = stateWithCount(4);
    ScriptedRandomSource random({0.3f, 0.3f, 0.8f, 0.3f, 0.8f, 0.1f, 0.6f});
    ShuffleOrder(state, random);
    QCOMPARE(slotValues(state, 1, 4), (std::vector<std::int64_t>{2, 4, 1, 3}));
    QCOMPARE(random.reseeds, 1);

    // An empty list draws nothing and writes nothing.
    QuizState empty = stateWithCount(0);
    ScriptedRandomSource none({});
    ShuffleOrder(empty, none);
    QCOMPARE(slotValues(empty, 0, 2), (std::vector<std::int64_t>{777, 777, 777}));
}

void TestShuffle::aFractionOfOneStaysInRange()
{
    QuizState state = stateWithCount(3);
    ScriptedRandomSource random({1.0f, 0.0f, 1.0f, 0.5f});
    ShuffleOrder(state, random);
    QCOMPARE(slotValues(state, 1, 4), (std::vector<std::int64_t>{3, 1, 2, 777}));
}

void TestShuffle::ordersAreEquallyLikely()
{
    constexpr int shuffles = 6000;
    QuizState state = stateWithCount(3);
    SeededRandomSource random(99);
    std::map<std::vector<std::int64_t>, int> counts;
    for (int k = 0; k < shuffles; ++k) {
        ShuffleOrder(state, random);
        ++counts[slotValues(state, 1, 3)];
    }
    QCOMPARE(counts.size(), std::size_t{6});

    const double expected = shuffles / 6.0;
    double chiSquare = 0;
    for (const auto &[order, count] : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    // Five degrees of freedom: 30 is exceeded by chance about once in 70,000 runs.
    QVERIFY2(chiSquare < 30.0, QByteArray::number(chiSquare).constData());
}

QTEST_APPLESS_MAIN(TestShuffle)
#include "test_shuffle.moc"
