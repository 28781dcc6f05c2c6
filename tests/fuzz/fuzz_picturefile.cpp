// libFuzzer target for reading a picture from the program folder: the bytes become a file
// there, which is opened, read, told apart as BMP or JPEG and decoded as a grid cell's
// picture.
#include "PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "picture file: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    {
        QFile file(folder.filePath(QStringLiteral("carbon.bmp")));
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the file");
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    const QSize cell(20, 20);
    const Toolkit::LoadedPicture loaded =
        Toolkit::loadPicture(folder.path(), QStringLiteral("carbon.bmp"), cell);
    require(loaded.picture.isNull() != loaded.failure.isEmpty(),
            "a picture with a failure, or neither");
    if (!loaded.picture.isNull()) {
        require(loaded.picture.width() <= cell.width() && loaded.picture.height() <= cell.height(),
                "more than a cell kept");
        require(loaded.fullSize.width() >= loaded.picture.width() &&
                    loaded.fullSize.height() >= loaded.picture.height(),
                "the whole is smaller than the part kept");
    }
    // The file is read as it is on disk, the same as from the bytes themselves.
    const Toolkit::LoadedPicture fromBytes = Toolkit::decodePicture(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), cell);
    require(fromBytes.picture == loaded.picture && fromBytes.failure == loaded.failure,
            "reading the file differs from decoding its bytes");
    return 0;
}
