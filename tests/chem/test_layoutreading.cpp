#include "ItemCodes.h"
#include "Layout.h"
#include "LayoutCharacters.h"

#include <QSet>
#include <QTest>

class TestLayoutReading : public QObject
{
    Q_OBJECT

private slots:
    void everyItemHasItsOwnCharacter();
    void readsHeaderAndGrid();
    void smilesIsOptional();
    void rejectsFaultyLayouts_data();
    void rejectsFaultyLayouts();
};

void TestLayoutReading::everyItemHasItsOwnCharacter()
{
    QSet<QChar> seen;
    for (int code = 0; code <= LastItemCode; ++code) {
        const QChar character = characterOfItemCode(code);
        QVERIFY2(!seen.contains(character), qPrintable(QString(character)));
        seen.insert(character);
        QCOMPARE(itemCodeOfCharacter(character), code);
        QVERIFY(character.unicode() >= 0x20 && character.unicode() < 0x7f);
    }
    QCOMPARE(itemCodeOfCharacter(u'.'), 0);
    QCOMPARE(itemCodeOfCharacter(u'x'), -1);
    QCOMPARE(itemCodeOfCharacter(u'\t'), -1);
}

void TestLayoutReading::readsHeaderAndGrid()
{
    const QString text = QStringLiteral("# a comment\r\n"
                                        "Name: methanal \r\n"
                                        "smiles:  C=O\r\n"
                                        "\r\n"
                                        "grid:\r\n"
                                        "H   \r\n"
                                        " \\\r\n"
                                        ". C=O\r\n"
                                        "\r\n");
    QString error;
    const std::optional<Layout> layout = parseLayout(text, QStringLiteral("methanal.txt"), &error);
    QVERIFY2(layout, qPrintable(error));
    QCOMPARE(layout->name, QStringLiteral("methanal"));
    QCOMPARE(layout->smiles, QStringLiteral("C=O"));
    QVERIFY(layout->picture.isEmpty());
    QCOMPARE(layout->firstGridLine, 6);
    // Trailing blanks and blank lines at the end are no cells; leading ones are.
    QCOMPARE(layout->grid.rows(), 3);
    QCOMPARE(layout->grid.columns(), 5);
    QCOMPARE(layout->grid.at(0, 0), 4);  // H
    QCOMPARE(layout->grid.at(1, 1), 11); // falling single bond
    QCOMPARE(layout->grid.at(2, 0), 0);
    QCOMPARE(layout->grid.at(2, 2), 2); // C
    QCOMPARE(layout->grid.at(2, 3), 7); // double bond, horizontal
    QCOMPARE(layout->grid.at(2, 4), 3); // O
    QCOMPARE(layout->grid.at(5, 5), 0); // outside
    QCOMPARE(layout->cellName(2, 4), QStringLiteral("methanal (methanal.txt), row 3, column 5 "
                                                    "(line 8)"));
}

void TestLayoutReading::smilesIsOptional()
{
    // The name alone says which molecule the drawing must be.
    QString error;
    const std::optional<Layout> layout =
        parseLayout(QStringLiteral("name: methane\ngrid:\nC\n"), QStringLiteral("f.txt"), &error);
    QVERIFY2(layout, qPrintable(error));
    QCOMPARE(layout->name, QStringLiteral("methane"));
    QVERIFY(layout->smiles.isEmpty());
    QCOMPARE(layout->grid.at(0, 0), 2); // C
}

