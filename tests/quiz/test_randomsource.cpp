#include "RandomSource.h"

#include <QTest>

#include <vector>

namespace {

std::vector<float> draws(RandomSource &source, int count)
{
    std::vector<float> fractions;
    for (int k = 0; k < count; ++k)
        fractions.push_back(source.next());
    return fractions;
}

} // namespace

class TestRandomSource : public QObject
{
    Q_OBJECT

private slots:
    void fractionsStayBelowOne();
    void seededSourceRepeats();
};

void TestRandomSource::fractionsStayBelowOne()
{
    QCOMPARE(unitFractionFromBits(0), 0.0f);
    // The top 32-bit values are where a plain division by 2^32 rounds up to 1.
    for (std::uint32_t bits : {0xFFFFFFFFu, 0xFFFFFF80u, 0xFFFFFF00u})
        QVERIFY(unitFractionFromBits(bits) < 1.0f);
    QVERIFY(unitFractionFromBits(0x80000000u) == 0.5f);

    ClockRandomSource clock;
    clock.reseedFromClock();
    for (float f : draws(clock, 10000))
        QVERIFY(f >= 0.0f && f < 1.0f);
}

void TestRandomSource::seededSourceRepeats()
{
    SeededRandomSource first(7);
    SeededRandomSource second(7);
    QCOMPARE(draws(first, 50), draws(second, 50));
    first.reseedFromClock();
    second.reseedFromClock();
    QCOMPARE(draws(first, 50), draws(second, 50));

    SeededRandomSource seven(7);
    SeededRandomSource eight(8);
    QVERIFY(draws(seven, 50) != draws(eight, 50));
}

QTEST_APPLESS_MAIN(TestRandomSource)
#include "test_randomsource.moc"
