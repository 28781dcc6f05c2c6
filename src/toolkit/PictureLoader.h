#pragma once

#include <QImage>
#include <QString>

namespace Toolkit {

/// Loads a BMP or JPEG picture. An empty path gives the empty picture. A failure also
/// gives the empty picture, with the reason in `error` when asked for: a file that is
/// missing, of another format, too large to decode, or cut short.
QImage loadPicture(const QString &path, QString *error = nullptr);

} // namespace Toolkit
