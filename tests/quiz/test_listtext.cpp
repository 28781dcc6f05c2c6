#include "ListText.h"
#include "TextDecoding.h"

#include <QByteArrayList>
#include <QTest>

#include <string>
#include <string_view>

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArrayList namesOf(const NameList &list)
{
    QByteArrayList names;
    for (const std::string &name : list.names)
        names << QByteArray::fromStdString(name);
    return names;
}

// Unset, number and text fields look different, so a comparison shows which one a field is.
QByteArrayList describe(const std::vector<QuizValue> &fields)
{
    QByteArrayList described;
    for (const QuizValue &field : fields) {
        if (field.isUnset())
            described << "<unset>";
        else if (field.isNumber())
            described << "#" + QByteArray::fromStdString(field.toText());
        else
            described << QByteArray::fromStdString(field.toText());
    }
    return described;
}

QByteArray lines(int count, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes += "name " + QByteArray::number(k) + lineEnd;
    return bytes;
}

} // namespace

class TestListText : public QObject
{
    Q_OBJECT

private slots:
    void namesSplitIntoWholeLines_data();
    void namesSplitIntoWholeLines();
    void everyByteDecodesToUtf8();
    void namesBeyondCapacityAreCounted_data();
    void namesBeyondCapacityAreCounted();
    void longNamesAreCutAtACharacter_data();
    void longNamesAreCutAtACharacter();
    void answerFields_data();
    void answerFields();
    void listFilesDecode_data();
    void listFilesDecode();
    void blankLinesAreSkipped_data();
    void blankLinesAreSkipped();
    void answerFieldsAtPositions();
};

void TestListText::namesSplitIntoWholeLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArrayList>("names");

    const QByteArrayList three = {"Methane", "Ethane", "Propane"};
    QTest::newRow("CR LF") << QByteArray("Methane\r\nEthane\r\nPropane\r\n") << three;
    QTest::newRow("CR alone") << QByteArray("Methane\rEthane\rPropane\r") << three;
    QTest::newRow("LF alone") << QByteArray("Methane\nEthane\nPropane\n") << three;
    QTest::newRow("mixed") << QByteArray("Methane\nEthane\r\nPropane\r") << three;
    QTest::newRow("last line without end") << QByteArray("Methane\r\nEthane\r\nPropane") << three;
    QTest::newRow("extra CR LF at end") << QByteArray("Methane\r\nEthane\r\nPropane\r\n\r\n")
                                        << QByteArrayList{"Methane", "Ethane", "Propane", ""};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("empty lines count")
        << QByteArray("\r\na\r\n\r\nb") << QByteArrayList{"", "a", "", "b"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QByteArrayList{""};
    QTest::newRow("empty input") << QByteArray() << QByteArrayList{};
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << QByteArrayList{};
    QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBF"
                                                           "Methane\r\nEthane")
                                             << QByteArrayList{"Methane", "Ethane"};
    QTest::newRow("byte-order mark only at the start") << QByteArray("a\r\n\xEF\xBB\xBF"
                                                                     "b")
                                                       << QByteArrayList{"a", "\xEF\xBB\xBF"
                                                                              "b"};
    QTest::newRow("commas, quotes and blanks kept")
        << QByteArray("  2,2-dimethyl \"propane\"\t\r\n, ,")
        << QByteArrayList{"  2,2-dimethyl \"propane\"\t", ", ,"};
    QTest::newRow("NUL is ordinary")
        << QByteArray("a\0b\r\nc", 6) << QByteArrayList{QByteArray("a\0b", 3), "c"};
    QTest::newRow("UTF-8 kept") << QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC")
                                << QByteArrayList{"caf\xC3\xA9", "\xE2\x82\xAC"};
    QTest::newRow("Windows-1252 converted")
        << QByteArray("caf\xE9\r\n\x80 \x9F\r\nna\xEF"
                      "ve")
        << QByteArrayList{"caf\xC3\xA9", "\xE2\x82\xAC \xC5\xB8",
                          "na\xC3\xAF"
                          "ve"};
    QTest::newRow("undefined 1252 bytes become C1 controls")
        << QByteArray("\x81\x8D\x8F\x90\x9D")
        << QByteArrayList{"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"};
    QTest::newRow("each line decoded on its own")
        << QByteArray("caf\xC3\xA9\r\ncaf\xE9") << QByteArrayList{"caf\xC3\xA9", "caf\xC3\xA9"};
    // Overlong forms, surrogates and truncated sequences are not UTF-8, so the line is 1252.
    QTest::newRow("overlong form is not UTF-8")
        << QByteArray("\xC0\xAF") << QByteArrayList{"\xC3\x80\xC2\xAF"};
    QTest::newRow("surrogate is not UTF-8")
        << QByteArray("\xED\xA0\x80") << QByteArrayList{"\xC3\xAD\xC2\xA0\xE2\x82\xAC"};
    QTest::newRow("truncated sequence is not UTF-8")
        << QByteArray("ab\xC3") << QByteArrayList{"ab\xC3\x83"};
    QTest::newRow("four-byte UTF-8 kept")
        << QByteArray("\xF0\x9F\x98\x80") << QByteArrayList{"\xF0\x9F\x98\x80"};
}

