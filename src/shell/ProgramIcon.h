#pragma once

#include <QIcon>

/// The program's window icon: the logo pre-scaled to fit the sizes window systems ask for
/// (16, 32 and 48 pixels), keeping its shape as a window icon always has. Nothing is read
/// when the icon is made; asked for a size, it decodes the one picture that serves it.
QIcon programIcon();
