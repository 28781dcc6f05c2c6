#include "Placement.h"

#include "GridBoard.h"
#include "ItemCodes.h"
#include "PictureLoader.h"
#include "QuizValue.h"
#include "Toolkit.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The order in which the codes are tried. At most one can match, so the order shows
// only in which code a reader finds first.
constexpr int PlacementOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                  12, 13, 16, 14, 15, 17, 18, 19, 20, 21, 22};

QSet<QString> &reportedBitmaps()
{
    static QSet<QString> paths;
    return paths;
}

// A missing item bitmap would otherwise fail silently at every click, so the first
// failure tells the user; later clicks on the same file stay quiet.
void reportOnce(const QString &path, const QString &why)
{
    if (reportedBitmaps().contains(path))
        return;
    reportedBitmaps().insert(path);
    const QFileInfo file(path);
    Toolkit::showMessage(
        QStringLiteral("The picture file \"%1\" in the folder %2 %3. Cells you place this "
                       "item in stay empty.")
            .arg(file.fileName(), QDir::toNativeSeparators(file.path()),
                 why.isEmpty() ? QStringLiteral("cannot be read") : why));
}

void placeCode(GridBoard &board, int code, int index)
{
    if (code == 0) {
        board.setCellPicture(index, QImage());
        return;
    }
    const QString path = Toolkit::programFolder() + ItemBitmapFile(code);
    QString why;
    const QImage picture = Toolkit::loadPicture(path, &why);
    board.setCellPicture(index, picture, code);
    if (picture.isNull())
        reportOnce(path, why);
}

} // namespace

void PlaceItem(GridBoard &board, const QuizValue &selectedItem, int index)
{
    for (int code : PlacementOrder)
        if (selectedItem == code)
            placeCode(board, code, index);
}

void forgetReportedBitmaps()
{
    reportedBitmaps().clear();
}
