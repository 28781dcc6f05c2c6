#include "Form1.h"

#include "BuilderLayout.h"
#include "GridBoard.h"
#include "Navigation.h"
#include "Shuffle.h"
#include "Toolkit.h"
#include "Twips.h"

Form1::Form1(QuizState &quiz, QWidget *parent)
    : BuilderWindow(BuilderLayout::advanced(), quiz, "xform1", parent)
{
    setObjectName(QStringLiteral("Form1"));
    resize(clientSize());
    Form_Load();
}

QSize Form1::clientSize()
{
    // Right of the last bond tile and below the grid, with a margin.
    return Twips::size(15000, 10400);
}

void Form1::Form_Load()
{
    m_quiz.CurrentIndex = 0;
    m_quiz.ItemCount = 0;
    board()->LayOutGrid();
    LoadNameList(QStringLiteral("organicnames2.txt"), LoadedList::Advanced);
    m_quiz.CurrentIndex = 1;
    showPrompt(QString::fromStdString(firstPrompt(m_quiz)));
    chooseAnswerFile(m_quiz, 1);
    ShuffleOrder(m_quiz, Toolkit::random());
}