void TestListText::namesSplitIntoWholeLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, names);
    const NameList list = parseNameList(view(bytes));
    QCOMPARE(namesOf(list), names);
    QCOMPARE(list.ignoredLines, std::size_t{0});
    QVERIFY(list.cutLines.empty());
}

void TestListText::everyByteDecodesToUtf8()
{
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == '\r' || byte == '\n')
            continue;
        const QByteArray bytes(1, static_cast<char>(byte));
        const NameList list = parseNameList(view(bytes));
        QCOMPARE(list.names.size(), std::size_t{1});
        QVERIFY2(isValidUtf8(list.names.front()), QByteArray::number(byte, 16).constData());
        // Latin-1 agrees with 1252 outside 0x80 to 0x9F: U+00A0 to U+00FF.
        if (byte >= 0xA0)
            QCOMPARE(QString::fromStdString(list.names.front()), QString(QChar(byte)));
    }
}

void TestListText::namesBeyondCapacityAreCounted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("ignored");

    const int full = static_cast<int>(QuizState::MaxEntries);
    QTest::newRow("500 lines fit") << lines(500, "\r\n") << full << 500 << 0;
    QTest::newRow("501 lines") << lines(501, "\r\n") << full << 500 << 1;
    QTest::newRow("501 lines, last without end") << lines(501, "\n").chopped(1) << full << 500 << 1;
    QTest::newRow("700 lines") << lines(700, "\r") << full << 500 << 200;
    QTest::newRow("small capacity") << lines(5, "\r\n") << 2 << 2 << 3;
    QTest::newRow("no capacity") << lines(3, "\r\n") << 0 << 0 << 3;
}

void TestListText::namesBeyondCapacityAreCounted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, capacity);
    QFETCH(int, kept);
    QFETCH(int, ignored);
    const NameList list = parseNameList(view(bytes), static_cast<std::size_t>(capacity));
    QCOMPARE(list.names.size(), static_cast<std::size_t>(kept));
    QCOMPARE(list.ignoredLines, static_cast<std::size_t>(ignored));
    if (kept > 0)
        QCOMPARE(QByteArray::fromStdString(list.names.back()), "name " + QByteArray::number(kept));
}

void TestListText::longNamesAreCutAtACharacter_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("kept");

    const QByteArray a255(255, 'a');
    QTest::newRow("exactly the limit") << a255 << a255;
    QTest::newRow("one byte over") << a255 + "b" << a255;
    QTest::newRow("two-byte character across the limit")
        << QByteArray(254, 'a') + "\xC3\xA9" << QByteArray(254, 'a');
    QTest::newRow("three-byte character across the limit")
        << QByteArray(253, 'a') + "\xE2\x82\xAC" << QByteArray(253, 'a');
    // 200 bytes of 1252 "é" are 400 bytes of UTF-8: 127 whole characters fit.
    QTest::newRow("1252 text grows past the limit")
        << QByteArray(200, '\xE9') << QByteArray("\xC3\xA9").repeated(127);
}

void TestListText::longNamesAreCutAtACharacter()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, kept);
    const QByteArray bytes = "first\r\n" + line + "\r\nlast";
    const NameList list = parseNameList(view(bytes));
    QCOMPARE(namesOf(list), (QByteArrayList{"first", kept, "last"}));
    const bool cut = kept != line;
    QCOMPARE(list.cutLines, cut ? std::vector<std::size_t>{2} : std::vector<std::size_t>{});
    QVERIFY(isValidUtf8(list.names[1]));
    QVERIFY(list.names[1].size() <= MaxNameBytes);
}

