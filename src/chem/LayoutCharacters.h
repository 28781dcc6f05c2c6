#pragma once

#include <QChar>

// The characters of an answer layout: one character per grid cell, each standing for the
// palette item a student would place there. data/README.md shows the table to teachers.

/// The item code a layout character stands for: 0 (the empty cell) for a blank or a dot,
/// 1 to 22 for an item, -1 for a character that stands for nothing.
int itemCodeOfCharacter(QChar character);

/// The character that writes item `code` in a layout: a blank for 0, a null character
/// for numbers that are no item code.
QChar characterOfItemCode(int code);
