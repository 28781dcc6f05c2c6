#include "AnswerBox.h"
#include "BuilderWindow.h"
#include "Form1.h"
#include "Form2.h"
#include "GridBoard.h"
#include "PaletteTile.h"
#include "QuizState.h"
#include "TestSupport.h"
#include "Twips.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QRect twips(int left, int top, int width, int height)
{
    return Twips::rect(left, top, width, height);
}

std::unique_ptr<BuilderWindow> makeWindow(const QString &which, QuizState &quiz)
{
    if (which == u"Form2")
        return std::make_unique<Form2>(quiz);
    return std::make_unique<Form1>(quiz);
}

} // namespace

class TestBuilderWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionsAndPlaces_data();
    void captionsAndPlaces();
    void loadShowsFirstEntryAndHiddenAnswer();
    void bothWindowsShareOneState();
    void selectionSurvivesReopening();
    void listProblemsAreReported_data();
    void listProblemsAreReported();
    void firstShowAnswerShowsEntryOne();

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
};

void TestBuilderWindows::init()
{
    m_folder = std::make_unique<ProgramFolderFixture>();
    m_folder->write(QStringLiteral("alkanelist.txt"), "methane\r\nethane\r\npropane\r\n");
    m_folder->write(QStringLiteral("AlkanePic.txt"),
                    "methane.jpg\r\nethane.jpg\r\npropane.jpg\r\n");
    m_folder->write(QStringLiteral("organicnames2.txt"), "ethanol\r\nmethanal\r\n");
}

void TestBuilderWindows::cleanup()
{
    m_folder.reset();
}

void TestBuilderWindows::captionsAndPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("showAnswer");
    QTest::addColumn<QRect>("label5");
    QTest::addColumn<QRect>("command3");
    QTest::addColumn<QRect>("label6");
    QTest::addColumn<QRect>("picture3");
    QTest::addColumn<QRect>("carbonTile");
    QTest::addColumn<QRect>("fallingTripleTile");

    QTest::newRow("beginner") << "Form2"
                              << "Tessaran"
                              << "TESSARAN"
                              << "SHOW ANSWER" << twips(4080, 0, 5295, 495)
                              << twips(11400, 2280, 1455, 615) << twips(3000, 3000, 2535, 885)
                              << twips(8040, 3120, 5775, 6255) << twips(2880, 960, 300, 300)
                              << twips(14040, 1680, 300, 300);
    QTest::newRow("advanced") << "Form1"
                              << "Advanced Models"
                              << "ADVANCED TESSARAN"
                              << "SHOW ANSWER   " << twips(3960, 0, 5295, 495)
                              << twips(10800, 2280, 1455, 615) << twips(2880, 3000, 2535, 885)
                              << twips(7920, 4080, 5775, 5775) << twips(2760, 960, 300, 300)
                              << twips(13920, 1680, 300, 300);
}

void TestBuilderWindows::captionsAndPlaces()
{
    QFETCH(QString, window);
    QuizState quiz;
    auto form = makeWindow(window, quiz);

    QTEST(form->windowTitle(), "caption");
    QTEST(form->Label5->text(), "heading");
    QTEST(form->Command2->text(), "showAnswer");
    QCOMPARE(form->Command6->text(), QStringLiteral("Sequential Next"));
    QCOMPARE(form->Command7->text(), QStringLiteral("Random Next"));
    QCOMPARE(form->Command1->text(), QStringLiteral(" CLEAR ALL"));
    QCOMPARE(form->Command3->text(), QStringLiteral("HIDE ANSWER"));
    QCOMPARE(form->exitAction->text(), QStringLiteral("Exit"));
    QCOMPARE(form->actions(), QList<QAction *>{form->exitAction});

    const QStringList captions = {
        form->Label1[0]->text(), form->Label1[1]->text(), form->Label1[2]->text(),
        form->Label1[3]->text(), form->Label4->text(),    form->Label2[0]->text(),
        form->Label2[1]->text(), form->Label2[2]->text(), form->Label2[3]->text(),
        form->Label2[4]->text(), form->Label2[5]->text(), form->Label3->text()};
    QCOMPARE(captions,
             QStringList({"Chlorine", "Hydrogen", "Carbon", "Oxygen", "Delete Item", "Nitrogen",
                          "Sulfur", "Atom 1", "Atom 2", "Atom 3", "Atom 4", "Bonds"}));

    QTEST(form->Label5->geometry(), "label5");
    QTEST(form->Command3->geometry(), "command3");
    QTEST(form->prompt()->geometry(), "label6");
    QTEST(form->answerBox()->geometry(), "picture3");
    QTEST(form->tile(0)->geometry(), "carbonTile");
    QTEST(form->tile(16)->geometry(), "fallingTripleTile");
    // The grid starts at left 1000, top 4000 twips in both windows.
    QCOMPARE(form->board()->pos(), Twips::point(1000, 4000));
}

