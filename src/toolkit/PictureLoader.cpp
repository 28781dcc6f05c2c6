#include "PictureLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace Toolkit {

namespace {

// Pictures wider or taller than this are refused before they are decoded: the largest
// box that shows a picture is a few hundred pixels, so nothing genuine comes near it.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = qint64{4096} * 4096;

// Bytes an uncompressed BMP must hold for the picture its header claims, or 0 when the file
// is no such BMP. Qt reads a BMP whose pixels stop short as if they were all there, so
// a header that lies would otherwise cost its full size in memory and show as a picture.
qint64 claimedBmpBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(34);
    if (header.size() < 34 || !header.startsWith("BM"))
        return 0;
    const auto field = [&header](int at, int size) {
        qint64 value = 0;
        for (int k = size - 1; k >= 0; --k)
            value = (value << 8) | static_cast<unsigned char>(header[at + k]);
        return value;
    };
    const qint64 pixelsAt = field(10, 4);
    const qint64 width = field(18, 4);
    const qint64 height = qAbs(qint64(qint32(field(22, 4))));
    const qint64 bitsPerPixel = field(28, 2);
    const qint64 compression = field(30, 4);
    if (field(14, 4) < 40 || (compression != 0 && compression != 3))
        return 0; // old-style header or run-length coded: no fixed size to check
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return pixelsAt + rowBytes * height;
}

// True when a JPEG file ends with its end-of-image marker (cameras may pad after it). Qt
// decodes a cut-off JPEG without an error and fills the missing part with grey.
bool jpegIsComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 tail = qMin<qint64>(file.size(), 1024);
    if (!file.seek(file.size() - tail))
        return false;
    return file.read(tail).contains("\xFF\xD9");
}

} // namespace

QImage loadPicture(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "bmp" && format != "jpeg")
        return fail(QFileInfo::exists(path) ? QStringLiteral("is not a BMP or JPEG picture")
                                            : QStringLiteral("is missing"));
    const QSize size = reader.size();
    if (!size.isValid())
        return fail(QStringLiteral("is not a readable picture"));
    // The whole picture is decoded, whatever the format, so the pixel count bounds memory.
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
        qint64{size.width()} * size.height() > MaxPicturePixels)
        return fail(
            QStringLiteral("is too large (%1 × %2 pixels)").arg(size.width()).arg(size.height()));
    if (format == "bmp" && QFileInfo(path).size() < claimedBmpBytes(path))
        return fail(QStringLiteral("is cut short: it holds less than the %1 × %2 pixels its "
                                   "header claims")
                        .arg(size.width())
                        .arg(size.height()));
    if (format == "jpeg" && !jpegIsComplete(path))
        return fail(QStringLiteral("is cut short: the end of the picture is missing"));
    QImage picture = reader.read();
    if (picture.isNull())
        return fail(QStringLiteral("is not a readable picture (%1)").arg(reader.errorString()));
    return picture;
}

} // namespace Toolkit
