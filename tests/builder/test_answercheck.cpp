// CHECK against answer structures in a program folder: drawings as a teacher writes
// layouts, answers as hand-written molfiles.

#include "AnswerCheck.h"
#include "GridBoard.h"
#include "Layout.h"
#include "LayoutFixture.h"
#include "ListLoading.h"
#include "MolfileFixture.h"
#include "QuizState.h"
#include "StructureFile.h"
#include "TestSupport.h"

#include <QTest>

namespace {

using Files = QMap<QString, QByteArray>;
using Cell = QPoint; // row, column; (-1, -1) for none

const QString Ethanol = QStringLiteral("  H H\n"
                                       "  | |\n"
                                       "H-C-C-O-H\n"
                                       "  | |\n"
                                       "  H H\n");

// Ethanol standing on its head, and read right to left.
const QString EthanolUpright = QStringLiteral("  H\n"
                                              "  |\n"
                                              "  O\n"
                                              "  |\n"
                                              "H-C-H\n"
                                              "  |\n"
                                              "H-C-H\n"
                                              "  |\n"
                                              "  H\n");
const QString EthanolMirrored = QStringLiteral("    H H\n"
                                               "    | |\n"
                                               "H-O-C-C-H\n"
                                               "    | |\n"
                                               "    H H\n");

const QString Methoxymethane = QStringLiteral("  H   H\n"
                                              "  |   |\n"
                                              "H-C-O-C-H\n"
                                              "  |   |\n"
                                              "  H   H\n");

const QString Propanol = QStringLiteral("  H H H\n"
                                        "  | | |\n"
                                        "H-C-C-C-O-H\n"
                                        "  | | |\n"
                                        "  H H H\n");

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

QByteArray ethanolImplicit()
{
    return bytes(molfileOf({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}}, {}, "ethanol"));
}

QByteArray ethanolExplicit()
{
    return bytes(molfileOf(
        {{"H"}, {"C"}, {"H"}, {"H"}, {"C"}, {"H"}, {"H"}, {"O"}, {"H"}},
        {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}, {2, 5, 1}, {5, 6, 1}, {5, 7, 1}, {5, 8, 1}, {8, 9, 1}}));
}

QByteArray methoxymethaneImplicit()
{
    return bytes(molfileOf({{"C"}, {"O"}, {"C"}}, {{1, 2, 1}, {2, 3, 1}}));
}

// A layout text moved down by `rows` and right by `columns`, as a student may draw it
// anywhere on the grid.
QString placed(const QString &drawing, int rows, int columns)
{
    QStringList lines = drawing.split(u'\n');
    for (QString &line : lines)
        if (!line.isEmpty())
            line.prepend(QString(columns, u' '));
    return QString(rows, u'\n') + lines.join(u'\n');
}

// The drawing on a whole board, each cell as the layout writes it.
LayoutGrid board(const QString &drawing)
{
    LayoutGrid grid(GridBoard::Columns, GridBoard::Columns);
    if (drawing.isEmpty())
        return grid;
    const Layout layout = layoutOf(drawing);
    for (int r = 0; r < layout.grid.rows(); ++r)
        for (int c = 0; c < layout.grid.columns(); ++c)
            grid.set(r, c, layout.grid.at(r, c));
    return grid;
}

// The beginner list of `entries`, "name=picture" each.
QuizState quizOf(const QStringList &entries)
{
    QuizState quiz;
    NameList names;
    std::vector<QuizValue> pictures;
    for (const QString &entry : entries) {
        names.names.push_back(entry.section(u'=', 0, 0).toStdString());
        pictures.emplace_back(entry.section(u'=', 1).toStdString());
    }
    quiz.ItemCount = 0;
    storeNameList(quiz, names, LoadedList::Beginner);
    storeAnswerFiles(quiz, pictures);
    return quiz;
}

} // namespace

class TestAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void checksDrawingAgainstStructureFile_data();
    void checksDrawingAgainstStructureFile();
    void correctEntriesAreCountedOnce();
    void entryWithoutStructureFileIsCheckedByItsName_data();
    void entryWithoutStructureFileIsCheckedByItsName();
    void structureFileIsNamedAfterPicture_data();
    void structureFileIsNamedAfterPicture();
};

