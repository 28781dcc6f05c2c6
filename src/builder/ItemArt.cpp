#include "ItemArt.h"

#include "ItemCodes.h"

#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QtMath>

#include <cmath>
#include <span>

namespace {

constexpr QRgb Magenta = qRgb(255, 0, 255);

struct AtomFill
{
    int code;
    QRgb fill;
};

constexpr AtomFill AtomFills[] = {
    {1, qRgb(0, 255, 0)},      // chlorine
    {2, qRgb(0, 0, 0)},        // carbon: the outline merges with the fill
    {3, qRgb(255, 255, 255)},  // oxygen: only the outline shows
    {4, qRgb(0, 255, 255)},    // hydrogen
    {17, qRgb(255, 0, 255)},   // nitrogen
    {18, qRgb(255, 255, 0)},   // sulfur
    {19, qRgb(255, 128, 64)},  // atom 1
    {20, qRgb(128, 128, 255)}, // atom 2
    {21, qRgb(192, 192, 192)}, // atom 3
    {22, qRgb(128, 64, 0)},    // atom 4
};

QColor atomFill(int code)
{
    for (const AtomFill &atom : AtomFills)
        if (atom.code == code)
            return QColor(atom.fill);
    return Qt::white; // the delete item's circle is empty
}

// The circle spans all 20 columns and the top 19 rows. Its pixels are worked out here
// rather than left to the painter's ellipse, whose rounding loses a row: a pixel
// belongs to the ellipse when its centre lies inside.
const QPointF CircleCentre(ItemPictureSize / 2.0, (ItemPictureSize - 1) / 2.0);

QRegion ellipsePixels(double radiusX, double radiusY)
{
    QRegion pixels;
    for (int y = 0; y < ItemPictureSize; ++y) {
        const double dy = (y + 0.5 - CircleCentre.y()) / radiusY;
        if (dy * dy > 1)
            continue;
        const double halfWidth = radiusX * std::sqrt(1 - dy * dy);
        const int first = qCeil(CircleCentre.x() - halfWidth - 0.5);
        const int last = qFloor(CircleCentre.x() + halfWidth - 0.5);
        if (first <= last)
            pixels += QRect(first, y, last - first + 1, 1);
    }
    return pixels;
}

const QRegion &circle()
{
    static const QRegion pixels = ellipsePixels(CircleCentre.x(), CircleCentre.y());
    return pixels;
}

// One pixel in from the circle all round, so the outline left between is one pixel.
const QRegion &circleInside()
{
    static const QRegion pixels = ellipsePixels(CircleCentre.x() - 1, CircleCentre.y() - 1);
    return pixels;
}

void fillRegion(QPainter &painter, const QRegion &region, const QColor &colour)
{
    for (const QRect &span : region)
        painter.fillRect(span, colour);
}

void drawAtom(QPainter &painter, int code)
{
    fillRegion(painter, circle(), Qt::black);
    fillRegion(painter, circleInside(), atomFill(code));
}

void drawDeleteItem(QPainter &painter)
{
    drawAtom(painter, 0);
    // A one-pixel X corner to corner of the circle's square, cut at the outline.
    painter.setClipRegion(circleInside());
    painter.setPen(QPen(Qt::red, 0));
    painter.drawLine(0, 0, ItemPictureSize - 1, ItemPictureSize - 2);
    painter.drawLine(ItemPictureSize - 1, 0, 0, ItemPictureSize - 2);
    painter.setClipping(false);
}

// Stroke positions: the first row (or column) of each two-pixel horizontal or vertical
// stroke, and for diagonals the stroke's offset from the corner-to-corner line,
// counted in pixels along a row.
constexpr int SingleRows[] = {9};
constexpr int DoubleRows[] = {6, 11};
constexpr int TripleRows[] = {4, 9, 14};
constexpr int SingleColumns[] = {9};
constexpr int DoubleColumns[] = {5, 12};
constexpr int TripleColumns[] = {3, 8, 13};
constexpr int SingleOffsets[] = {0};
constexpr int DoubleOffsets[] = {-4, 4};
constexpr int TripleOffsets[] = {-7, 0, 7};

std::span<const int> strokesOf(int order, std::span<const int> single, std::span<const int> twice,
                               std::span<const int> thrice)
{
    return order == 1 ? single : order == 2 ? twice : thrice;
}

// A falling diagonal stroke covers the pixels whose column minus row is within one of
// `offset`: a two-pixel square pen swept from corner to corner. The band between the
// lines at ±1.5 holds exactly those pixel centres, with half a pixel to spare on either
// side. Every cell's band lies on the same lines, so diagonal neighbours join up.
void fillFallingStroke(QPainter &painter, int offset)
{
    const double far = 2.0 * ItemPictureSize;
    const double below = offset - 1.5;
    const double above = offset + 1.5;
    const QPolygonF band({QPointF(-far, -far - below), QPointF(far, far - below),
                          QPointF(far, far - above), QPointF(-far, -far - above)});
    painter.drawPolygon(band);
}

void drawBond(QPainter &painter, const PaletteItem &item)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Magenta));
    painter.setClipRect(QRect(0, 0, ItemPictureSize, ItemPictureSize));
    const int order = item.bondOrder;
    switch (item.direction) {
    case BondDirection::Horizontal:
        for (int row : strokesOf(order, SingleRows, DoubleRows, TripleRows))
            painter.fillRect(0, row, ItemPictureSize, 2, Magenta);
        break;
    case BondDirection::Vertical:
        for (int column : strokesOf(order, SingleColumns, DoubleColumns, TripleColumns))
            painter.fillRect(column, 0, 2, ItemPictureSize, Magenta);
        break;
    case BondDirection::Rising:
        // The mirror image of the falling stroke: column x becomes column 19 - x.
        painter.translate(ItemPictureSize, 0);
        painter.scale(-1, 1);
        [[fallthrough]];
    case BondDirection::Falling:
        for (int offset : strokesOf(order, SingleOffsets, DoubleOffsets, TripleOffsets))
            fillFallingStroke(painter, offset);
        break;
    case BondDirection::None:
        break;
    }
}

} // namespace

QImage itemPicture(int code)
{
    if (!isItemCode(code))
        return QImage();
    QImage picture(ItemPictureSize, ItemPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const PaletteItem &item = paletteItem(code);
    if (code == 0)
        drawDeleteItem(painter);
    else if (item.bondOrder > 0)
        drawBond(painter, item);
    else
        drawAtom(painter, code);
    return picture;
}