void TestBuilderWindows::loadShowsFirstEntryAndHiddenAnswer()
{
    QuizState quiz;
    Form2 beginner(quiz);
    QCOMPARE(beginner.promptText(), QStringLiteral("No. 1\r\nmethane"));
    QCOMPARE(beginner.prompt()->text(), QStringLiteral("No. 1\nmethane"));
    QVERIFY(beginner.answerBox()->isHidden());
    QCOMPARE(quiz.CurrentIndex.toNumber(), 1);
    QCOMPARE(quiz.ItemCount.toNumber(), 3);
    QCOMPARE(quiz.AnswerFile.toText(), "methane.jpg");

    Form1 advanced(quiz);
    QCOMPARE(advanced.promptText(), QStringLiteral("No. 1\r\nethanol"));
    QCOMPARE(quiz.AnswerFile.toText(), "ethanol.jpg");
    QVERIFY(m_folder->messages().isEmpty());
}

void TestBuilderWindows::bothWindowsShareOneState()
{
    QuizState quiz;
    Form2 beginner(quiz);
    beginner.Command6->click();
    Form1 advanced(quiz);
    // The advanced list is loaded last: the beginner window steps through it, and its
    // answer file follows the advanced rule.
    beginner.Command6->click();
    QCOMPARE(beginner.promptText(), QStringLiteral("No.  2\r\nmethanal"));
    QCOMPARE(quiz.AnswerFile.toText(), "methanal.jpg");
    advanced.Command6->click();
    QCOMPARE(advanced.promptText(), QStringLiteral("No.  1\r\nethanol"));
}

void TestBuilderWindows::selectionSurvivesReopening()
{
    QuizState quiz;
    {
        Form2 beginner(quiz);
        QTest::mouseClick(beginner.tile(14), Qt::LeftButton);
        QCOMPARE(quiz.SelectedItem.toText(), "16");
    }
    Form1 advanced(quiz);
    QCOMPARE(quiz.SelectedItem.toText(), "16");
}

void TestBuilderWindows::listProblemsAreReported_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: the file is removed
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QByteArray long501;
    for (int i = 1; i <= 501; ++i)
        long501 += "name " + QByteArray::number(i) + "\r\n";
    QTest::newRow("beginner list missing") << "alkanelist.txt" << QByteArray() << "missing" << 0;
    QTest::newRow("advanced list missing") << "organicnames2.txt" << QByteArray() << "missing" << 0;
    QTest::newRow("501 names") << "alkanelist.txt" << long501 << "1 more lines were ignored" << 500;
}

void TestBuilderWindows::listProblemsAreReported()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(int, count);
    if (bytes.isEmpty())
        QVERIFY(QFile::remove(m_folder->path() + u'/' + file));
    else
        m_folder->write(file, bytes);

    QuizState quiz;
    std::unique_ptr<BuilderWindow> window =
        makeWindow(file == u"organicnames2.txt" ? "Form1" : "Form2", quiz);
    const QStringList messages = m_folder->takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(u'"' + file + u'"'), qPrintable(messages.first()));
    QVERIFY2(messages.first().contains(m_folder->path()), qPrintable(messages.first()));
    QVERIFY2(messages.first().contains(expected), qPrintable(messages.first()));
    QCOMPARE(quiz.ItemCount.toNumber(), count);
    // The window still works: the Next commands run and name no entry outside the list.
    window->Command6->click();
    window->Command7->click();
    if (count == 0)
        QCOMPARE(window->promptText(), QStringLiteral("No.  1\r\n"));
}

void TestBuilderWindows::firstShowAnswerShowsEntryOne()
{
    QImage methane(30, 20, QImage::Format_RGB32);
    methane.fill(Qt::red);
    QVERIFY(methane.save(m_folder->path() + QStringLiteral("/methane.jpg"), "JPEG"));
    QuizState quiz;
    Form2 beginner(quiz);
    beginner.Command2->click();
    QVERIFY(!beginner.answerBox()->isHidden());
    QCOMPARE(beginner.answerBox()->picture().size(), QSize(30, 20));
    QCOMPARE(beginner.board()->cellBorder(0), GridBoard::BorderStyle::None);
    QVERIFY(m_folder->messages().isEmpty());

    // The next entry's picture is missing: the box shows nothing rather than methane.
    beginner.Command6->click();
    beginner.Command2->click();
    QVERIFY(beginner.answerBox()->picture().isNull());
    QCOMPARE(m_folder->takeMessages().size(), 1);
}

QTEST_MAIN(TestBuilderWindows)
#include "test_builderwindows.moc"
