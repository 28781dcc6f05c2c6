#include "QuizState.h"
#include "QuizValue.h"

#include <QTest>

class TestQuizValue : public QObject
{
    Q_OBJECT

private slots:
    void unsetCountsAsZeroAndEmptyText();
    void textSpellingANumberEqualsIt_data();
    void textSpellingANumberEqualsIt();
    void freshStateIsUnset();
};

void TestQuizValue::unsetCountsAsZeroAndEmptyText()
{
    const QuizValue unset;
    QVERIFY(unset.isUnset());
    QCOMPARE(unset.toNumber(), 0);
    QVERIFY(unset == 0);
    QCOMPARE("No." + unset + "!", std::string("No.!"));
    QVERIFY(unset == QuizValue(""));
    QVERIFY(!(unset == QuizValue("0")));

    // As an index an unset position selects entry 0.
    QuizState state;
    state.ItemNames[0] = "zero";
    QCOMPARE(entryAt(state.ItemNames, state.CurrentIndex.toNumber()).toText(), "zero");
    QVERIFY(entryAt(state.ItemNames, 501).isUnset());
    QVERIFY(entryAt(state.ItemNames, -1).isUnset());
}

void TestQuizValue::textSpellingANumberEqualsIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<bool>("equal");

    QTest::newRow("digits") << "4" << qint64(4) << true;
    QTest::newRow("other number") << "4" << qint64(5) << false;
    QTest::newRow("code 16") << "16" << qint64(16) << true;
    QTest::newRow("zero") << "0" << qint64(0) << true;
    QTest::newRow("negative") << "-1" << qint64(-1) << true;
    QTest::newRow("blanks around") << " 2 " << qint64(2) << true;
    QTest::newRow("leading zero") << "07" << qint64(7) << true;
    QTest::newRow("not a number") << "carbon" << qint64(0) << false;
    QTest::newRow("empty text") << "" << qint64(0) << false;
    QTest::newRow("fraction") << "2.5" << qint64(2) << false;
    QTest::newRow("trailing letters") << "2a" << qint64(2) << false;
}

void TestQuizValue::textSpellingANumberEqualsIt()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);
    QFETCH(bool, equal);
    const QuizValue value(text.toStdString());
    QCOMPARE(value == number, equal);
    QCOMPARE(value == QuizValue(number), equal);
    QCOMPARE(value.toText(), text.toStdString());
}

void TestQuizValue::freshStateIsUnset()
{
    const QuizState state;
    QVERIFY(state.ItemCount.isUnset());
    QVERIFY(state.CurrentIndex.isUnset());
    QVERIFY(state.AnswerFile.isUnset());
    for (std::size_t k = 0; k <= QuizState::MaxEntries; ++k) {
        QVERIFY(state.ItemNames[k].isUnset());
        QVERIFY(state.AnswerFiles[k].isUnset());
        QVERIFY(state.RandomOrder[k].isUnset());
    }
    QCOMPARE(state.Loaded, LoadedList::None);
}

QTEST_APPLESS_MAIN(TestQuizValue)
#include "test_quizvalue.moc"