void TestAnswerCheck::checksDrawingAgainstStructureFile_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("answerPicture");
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<Cell>("cell");

    const Files ethanol{{"ethanol.mol", ethanolImplicit()}};
    const QStringList list{"ethanol=ethanol.jpg"};
    const Cell none(-1, -1);
    const QString right = QStringLiteral("Correct: that is ethanol. 1 correct so far.");

    QTest::newRow("right, at the top left")
        << Ethanol << "ethanol.jpg" << ethanol << list << right << none;
    QTest::newRow("right, in the middle")
        << placed(Ethanol, 8, 6) << "ethanol.jpg" << ethanol << list << right << none;
    QTest::newRow("right, at the bottom right")
        << placed(Ethanol, 15, 11) << "ethanol.jpg" << ethanol << list << right << none;
    QTest::newRow("right, turned upright")
        << EthanolUpright << "ethanol.jpg" << ethanol << list << right << none;
    QTest::newRow("right, mirrored")
        << EthanolMirrored << "ethanol.jpg" << ethanol << list << right << none;
    QTest::newRow("right, against a file that writes every hydrogen")
        << Ethanol << "ethanol.jpg" << Files{{"ethanol.mol", ethanolExplicit()}} << list << right
        << none;
    QTest::newRow("right, a beginner field's structure")
        << Ethanol << "ans-3.jpg" << Files{{"ans-3.mol", ethanolImplicit()}}
        << QStringList{"ethanol=ans-3.jpg"} << right << none;

    QTest::newRow("1 nothing drawn") << QString() << "ethanol.jpg" << ethanol << list
                                     << "Draw ethanol on the grid first." << none;
    // The loose bond comes first, though the carbon next to it lacks a hydrogen too.
    QTest::newRow("2 a bond that joins one atom")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C-C-O-H\n"
                          "  | |-\n"
                          "  H\n")
        << "ethanol.jpg" << ethanol << list << "The bond at row 4, column 5 must join two atoms."
        << Cell(3, 4);
    QTest::newRow("2 a bond that points at a bond")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C-C--O-H\n"
                          "  | |\n"
                          "  H H\n")
        << "ethanol.jpg" << ethanol << list << "The bond at row 3, column 6 must join two atoms."
        << Cell(2, 5);
    QTest::newRow("3 a carbon short of a bond")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C-C-O-H\n"
                          "  |\n"
                          "  H\n")
        << "ethanol.jpg" << ethanol << list
        << "The carbon at row 3, column 5 has 3 bonds; carbon makes 4." << Cell(2, 4);
    QTest::newRow("3 an oxygen with one bond")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C-C-O\n"
                          "  | |\n"
                          "  H H\n")
        << "ethanol.jpg" << ethanol << list
        << "The oxygen at row 3, column 7 has 1 bond; oxygen makes 2." << Cell(2, 6);
    QTest::newRow("3 a hydrogen on its own, first in reading order")
        << QStringLiteral("          H\n") + Ethanol << "ethanol.jpg" << ethanol << list
        << "The hydrogen at row 1, column 11 has no bonds; hydrogen makes 1." << Cell(0, 10);
    QTest::newRow("3 an Atom tile")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C-C-1-H\n"
                          "  | |\n"
                          "  H H\n")
        << "ethanol.jpg" << ethanol << list << "Atom 1 is not in ethanol." << Cell(2, 6);
    QTest::newRow("3 a wrong bond count before an Atom tile")
        << QStringLiteral("  H H\n"
                          "  | |\n"
                          "H-C=C-4-H\n"
                          "  | |\n"
                          "  H H\n")
        << "ethanol.jpg" << ethanol << list
        << "The carbon at row 3, column 3 has 5 bonds; carbon makes 4." << Cell(2, 2);
    QTest::newRow("4 two pieces") << Ethanol + QStringLiteral("\nH-H\n") << "ethanol.jpg" << ethanol
                                  << list << "Your drawing is in 2 separate pieces." << none;
    QTest::newRow("5 the wrong atoms") << Propanol << "ethanol.jpg" << ethanol << list
                                       << "Your drawing is C3H8O; ethanol is C2H6O." << none;
    QTest::newRow("6 joined differently: another entry of the list")
        << Methoxymethane << "ethanol.jpg"
        << Files{{"ethanol.mol", ethanolImplicit()},
                 {"methoxymethane.mol", methoxymethaneImplicit()}}
        << QStringList{"ethanol=ethanol.jpg", "methanol=methanol.jpg",
                       "methoxymethane=methoxymethane.jpg"}
        << "Right atoms, joined differently: that is methoxymethane." << none;
    QTest::newRow("6 joined differently: an entry of the other course")
        << Methoxymethane << "ethanol.jpg"
        << Files{{"ethanol.mol", ethanolImplicit()},
                 {"methoxymethane.mol", methoxymethaneImplicit()},
                 {"organicnames2.txt", "methanol\r\nmethoxymethane\r\n"}}
        << list << "Right atoms, joined differently: that is methoxymethane." << none;
    QTest::newRow("6 joined differently: no entry of either list")
        << Methoxymethane << "ethanol.jpg" << ethanol << list << "Right atoms, joined differently."
        << none;

    // Without a structure file the entry is checked against what its name reads as.
    QTest::newRow("structure file missing")
        << Ethanol << "ethanol.jpg" << Files() << list << right << none;
    QByteArray malformed = ethanolImplicit();
    malformed.replace(" O ", " Q ");
    QTest::newRow("structure file malformed")
        << Ethanol << "ethanol.jpg" << Files{{"ethanol.mol", malformed}} << list
        << "The answer structure ethanol.mol cannot be read: line 7: \"Q\" is not an element "
           "(query atoms are not read)."
        << none;
    QTest::newRow("structure file oversized")
        << Ethanol << "ethanol.jpg"
        << Files{{"ethanol.mol", ethanolImplicit() + QByteArray(int(MaxMolfileBytes), ' ')}} << list
        << "The answer structure ethanol.mol is larger than 256 KB, so it is not read." << none;
    QTest::newRow("structure file by an absolute path")
        << Ethanol << "/tmp/ethanol.jpg" << ethanol << list
        << "The answer structure /tmp/ethanol.mol is not read: answer structures are read only "
           "from the program folder."
        << none;
    QTest::newRow("structure file outside the folder")
        << Ethanol << "../ethanol.jpg" << ethanol << list
        << "The answer structure ../ethanol.mol is not read: answer structures are read only "
           "from the program folder."
        << none;
    QTest::newRow("no answer picture for the entry")
        << Ethanol << QString() << ethanol << list << right << none;
}