void TestListText::answerFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArrayList>("fields");

    const QByteArrayList three = {"a.jpg", "b.jpg", "c.jpg"};
    QTest::newRow("one per line, CR LF") << QByteArray("a.jpg\r\nb.jpg\r\nc.jpg\r\n") << 3 << three;
    QTest::newRow("one per line, LF") << QByteArray("a.jpg\nb.jpg\nc.jpg") << 3 << three;
    QTest::newRow("one per line, CR") << QByteArray("a.jpg\rb.jpg\rc.jpg\r") << 3 << three;
    QTest::newRow("comma-separated") << QByteArray("a.jpg,b.jpg,c.jpg") << 3 << three;
    QTest::newRow("mixed") << QByteArray("a.jpg,b.jpg\r\nc.jpg") << 3 << three;
    QTest::newRow("quoted comma") << QByteArray("\"a,1.jpg\",b.jpg") << 2
                                  << QByteArrayList{"a,1.jpg", "b.jpg"};
    QTest::newRow("quoted blanks kept")
        << QByteArray("  \" a.jpg \"  ,b.jpg") << 2 << QByteArrayList{" a.jpg ", "b.jpg"};
    QTest::newRow("text after closing quote dropped")
        << QByteArray("\"a.jpg\"xyz,b.jpg") << 2 << QByteArrayList{"a.jpg", "b.jpg"};
    QTest::newRow("unterminated quote ends at line end")
        << QByteArray("\"a,b.jpg\r\nc.jpg") << 2 << QByteArrayList{"a,b.jpg", "c.jpg"};
    QTest::newRow("quote inside unquoted field is ordinary")
        << QByteArray("a\"b.jpg,c.jpg") << 2 << QByteArrayList{"a\"b.jpg", "c.jpg"};
    QTest::newRow("blanks trimmed")
        << QByteArray(" \ta.jpg \t,  b c.jpg  \r\n") << 2 << QByteArrayList{"a.jpg", "b c.jpg"};
    QTest::newRow("blank line is an unset entry")
        << QByteArray("a.jpg\r\n\r\nb.jpg") << 3 << QByteArrayList{"a.jpg", "<unset>", "b.jpg"};
    QTest::newRow("empty between commas")
        << QByteArray("a.jpg,,b.jpg") << 3 << QByteArrayList{"a.jpg", "<unset>", "b.jpg"};
    QTest::newRow("only blanks") << QByteArray("a.jpg,   ,b.jpg\r\n \t\r\nc.jpg") << 4
                                 << QByteArrayList{"a.jpg", "<unset>", "b.jpg", "<unset>"};
    QTest::newRow("empty quotes") << QByteArray("\"\",b.jpg") << 2
                                  << QByteArrayList{"<unset>", "b.jpg"};
    QTest::newRow("comma before line end")
        << QByteArray("a.jpg,\r\nb.jpg") << 3 << QByteArrayList{"a.jpg", "<unset>", "b.jpg"};
    QTest::newRow("fewer fields than count")
        << QByteArray("a.jpg\r\nb.jpg\r\n") << 4
        << QByteArrayList{"a.jpg", "b.jpg", "<unset>", "<unset>"};
    QTest::newRow("more fields than count")
        << QByteArray("a.jpg,b.jpg,c.jpg") << 2 << QByteArrayList{"a.jpg", "b.jpg"};
    QTest::newRow("empty input") << QByteArray() << 2 << QByteArrayList{"<unset>", "<unset>"};
    QTest::newRow("count 0") << QByteArray("a.jpg") << 0 << QByteArrayList{};
    QTest::newRow("number stays text")
        << QByteArray(" 42 ,007") << 2 << QByteArrayList{"42", "007"};
    QTest::newRow("byte-order mark skipped")
        << QByteArray("\xEF\xBB\xBF\"a.jpg\"") << 1 << QByteArrayList{"a.jpg"};
    QTest::newRow("decoded like names") << QByteArray("caf\xE9.jpg,caf\xC3\xA9.jpg") << 2
                                        << QByteArrayList{"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"};
    QTest::newRow("long field cut")
        << QByteArray(300, 'x') + ",b" << 2 << QByteArrayList{QByteArray(255, 'x'), "b"};
}

void TestListText::answerFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QByteArrayList, fields);
    QCOMPARE(describe(parseAnswerFields(view(bytes), static_cast<std::size_t>(count))), fields);
}

