// Tiles, cells and the answer box on high-density screens: drawn in the screen's own
// pixels, with every one-pixel border kept, item pictures drawn for the screen and not
// enlarged, loaded bitmaps enlarged without blur and the answer picture smoothly.
#include "AnswerBox.h"
#include "DevicePixels.h"
#include "GridBoard.h"
#include "ItemArt.h"
#include "ItemCodes.h"
#include "PaletteTile.h"

#include <QSet>
#include <QTest>

namespace {

const QColor Black(0, 0, 0);

// What `widget` shows on a screen of `scale` device pixels to the pixel: at scale 0 the
// screen it is on (QT_SCALE_FACTOR), grabbed as on screen.
QImage rendered(QWidget &widget, qreal scale)
{
    if (scale == 0)
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage image(QSize(qRound(widget.width() * scale), qRound(widget.height() * scale)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::red);
    widget.render(&image);
    return image;
}

qreal scaleOf(const QImage &image, const QWidget &widget)
{
    return qreal(image.width()) / widget.width();
}

// Every pixel of the frame just inside `area` is black.
bool framed(const QImage &image, const QRect &area)
{
    for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixelColor(x, area.top()) != Black || image.pixelColor(x, area.bottom()) != Black)
            return false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (image.pixelColor(area.left(), y) != Black || image.pixelColor(area.right(), y) != Black)
            return false;
    return true;
}

QSet<QRgb> coloursIn(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xff000000);
    return colours;
}

QImage plain(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}

} // namespace

class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void tilesKeepBordersAndSharpPictures_data();
    void tilesKeepBordersAndSharpPictures();
    void everyCellKeepsItsBorders_data();
    void everyCellKeepsItsBorders();
    void answerPictureIsScaledSmoothly();
};

void TestHighDensity::tilesKeepBordersAndSharpPictures_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("the screen's own") << 0.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TestHighDensity::tilesKeepBordersAndSharpPictures()
{
    QFETCH(qreal, scale);
    for (int index = 0; index <= LastItemCode; ++index) {
        PaletteTile tile(index);
        const QImage shown = rendered(tile, scale);
        const qreal at = scaleOf(shown, tile);
        const int code = codeOfTile(index);
        const QImage drawn = itemPicture(code, at);
        QCOMPARE(drawn.size(), shown.size());
        if (!tile.hasBorder()) {
            QCOMPARE(plain(shown), plain(drawn));
            continue;
        }
        // All four borders, and inside them the picture drawn for this screen.
        QVERIFY2(framed(shown, shown.rect()), qPrintable(QStringLiteral("tile %1").arg(index)));
        const int line = DevicePixels::lineWidth(at);
        const QRect inner = shown.rect().adjusted(line, line, -line, -line);
        QCOMPARE(plain(shown.copy(inner)), plain(drawn.copy(QRect(QPoint(0, 0), inner.size()))));
    }
}

void TestHighDensity::everyCellKeepsItsBorders_data()
{
    tilesKeepBordersAndSharpPictures_data();
}

void TestHighDensity::everyCellKeepsItsBorders()
{
    QFETCH(qreal, scale);
    GridBoard board;
    board.LayOutGrid();
    // A bitmap as loaded from a file: enlarged pixel by pixel, never blurred.
    const QImage carbon = itemPicture(2).convertToFormat(QImage::Format_RGB888);
    board.setCellPicture(0, carbon, 2);
    board.setCellPicture(210, carbon, 2);
    board.setCellPicture(399, carbon, 2);

    const QImage shown = rendered(board, scale);
    const qreal at = scaleOf(shown, board);
    for (int k = 0; k < GridBoard::BoardCells; ++k) {
        const QRect cell = DevicePixels::fromLogical(board.cellRect(k), at);
        QVERIFY2(framed(shown, cell), qPrintable(QStringLiteral("cell %1").arg(k)));
    }
    const int line = DevicePixels::lineWidth(at);
    const QRect inner =
        DevicePixels::fromLogical(board.cellRect(210), at).adjusted(line, line, -line, -line);
    QCOMPARE(coloursIn(shown, inner), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    QCOMPARE(shown.pixelColor(inner.center()), Black);

    // Without borders the pictures meet edge to edge, as at 100 %.
    board.SetCellBorders(GridBoard::BorderStyle::None);
    const QImage borderless = rendered(board, scale);
    const QRect whole = DevicePixels::fromLogical(board.cellRect(210), at);
    QCOMPARE(coloursIn(borderless, whole), (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    QCOMPARE(borderless.pixelColor(whole.center().x(), whole.top()), Black);
}

void TestHighDensity::answerPictureIsScaledSmoothly()
{
    AnswerBox box;
    box.resize(40, 30);
    QImage stripes(40, 30, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    box.setPicture(stripes);
    const QImage shown = rendered(box, 1.5);
    QVERIFY(coloursIn(shown, shown.rect()).size() > 2);
    // At the picture's own resolution it is shown unchanged.
    QCOMPARE(plain(rendered(box, 1)), stripes);
}

QTEST_MAIN(TestHighDensity)
#include "test_highdensity.moc"
