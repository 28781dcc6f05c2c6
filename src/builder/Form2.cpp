#include "Form2.h"

#include "BuilderLayout.h"
#include "GridBoard.h"
#include "Navigation.h"
#include "Shuffle.h"
#include "Toolkit.h"

Form2::Form2(QuizState &quiz, QWidget *parent)
    : BuilderWindow(BuilderLayout::beginner(), quiz, "xform2", parent)
{
    setObjectName(QStringLiteral("Form2"));
    Form_Load();
}

void Form2::Form_Load()
{
    m_quiz.CurrentIndex = 0;
    m_quiz.ItemCount = 0;
    board()->LayOutGrid();
    LoadNameList(QStringLiteral("alkanelist.txt"), LoadedList::Beginner);
    m_quiz.CurrentIndex = 1;
    showPrompt(QString::fromStdString(firstPrompt(m_quiz)));
    LoadAnswerFileList();
    // One order over the whole list just read; the shuffle reseeds from the clock.
    ShuffleOrder(m_quiz, Toolkit::random());
    chooseAnswerFile(m_quiz, 1);
}
