#include "GridBoard.h"
#include "ItemArt.h"
#include "ItemPictureCheck.h"
#include "MessageRecorder.h"
#include "Placement.h"
#include "QuizValue.h"
#include "Toolkit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

/// A program folder holding some of the item bitmaps: carbon, hydrogen and the two
/// triple bonds whose tiles swap codes; "oxygen.bmp" is no picture; chlorine is missing.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placesSelectedItem_data();
    void placesSelectedItem();
    void bitmapIsReadAnewAtEachPlacement();
    void unusableBitmapEmptiesCellAndIsReportedOnce_data();
    void unusableBitmapEmptiesCellAndIsReportedOnce();

private:
    void writeBitmap(const QString &name, int code);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::optional<Toolkit::Replacement> m_replacement;
};

void TestPlacement::writeBitmap(const QString &name, int code)
{
    QVERIFY(itemPicture(code).save(m_folder->filePath(name), "BMP"));
}

void TestPlacement::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_replacement.emplace(Toolkit::Facilities{.programFolder = m_folder->path()});
    forgetItemBitmaps();
    writeBitmap("carbon.bmp", 2);
    writeBitmap("hydrogen.bmp", 4);
    writeBitmap("tbv.bmp", 16);
    writeBitmap("tbleft.bmp", 14);
    QFile notAPicture(m_folder->filePath("oxygen.bmp"));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture\n");
}

void TestPlacement::cleanup()
{
    m_replacement.reset();
    m_folder.reset();
}

void TestPlacement::placesSelectedItem_data()
{
    QTest::addColumn<QuizValue>("selected");
    QTest::addColumn<int>("shownCode"); // -1: the cell is empty

    // Every cell starts with hydrogen, so each case shows what it replaced.
    QTest::newRow("carbon replaces hydrogen") << QuizValue("2") << 2;
    QTest::newRow("carbon as a number") << QuizValue(2) << 2;
    QTest::newRow("delete item empties") << QuizValue("0") << -1;
    QTest::newRow("no tile clicked yet empties") << QuizValue() << -1;
    QTest::newRow("tile 14's code places tbv.bmp") << QuizValue("16") << 16;
    QTest::newRow("tile 16's code places tbleft.bmp") << QuizValue("14") << 14;
    QTest::newRow("code past the table changes nothing") << QuizValue("23") << 4;
    QTest::newRow("text that is no number changes nothing") << QuizValue("C") << 4;
    QTest::newRow("negative number changes nothing") << QuizValue(-1) << 4;
}

void TestPlacement::placesSelectedItem()
{
    QFETCH(QuizValue, selected);
    QFETCH(int, shownCode);
    MessageRecorder recorder;

    GridBoard board;
    board.LayOutGrid();
    for (int k : {0, 399})
        PlaceItem(board, QuizValue("4"), k);
    PlaceItem(board, selected, 399);

    const QImage placed = board.cellPicture(399);
    QVERIFY(shownCode < 0 ? placed.isNull() : isItemPicture(placed, shownCode));
    QVERIFY(isItemPicture(board.cellPicture(0), 4));
    QCOMPARE(recorder.messages, QStringList());
}

void TestPlacement::bitmapIsReadAnewAtEachPlacement()
{
    GridBoard board;
    PlaceItem(board, QuizValue("2"), 5);
    writeBitmap("carbon.bmp", 1);
    PlaceItem(board, QuizValue("2"), 6);
    QVERIFY(isItemPicture(board.cellPicture(5), 2));
    QVERIFY(isItemPicture(board.cellPicture(6), 1));

    QTemporaryDir other;
    const Toolkit::Replacement otherFolder({.programFolder = other.path()});
    QVERIFY(itemPicture(17).save(other.filePath("carbon.bmp"), "BMP"));
    PlaceItem(board, QuizValue("2"), 7);
    QVERIFY(isItemPicture(board.cellPicture(7), 17));
}

void TestPlacement::unusableBitmapEmptiesCellAndIsReportedOnce_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("file");

    QTest::newRow("missing") << 1 << QString("chlorine.bmp");
    QTest::newRow("not a picture") << 3 << QString("oxygen.bmp");
}

void TestPlacement::unusableBitmapEmptiesCellAndIsReportedOnce()
{
    QFETCH(int, code);
    QFETCH(QString, file);
    MessageRecorder recorder;

    GridBoard board;
    PlaceItem(board, QuizValue("2"), 10);
    PlaceItem(board, QuizValue(std::to_string(code)), 10);
    PlaceItem(board, QuizValue(std::to_string(code)), 11);

    QVERIFY(board.cellPicture(10).isNull());
    QVERIFY(board.cellPicture(11).isNull());
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.messages.first().contains('"' + file + '"'),
             qPrintable(recorder.messages.first()));
    QVERIFY(recorder.messages.first().contains(m_folder->path()));

    // Another unusable file is a new report.
    PlaceItem(board, QuizValue("19"), 12);
    QCOMPARE(recorder.messages.size(), 2);
    QVERIFY(recorder.messages.last().contains("\"atom1.bmp\""));
}

QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
