#pragma once

#include "QuizState.h"
#include "SharedQuiz.h"

#include <QWidget>

#include <array>

class AnswerBox;
class GridBoard;
class PaletteTile;
class QAction;
class QLabel;
class QPushButton;
struct BuilderLayout;
struct ListProblem;
struct LoadResult;

/// What the beginner and the advanced builder window have in common: the palette, the
/// grid board, the prompt, the five buttons, the answer box and the one-item menu.
/// Each window adds its own load sequence. Both windows show the entry the shared quiz
/// is on: a load or a Next in either window changes the prompt in both.
class BuilderWindow : public QWidget
{
    Q_OBJECT

public:
    GridBoard *board() const { return Picture1; }
    AnswerBox *answerBox() const { return Picture3; }
    QLabel *prompt() const { return Label6; }
    PaletteTile *tile(int index) const { return Picture2.at(index); }
    /// The prompt as built, lines joined with CR LF.
    QString promptText() const { return m_promptText; }

    QLabel *Label5;
    std::array<QLabel *, 4> Label1;
    QLabel *Label4;
    std::array<QLabel *, 6> Label2;
    QLabel *Label3;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QAction *exitAction;

public slots:
    void SelectItem(int index);
    void PlaceItem(int index);
    void ClearAll();
    void ShowAnswer();
    void HideAnswer();
    void SequentialNext();
    void RandomNext();
    void Exit();

protected:
    BuilderWindow(const BuilderLayout &layout, SharedQuiz &shared, const char *menuName,
                  QWidget *parent);

    /// Tells the user what went wrong with the list files, then announces the load's
    /// first entry to every builder window.
    void showLoad(const LoadResult &result);

    SharedQuiz &m_shared;
    QuizState &m_quiz;

private slots:
    /// The shared entry changed: the prompt names it, and an answer on show, which
    /// belongs to the entry before, is hidden.
    void showSharedEntry(const QString &prompt);

private:
    static void reportListProblem(const ListProblem &problem);
    /// Shows a prompt (lines joined with CR LF) in Label6.
    void showPrompt(const QString &text);
    void createCaptions(const BuilderLayout &layout);
    void createPalette(const BuilderLayout &layout);
    void createButtons(const BuilderLayout &layout);

    std::array<PaletteTile *, 23> Picture2;
    GridBoard *Picture1;
    QLabel *Label6;
    AnswerBox *Picture3;
    QString m_promptText;
};
