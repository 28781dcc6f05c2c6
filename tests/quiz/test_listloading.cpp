#include "ListLoading.h"

#include <QTest>

namespace {

// Qt Test prints QByteArray values on a failed comparison, but not std::string ones.
QByteArray text(const std::string &value)
{
    return QByteArray::fromStdString(value);
}

NameList namesList(std::vector<std::string> names)
{
    NameList list;
    list.names = std::move(names);
    return list;
}

} // namespace

class TestListLoading : public QObject
{
    Q_OBJECT

private slots:
    void shorterListKeepsLongerListAboveIt();
    void answerFilesFillTheLoadedCount();
};

void TestListLoading::shorterListKeepsLongerListAboveIt()
{
    QuizState state;
    storeNameList(state, namesList({"a", "b", "c"}), LoadedList::Beginner);
    QCOMPARE(state.ItemCount.toNumber(), 3);
    QCOMPARE(state.Loaded, LoadedList::Beginner);

    state.ItemCount = 0;
    storeNameList(state, namesList({"x"}), LoadedList::Advanced);
    QCOMPARE(state.ItemCount.toNumber(), 1);
    QCOMPARE(state.Loaded, LoadedList::Advanced);
    QCOMPARE(text(state.ItemNames[1].toText()), "x");
    QCOMPARE(text(state.ItemNames[2].toText()), "b");
    QCOMPARE(text(state.ItemNames[3].toText()), "c");
    QVERIFY(state.ItemNames[0].isUnset());
    QVERIFY(state.ItemNames[4].isUnset());

    state.ItemCount = 0;
    storeNameList(state, namesList({}), LoadedList::Advanced);
    QCOMPARE(state.ItemCount.toNumber(), 0);
    QVERIFY(state.ItemCount.isNumber());
}

void TestListLoading::answerFilesFillTheLoadedCount()
{
    QuizState state;
    state.AnswerFiles[4] = "old4.jpg";
    state.ItemCount = 3;
    storeAnswerFiles(state,
                     {QuizValue("a.jpg"), QuizValue(), QuizValue("c.jpg"), QuizValue("d.jpg")});
    QCOMPARE(text(state.AnswerFiles[1].toText()), "a.jpg");
    QVERIFY(state.AnswerFiles[2].isUnset());
    QCOMPARE(text(state.AnswerFiles[3].toText()), "c.jpg");
    QCOMPARE(text(state.AnswerFiles[4].toText()), "old4.jpg");

    // Fewer fields than entries: the entries without a field become unset.
    state.ItemCount = 2;
    storeAnswerFiles(state, {QuizValue("z.jpg")});
    QCOMPARE(text(state.AnswerFiles[1].toText()), "z.jpg");
    QVERIFY(state.AnswerFiles[2].isUnset());
    QCOMPARE(text(state.AnswerFiles[3].toText()), "c.jpg");
}

QTEST_APPLESS_MAIN(TestListLoading)
#include "test_listloading.moc"
