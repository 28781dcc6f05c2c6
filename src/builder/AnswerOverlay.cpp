#include "AnswerOverlay.h"

#include "AnswerBox.h"
#include "GridBoard.h"
#include "PictureLoader.h"
#include "ProgramFolder.h"
#include "QuizValue.h"
#include "Toolkit.h"

#include <QDir>

namespace {

QString folderText()
{
    return QDir::toNativeSeparators(Toolkit::programFolder());
}

// Loads the answer picture, or tells the user why there is none.
QImage loadAnswer(const QString &name)
{
    if (name.isEmpty()) {
        Toolkit::showMessage(QStringLiteral("No answer picture is set for this entry, so there "
                                            "is nothing to show from the folder %1.")
                                 .arg(folderText()));
        return QImage();
    }
    const ProgramFolder::Resolved file = ProgramFolder::resolve(name);
    if (file.refused) {
        Toolkit::showMessage(QStringLiteral("The answer picture \"%1\" is not shown: answer "
                                            "pictures are read only from the folder %2.")
                                 .arg(name, folderText()));
        return QImage();
    }
    QString why;
    QImage picture = Toolkit::loadPicture(file.path, &why);
    if (picture.isNull())
        Toolkit::showMessage(
            QStringLiteral("The answer picture \"%1\" in the folder %2 %3, so no answer is shown.")
                .arg(name, folderText(), why.isEmpty() ? QStringLiteral("cannot be read") : why));
    return picture;
}

} // namespace

void ShowAnswer(GridBoard &board, AnswerBox &box, const QuizValue &answerFile)
{
    board.SetCellBorders(GridBoard::BorderStyle::None);
    box.setVisible(true);
    // A failed load clears the box too: the answer shown before belongs to another entry.
    box.setPicture(loadAnswer(QString::fromStdString(answerFile.toText())));
}

void HideAnswer(GridBoard &board, AnswerBox &box)
{
    board.SetCellBorders(GridBoard::BorderStyle::Single);
    box.setVisible(false);
}