void TestAnswerCheck::checksDrawingAgainstStructureFile()
{
    QFETCH(QString, drawing);
    QFETCH(QString, answerPicture);
    QFETCH(Files, files);
    QFETCH(QStringList, list);
    QFETCH(Cell, cell);

    ProgramFolderFixture folder;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        folder.write(file.key(), file.value());
    const QuizState quiz = quizOf(list);
    AnswerCheck check;
    const AnswerCheck::Result result =
        check.Check(board(drawing), QStringLiteral("ethanol"), answerPicture, quiz);
    QTEST(result.feedback, "feedback");
    QCOMPARE(result.cell, cell.x() < 0 ? -1 : cell.x() * GridBoard::Columns + cell.y());
    QVERIFY(folder.takeMessages().isEmpty());
}

void TestAnswerCheck::correctEntriesAreCountedOnce()
{
    ProgramFolderFixture folder;
    folder.write(QStringLiteral("ethanol.mol"), ethanolImplicit());
    folder.write(QStringLiteral("methoxymethane.mol"), methoxymethaneImplicit());
    const QuizState quiz = quizOf({"ethanol=ethanol.jpg", "methoxymethane=methoxymethane.jpg"});
    AnswerCheck check;
    auto feedback = [&](const QString &drawing, const QString &name) {
        return check.Check(board(drawing), name, name + QStringLiteral(".jpg"), quiz).feedback;
    };

    QCOMPARE(feedback(Ethanol, "ethanol"), "Correct: that is ethanol. 1 correct so far.");
    QCOMPARE(feedback(EthanolMirrored, "ethanol"), "Correct: that is ethanol. 1 correct so far.");
    QCOMPARE(feedback(Ethanol, "methoxymethane"),
             "Right atoms, joined differently: that is ethanol.");
    QCOMPARE(feedback(Methoxymethane, "methoxymethane"),
             "Correct: that is methoxymethane. 2 correct so far.");
    QCOMPARE(check.correctCount(), 2);
}

