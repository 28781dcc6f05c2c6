#include "AnswerPicture.h"
#include "ItemArt.h"
#include "LayoutFixture.h"

#include <QTest>

namespace {

bool isWhite(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class TestAnswerPicture : public QObject
{
    Q_OBJECT

private slots:
    void cellsShowTheirItemsFromTheMargin();
    void emptyRowsAndColumnsAroundTheDrawingAreCut();
};

void TestAnswerPicture::cellsShowTheirItemsFromTheMargin()
{
    // Every kind of item: atoms, all twelve bonds, and empty cells between them.
    const LayoutGrid grid = layoutOf(QStringLiteral("LCOHNS1234\n-|=\"<>\\/#}{!\n")).grid;
    const QImage picture = answerPicture(grid);
    QCOMPARE(picture.size(), QSize(12 * 20 + 2 * AnswerMargin, 2 * 20 + 2 * AnswerMargin));
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            const QRect cell(AnswerMargin + c * 20, AnswerMargin + r * 20, 20, 20);
            const int code = grid.at(r, c);
            if (code == 0) {
                QVERIFY2(isWhite(picture, cell), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
                continue;
            }
            QCOMPARE(picture.copy(cell).convertToFormat(QImage::Format_RGB32),
                     itemPicture(code).convertToFormat(QImage::Format_RGB32));
        }
    }
    QVERIFY(isWhite(picture, QRect(0, 0, picture.width(), AnswerMargin)));
    QVERIFY(isWhite(picture, QRect(0, 0, AnswerMargin, picture.height())));
    QVERIFY(
        isWhite(picture, QRect(0, picture.height() - AnswerMargin, picture.width(), AnswerMargin)));
    QVERIFY(
        isWhite(picture, QRect(picture.width() - AnswerMargin, 0, AnswerMargin, picture.height())));
}

void TestAnswerPicture::emptyRowsAndColumnsAroundTheDrawingAreCut()
{
    const LayoutGrid grid = layoutOf(QStringLiteral("\n\n    H\n    |\n ...H\n")).grid;
    QCOMPARE(drawingBounds(grid), QRect(4, 2, 1, 3));
    QCOMPARE(answerPictureSize(grid), QSize(20 + 2 * AnswerMargin, 60 + 2 * AnswerMargin));
    const QImage picture = answerPicture(grid);
    QCOMPARE(picture.size(), answerPictureSize(grid));
    QCOMPARE(picture.copy(AnswerMargin, AnswerMargin + 20, 20, 20), itemPicture(6));
}

QTEST_APPLESS_MAIN(TestAnswerPicture)
#include "test_answerpicture.moc"