void TestListText::listFilesDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QByteArray>("decoded"); // for text
    QTest::addColumn<int>("badByte");        // for what is not

    QTest::newRow("plain ASCII passes")
        << QByteArray("ethane\r\n") << true << QByteArray("ethane\r\n") << 0;
    QTest::newRow("UTF-8 mark passes for the line reader") << QByteArray("\xEF\xBB\xBF"
                                                                         "a")
                                                           << true
                                                           << QByteArray("\xEF\xBB\xBF"
                                                                         "a")
                                                           << 0;
    QTest::newRow("Windows-1252 passes")
        << QByteArray("caf\xE9") << true << QByteArray("caf\xE9") << 0;
    QTest::newRow("tab, form feed and Ctrl+Z are text")
        << QByteArray("a\tb\f\x1A") << true << QByteArray("a\tb\f\x1A") << 0;
    QTest::newRow("UTF-16 little-endian") << QByteArray("\xFF\xFEm\0e\0\r\0\n\0\xE9\0", 12) << true
                                          << QByteArray("me\r\n\xC3\xA9") << 0;
    QTest::newRow("UTF-16 big-endian")
        << QByteArray("\xFE\xFF\0m\0e\x20\x13", 8) << true << QByteArray("me\xE2\x80\x93") << 0;
    QTest::newRow("UTF-16 surrogate pair")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << true << QByteArray("\xF0\x9F\x98\x80") << 0;
    QTest::newRow("UTF-16 cut after an odd byte") << QByteArray("\xFF\xFE"
                                                                "a\0b",
                                                                5)
                                                  << true << QByteArray("a") << 0;
    QTest::newRow("UTF-16 cut inside a pair") << QByteArray("\xFF\xFE"
                                                            "a\0\x3D\xD8",
                                                            6)
                                              << true << QByteArray("a") << 0;
    QTest::newRow("only a UTF-16 mark") << QByteArray("\xFF\xFE") << true << QByteArray() << 0;
    QTest::newRow("UTF-16 lone low surrogate") << QByteArray("\xFF\xFE"
                                                             "a\0\x00\xDC",
                                                             6)
                                               << false << QByteArray() << 4;
    QTest::newRow("UTF-16 high surrogate without its low one")
        << QByteArray("\xFF\xFE\x3D\xD8\x61\x00", 6) << false << QByteArray() << 4;
    QTest::newRow("UTF-32 is not read as UTF-16")
        << QByteArray("\xFF\xFE\0\0m\0\0\0", 8) << false << QByteArray() << 2;
    QTest::newRow("UTF-16 without a mark holds NULs")
        << QByteArray("m\0e\0", 4) << false << QByteArray() << 1;
    QTest::newRow("binary") << QByteArray("GIF89a\x01\0", 8) << false << QByteArray() << 6;
    QTest::newRow("escape character") << QByteArray("a\x1B[0m") << false << QByteArray() << 1;
}

void TestListText::listFilesDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    QFETCH(QByteArray, decoded);
    QFETCH(int, badByte);
    const ListBytes list = decodeListFile(view(bytes));
    QCOMPARE(list.text, text);
    if (text)
        QCOMPARE(QByteArray::fromStdString(list.bytes), decoded);
    else
        QCOMPARE(int(list.badByte), badByte);
}

void TestListText::blankLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QList<int>>("lineNumbers");
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<int>("firstBlankLine");

    QTest::newRow("none") << QByteArray("a\r\nb") << 2 << QByteArrayList{"a", "b"}
                          << QList<int>{1, 2} << 0 << 0;
    QTest::newRow("empty, blanks and tabs")
        << QByteArray("\r\na\r\n  \r\n\t\r\nb\r\n\r\n") << 10 << QByteArrayList{"a", "b"}
        << QList<int>{2, 5} << 4 << 1;
    QTest::newRow("a name with blanks around it is kept as it is")
        << QByteArray("\n a \n") << 10 << QByteArrayList{" a "} << QList<int>{2} << 1 << 1;
    // Blank lines take no place of the 500: the capacity counts names.
    QTest::newRow("blank lines do not count towards the capacity")
        << QByteArray("\n\n\na\nb\nc") << 2 << QByteArrayList{"a", "b"} << QList<int>{4, 5} << 3
        << 1;
}

void TestListText::blankLinesAreSkipped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, capacity);
    QFETCH(QByteArrayList, names);
    QFETCH(QList<int>, lineNumbers);
    QFETCH(int, blankLines);
    QFETCH(int, firstBlankLine);
    const NameList list = parseNameList(view(bytes), std::size_t(capacity), BlankLines::Skip);
    QCOMPARE(namesOf(list), names);
    QList<int> lines;
    for (const std::size_t line : list.lineNumbers)
        lines << int(line);
    QCOMPARE(lines, lineNumbers);
    QCOMPARE(int(list.blankLines), blankLines);
    QCOMPARE(int(list.firstBlankLine), firstBlankLine);
}

void TestListText::answerFieldsAtPositions()
{
    const QByteArray bytes("a.jpg\r\n\r\nb.jpg,c.jpg\r\n\"d,1.jpg\"\r\ne.jpg");
    QCOMPARE(describe(parseAnswerFieldsAt(view(bytes), {1, 3, 6})),
             (QByteArrayList{"a.jpg", "b.jpg", "e.jpg"}));
    QCOMPARE(describe(parseAnswerFieldsAt(view(bytes), {2, 4, 9})),
             (QByteArrayList{"<unset>", "c.jpg", "<unset>"}));
    QCOMPARE(describe(parseAnswerFieldsAt(view(bytes), {5})), QByteArrayList{"d,1.jpg"});
}

QTEST_APPLESS_MAIN(TestListText)
#include "test_listtext.moc"
