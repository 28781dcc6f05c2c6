#include "AnswerOverlay.h"

#include "AnswerBox.h"
#include "GridBoard.h"
#include "PictureLoader.h"
#include "QuizValue.h"
#include "Toolkit.h"

#include <QDir>

namespace {

QString folderText()
{
    return QDir::toNativeSeparators(Toolkit::programFolder());
}

// Loads the answer picture, at most the box's size of it, or tells the user why there is
// none.
QImage loadAnswer(const QString &name, QSize box)
{
    if (name.isEmpty()) {
        Toolkit::showMessage(QStringLiteral("No answer picture is set for this entry, so there "
                                            "is nothing to show from the folder %1.")
                                 .arg(folderText()));
        return QImage();
    }
    FolderFile file(Toolkit::programFolder(), name);
    if (file.problem() == FolderFile::Problem::Outside) {
        Toolkit::showMessage(QStringLiteral("The answer picture \"%1\" is not shown: answer "
                                            "pictures are read only from the folder %2.")
                                 .arg(name, folderText()));
        return QImage();
    }
    const Toolkit::LoadedPicture loaded = Toolkit::readPicture(file, box);
    if (loaded.picture.isNull())
        Toolkit::showMessage(
            QStringLiteral("The answer picture \"%1\" in the folder %2 %3, so no answer is shown.")
                .arg(name, folderText(), loaded.failure));
    return loaded.picture;
}

} // namespace

void ShowAnswer(GridBoard &board, AnswerBox &box, const QuizValue &answerFile)
{
    board.SetCellBorders(GridBoard::BorderStyle::None);
    box.setVisible(true);
    // The answer shown before belongs to another entry: it goes before a message about
    // this one can appear in front of it.
    box.setPicture(QImage());
    box.setPicture(loadAnswer(QString::fromStdString(answerFile.toText()), box.size()));
}

void HideAnswer(GridBoard &board, AnswerBox &box)
{
    board.SetCellBorders(GridBoard::BorderStyle::Single);
    box.setVisible(false);
}
