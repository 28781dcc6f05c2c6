#pragma once

#include <QImage>

/// Pictures are 20 × 20 pixels, one grid cell.
constexpr int ItemPictureSize = 20;

/// The picture of item `code`, 20 × 20 pixels on white, drawn without antialiasing so
/// that every pixel is exact. The palette tiles show it and the item bitmap files are
/// written from it. Null for numbers that are no item code.
QImage itemPicture(int code);