void TestAnswerCheck::entryWithoutStructureFileIsCheckedByItsName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answerPicture");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QString>("feedback");

    QTest::newRow("right") << "propan-1-ol"
                           << "propan-1-ol.jpg" << Propanol
                           << "Correct: that is propan-1-ol. 1 correct so far.";
    QTest::newRow("right, an older form of the name")
        << "1-propanol"
        << "1-propanol.jpg" << Propanol << "Correct: that is 1-propanol. 1 correct so far.";
    QTest::newRow("right, no answer picture set")
        << "propan-1-ol" << QString() << Propanol
        << "Correct: that is propan-1-ol. 1 correct so far.";
    QTest::newRow("another molecule")
        << "propan-2-ol"
        << "propan-2-ol.jpg" << Propanol << "Right atoms, joined differently.";
    QTest::newRow("the wrong atoms")
        << "methoxymethane"
        << "methoxymethane.jpg" << Propanol << "Your drawing is C3H8O; methoxymethane is C2H6O.";
    QTest::newRow("a name that does not read")
        << "metyl propanoate"
        << "metyl propanoate.jpg" << Propanol
        << "There is no answer structure for metyl propanoate (metyl propanoate.mol is not in "
           "the program folder). Tessaran cannot read the name \"metyl propanoate\" either: "
           "'metyl' is not a part of a name: did you mean 'methyl'?";
    QTest::newRow("a name that does not read, no answer picture set")
        << "propan-9-ol" << QString() << Propanol
        << "There is no answer structure for propan-9-ol (no answer picture is set for it). "
           "Tessaran cannot read the name \"propan-9-ol\" either: ";
}

// A teacher's entry that is a name alone, with no picture and no structure file: CHECK
// compares the drawing with the molecule the name reads as; a name that does not read
// gets today's message with the reason added.
void TestAnswerCheck::entryWithoutStructureFileIsCheckedByItsName()
{
    QFETCH(QString, name);
    QFETCH(QString, answerPicture);
    QFETCH(QString, drawing);
    QFETCH(QString, feedback);

    ProgramFolderFixture folder;
    const QuizState quiz = quizOf({name + u'=' + answerPicture});
    AnswerCheck check;
    const AnswerCheck::Result result = check.Check(board(drawing), name, answerPicture, quiz);
    QVERIFY2(result.feedback.startsWith(feedback), qPrintable(result.feedback));
    QVERIFY(folder.takeMessages().isEmpty());
}

void TestAnswerCheck::structureFileIsNamedAfterPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("structure");

    QTest::newRow("advanced") << "1,2-dichloroethane.jpg"
                              << "1,2-dichloroethane.mol";
    QTest::newRow("beginner field") << "ans-3.jpg"
                                    << "ans-3.mol";
    QTest::newRow("dots in the name") << "a.b.jpeg"
                                      << "a.b.mol";
    QTest::newRow("no extension") << "ethanol"
                                  << "ethanol.mol";
    QTest::newRow("a dot in a folder only") << "v1.2/ethanol"
                                            << "v1.2/ethanol.mol";
    QTest::newRow("no name") << QString() << QString();
}

void TestAnswerCheck::structureFileIsNamedAfterPicture()
{
    QFETCH(QString, picture);
    QTEST(structureFileOf(picture), "structure");
}

QTEST_MAIN(TestAnswerCheck)
#include "test_answercheck.moc"
