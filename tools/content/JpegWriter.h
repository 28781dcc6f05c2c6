#pragma once

#include <QByteArray>
#include <QImage>

/// Encodes a picture as a baseline JPEG with full colour resolution (4:4:4): the tiles'
/// two-pixel strokes in pure colours would turn dull and bleed into the white around them
/// at the half colour resolution Qt's own writer uses. Empty when encoding fails.
QByteArray encodeJpeg(const QImage &picture, int quality);
