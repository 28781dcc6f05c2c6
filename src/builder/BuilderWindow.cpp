#include "BuilderWindow.h"

#include "AnswerBox.h"
#include "AnswerOverlay.h"
#include "BuilderLayout.h"
#include "CaptionFit.h"
#include "ChildWindow.h"
#include "GridBoard.h"
#include "ItemCodes.h"
#include "LineBreaks.h"
#include "ListText.h"
#include "LoadSequence.h"
#include "PaletteTile.h"
#include "Placement.h"
#include "ProgramFolder.h"
#include "QuizState.h"
#include "Toolkit.h"
#include "Twips.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

QFont msSansSerif(qreal points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

QLabel *caption(const QString &text, const QRect &twips, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(name));
    // Captions stand at the top of their box, whatever its height.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(Twips::rect(twips));
    return label;
}

} // namespace

BuilderWindow::BuilderWindow(const BuilderLayout &layout, SharedQuiz &shared, const char *menuName,
                             QWidget *parent)
    : QWidget(parent), m_shared(shared), m_quiz(shared.state)
{
    setWindowTitle(layout.caption);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setFont(msSansSerif(8.25));

    exitAction = new QAction(QStringLiteral("Exit"), this);
    exitAction->setObjectName(QString::fromLatin1(menuName));
    connect(exitAction, &QAction::triggered, this, &BuilderWindow::Exit);
    addAction(exitAction);

    createCaptions(layout);
    createPalette(layout);
    createButtons(layout);

    Label6 = new QLabel(QStringLiteral("Label6"), this);
    // The prompt shows names from a list file, which must never be read as markup.
    Label6->setTextFormat(Qt::PlainText);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label6->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label6->setAutoFillBackground(true);
    Label6->setBackgroundRole(QPalette::Base);
    Label6->setForegroundRole(QPalette::WindowText);
    Label6->setFont(msSansSerif(9.75));
    Label6->setGeometry(Twips::rect(layout.Label6));

    Picture1 = new GridBoard(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->move(Twips::point(GridBoard::LeftTwips, GridBoard::TopTwips));
    connect(Picture1, &GridBoard::cellClicked, this, &BuilderWindow::PlaceItem);

    Picture3 = new AnswerBox(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(Twips::rect(layout.Picture3));
    Picture3->setBackground(layout.answerBackground.isValid() ? layout.answerBackground
                                                              : palette().color(QPalette::Base));
    Picture3->hide();

    CaptionFit::fitAll(this);
    CaptionFit::fitTogether({Command6, Command7});
    connect(&m_shared, &SharedQuiz::entryChanged, this, &BuilderWindow::showSharedEntry);
}

void BuilderWindow::createCaptions(const BuilderLayout &layout)
{
    Label5 = caption(layout.heading, layout.Label5, this, "Label5");
    Label5->setFont(msSansSerif(13.5));
    static const char *const label1Texts[] = {"Chlorine", "Hydrogen", "Carbon", "Oxygen"};
    static const char *const label1Names[] = {"Label1(0)", "Label1(1)", "Label1(2)", "Label1(3)"};
    for (int i = 0; i < 4; ++i)
        Label1[i] =
            caption(QString::fromLatin1(label1Texts[i]), layout.Label1[i], this, label1Names[i]);
    Label4 = caption(QStringLiteral("Delete Item"), layout.Label4, this, "Label4");
    static const char *const label2Texts[] = {"Nitrogen", "Sulfur", "Atom 1",
                                              "Atom 2",   "Atom 3", "Atom 4"};
    static const char *const label2Names[] = {"Label2(0)", "Label2(1)", "Label2(2)",
                                              "Label2(3)", "Label2(4)", "Label2(5)"};
    for (int i = 0; i < 6; ++i)
        Label2[i] =
            caption(QString::fromLatin1(label2Texts[i]), layout.Label2[i], this, label2Names[i]);
    Label3 = caption(QStringLiteral("Bonds"), layout.Label3, this, "Label3");
}

void BuilderWindow::createPalette(const BuilderLayout &layout)
{
    for (int index = 0; index < 23; ++index) {
        auto *tile = new PaletteTile(index, this);
        tile->move(Twips::rect(layout.Picture2[index]).topLeft());
        connect(tile, &PaletteTile::clicked, this, &BuilderWindow::SelectItem);
        Picture2[index] = tile;
    }
}

void BuilderWindow::createButtons(const BuilderLayout &layout)
{
    auto button = [this](const QString &text, const QRect &twips, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Twips::rect(twips));
        b->setAutoDefault(false);
        return b;
    };
    Command6 = button(QStringLiteral("Sequential Next"), layout.Command6, "Command6");
    Command6->setFont(msSansSerif(9.75));
    Command7 = button(QStringLiteral("Random Next"), layout.Command7, "Command7");
    Command7->setFont(msSansSerif(9.75));
    Command1 = button(QStringLiteral(" CLEAR ALL"), layout.Command1, "Command1");
    Command2 = button(layout.showAnswerCaption, layout.Command2, "Command2");
    Command3 = button(QStringLiteral("HIDE ANSWER"), layout.Command3, "Command3");

    connect(Command6, &QPushButton::clicked, this, &BuilderWindow::SequentialNext);
    connect(Command7, &QPushButton::clicked, this, &BuilderWindow::RandomNext);
    connect(Command1, &QPushButton::clicked, this, &BuilderWindow::ClearAll);
    connect(Command2, &QPushButton::clicked, this, &BuilderWindow::ShowAnswer);
    connect(Command3, &QPushButton::clicked, this, &BuilderWindow::HideAnswer);
}

void BuilderWindow::showPrompt(const QString &text)
{
    m_promptText = text;
    // A label breaks lines at LF; the prompt's lines are joined with CR LF.
    Label6->setText(labelLines(text));
    Label6->setAccessibleName(Label6->text());
    CaptionFit::fit(Label6);
}

void BuilderWindow::showSharedEntry(const QString &prompt)
{
    showPrompt(prompt);
    if (!Picture3->isHidden())
        HideAnswer();
}

void BuilderWindow::SelectItem(int index)
{
    m_quiz.SelectedItem = Picture2.at(index)->Tag().toStdString();
}

void BuilderWindow::PlaceItem(int index)
{
    ::PlaceItem(*Picture1, m_quiz.SelectedItem, index);
}

void BuilderWindow::ClearAll()
{
    Picture1->ClearAll();
}

void BuilderWindow::ShowAnswer()
{
    ::ShowAnswer(*Picture1, *Picture3, m_quiz.AnswerFile);
}

void BuilderWindow::HideAnswer()
{
    ::HideAnswer(*Picture1, *Picture3);
}

void BuilderWindow::SequentialNext()
{
    m_shared.sequentialNext();
}

void BuilderWindow::RandomNext()
{
    m_shared.randomNext();
}

void BuilderWindow::Exit()
{
    closeOwnWindow(this);
}

void BuilderWindow::showLoad(const LoadResult &result)
{
    for (const ListProblem &problem : result.problems)
        reportListProblem(problem);
    m_shared.listLoaded(QString::fromStdString(result.prompt));
}

void BuilderWindow::reportListProblem(const ListProblem &problem)
{
    using Status = ListFile::Status;
    const QString fileName = QString::fromStdString(problem.fileName);
    const QString folder = Toolkit::programFolder();
    QString unreadable;
    switch (problem.status) {
    case Status::Ok:
        break;
    case Status::Missing:
        unreadable = tr("The list file \"%1\" is missing from the folder %2.");
        break;
    case Status::NotAFile:
        unreadable = tr("\"%1\" in the folder %2 is not a list file.");
        break;
    case Status::Outside:
        unreadable = tr("The list file \"%1\" in the folder %2 leads out of the folder, and list "
                        "files are read only from inside it.");
        break;
    case Status::Unreadable:
        unreadable = tr("The list file \"%1\" in the folder %2 cannot be read.");
        break;
    }
    if (!unreadable.isEmpty()) {
        Toolkit::showMessage(unreadable.arg(fileName, folder) + u'\n' +
                             tr("The window opens without what it should have read from it."));
        return;
    }

    QStringList lines;
    if (problem.truncated)
        lines << tr("The file is larger than %1 KB: only its first %2 names were read.")
                     .arg(ProgramFolder::ListByteBudget / 1024)
                     .arg(problem.namesRead);
    else if (problem.ignoredLines > 0)
        lines << tr("It holds more than %1 names: the first %1 are used and %2 more "
                    "lines were ignored.")
                     .arg(QuizState::MaxEntries)
                     .arg(problem.ignoredLines);
    if (problem.cutLineCount > 0)
        lines << tr("%n line(s) longer than %1 bytes were cut; the first is line %2.", nullptr,
                    int(problem.cutLineCount))
                     .arg(MaxNameBytes)
                     .arg(problem.firstCutLine);
    Toolkit::showMessage(tr("The list file \"%1\" in the folder %2:\n").arg(fileName, folder) +
                         lines.join(u'\n'));
}
