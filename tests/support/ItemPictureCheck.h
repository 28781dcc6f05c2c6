#pragma once

#include "ItemArt.h"

#include <QImage>

/// True when `picture` shows item `code` pixel for pixel, in whatever format it was read.
inline bool isItemPicture(const QImage &picture, int code)
{
    return !picture.isNull() && picture.convertToFormat(QImage::Format_RGB32) ==
                                    itemPicture(code).convertToFormat(QImage::Format_RGB32);
}
