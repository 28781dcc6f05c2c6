#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtMath>

/// Window layouts are designed in twips; at 96 dpi a logical pixel is 15 twips.
/// Qt scales logical pixels on high-density screens.
namespace Twips {

constexpr int PerPixel = 15;

inline int toPixels(double twips)
{
    return qRound(twips / PerPixel);
}

inline QPoint point(double left, double top)
{
    return {toPixels(left), toPixels(top)};
}

inline QSize size(double width, double height)
{
    return {toPixels(width), toPixels(height)};
}

inline QRect rect(double left, double top, double width, double height)
{
    return {point(left, top), size(width, height)};
}

/// A rectangle given in twips (left, top, width, height), in logical pixels.
inline QRect rect(const QRect &twips)
{
    return rect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace Twips