void TestLayoutReading::rejectsFaultyLayouts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString header = QStringLiteral("name: m\nsmiles: C\ngrid:\n");
    QTest::newRow("no grid line") << QStringLiteral("name: m\nsmiles: C\nC\n")
                                  << QStringLiteral("f.txt, line 3: expected \"key: value\"");
    QTest::newRow("no grid at all")
        << QStringLiteral("name: m\nsmiles: C\n") << QStringLiteral("f.txt: there is no \"grid:\"");
    QTest::newRow("no name") << QStringLiteral("smiles: C\ngrid:\nC\n")
                             << QStringLiteral("f.txt: the molecule has no \"name:\"");
    QTest::newRow("unknown key") << QStringLiteral("name: m\nformula: CH4\nsmiles: C\ngrid:\nC\n")
                                 << QStringLiteral("f.txt, line 2: unknown key \"formula\"");
    QTest::newRow("key twice") << QStringLiteral("name: m\nname: n\nsmiles: C\ngrid:\nC\n")
                               << QStringLiteral("f.txt, line 2: \"name\" is given twice");
    QTest::newRow("empty value") << QStringLiteral("name:\nsmiles: C\ngrid:\nC\n")
                                 << QStringLiteral("f.txt, line 1: \"name\" has no value");
    QTest::newRow("drawing on the grid line")
        << QStringLiteral("name: m\nsmiles: C\ngrid: C\n")
        << QStringLiteral("f.txt, line 3: the drawing starts on the line after");
    QTest::newRow("empty grid") << header + QStringLiteral("   \n\n")
                                << QStringLiteral("f.txt: the grid is empty");
    // Each message says what to type instead.
    QTest::newRow("Cl for chlorine")
        << header + QStringLiteral("H-C-H\n  |\n  Cl\n")
        << QStringLiteral("f.txt, line 6: row 3, column 4: \"Cl\" would take two cells: write L "
                          "for chlorine");
    QTest::newRow("lower-case l alone")
        << header + QStringLiteral("H-l\n")
        << QStringLiteral("f.txt, line 4: row 1, column 3: 'l' stands for no item: write L for "
                          "chlorine, | for a vertical single bond");
    QTest::newRow("en dash pasted from a word processor")
        << header + QStringLiteral("H\u2013H\n")
        << QStringLiteral("f.txt, line 4: row 1, column 2: '\u2013' (U+2013, an en dash: type - "
                          "instead) stands for no item");
    QTest::newRow("curly quote with no layout character for it")
        << header + QStringLiteral("\n H\u2019\n")
        << QStringLiteral("f.txt, line 5: row 2, column 3: '\u2019' (U+2019, a right single "
                          "quotation mark) stands for no item");
    QTest::newRow("no-break space")
        << header + QStringLiteral("H\u00a0H\n")
        << QStringLiteral("f.txt, line 4: row 1, column 2: '\u00a0' (U+00A0, a no-break space: "
                          "type a blank instead) stands for no item");
    QTest::newRow("other character beyond ASCII")
        << header + QStringLiteral("\u00e9\n")
        << QStringLiteral("f.txt, line 4: row 1, column 1: '\u00e9' (U+00E9) stands for no item");
    QTest::newRow("control character")
        << header + QStringLiteral("H\u0007\n")
        << QStringLiteral(
               "f.txt, line 4: row 1, column 2: a character (U+0007) stands for no item");
    QTest::newRow("tab") << header + QStringLiteral("\tC\n")
                         << QStringLiteral(
                                "f.txt, line 4: row 1, column 1: a tab stands for no item");
    QTest::newRow("too wide") << header + QString(21, u'C') + u'\n'
                              << QStringLiteral("f.txt, line 4: the drawing is 21 columns wide "
                                                "and may be at most 18, as many as its answer "
                                                "picture shows: draw a long chain bent back on "
                                                "itself, as beginner/decane.txt does");
    QString tall = header;
    for (int row = 0; row < 21; ++row)
        tall += QStringLiteral("C\n");
    QTest::newRow("too tall") << tall
                              << QStringLiteral("f.txt, line 24: the drawing has 21 rows; the grid "
                                                "has 20");
}

void TestLayoutReading::rejectsFaultyLayouts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!parseLayout(text, QStringLiteral("f.txt"), &error));
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

QTEST_APPLESS_MAIN(TestLayoutReading)
#include "test_layoutreading.moc"
