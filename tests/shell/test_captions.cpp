#include "MDIForm1.h"
#include "TestSupport.h"
#include "Toolkit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

QString describe(const QWidget *control, const QRect &room, const QSize &needed,
                 const QWidget *window)
{
    return QStringLiteral("%1 \"%2\" in %3: needs %4 × %5 at %6 %7 pt, has %8 × %9")
        .arg(control->objectName(),
             control->property("text").toString().replace(u'\n', QStringLiteral("\\n")),
             window->objectName())
        .arg(needed.width())
        .arg(needed.height())
        .arg(QFontInfo(control->font()).family())
        .arg(control->font().pointSizeF())
        .arg(room.width())
        .arg(room.height());
}

// Every label and push button inside `window` whose caption is cut, with what it needs.
QStringList cutCaptions(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QSize needed = label->fontMetrics().boundingRect(room, flags, label->text()).size();
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << describe(label, room, needed, window);
    }
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << describe(button, room, needed, window);
    }
    return cut;
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyCaptionFitsWhole_data();
    void everyCaptionFitsWhole();
    void messageBoxLooksLikeTheDesign();

private:
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<MDIForm1> m_main;
};

void TestCaptions::init()
{
    m_folder = std::make_unique<ProgramFolderFixture>();
    m_folder->write(QStringLiteral("alkanelist.txt"), "2,2-dimethylpropane\r\nmethane\r\n");
    m_folder->write(QStringLiteral("AlkanePic.txt"), "a.jpg\r\nb.jpg\r\n");
    m_folder->write(QStringLiteral("organicnames2.txt"), "2-methylpropan-2-ol\r\n");
    m_main = std::make_unique<MDIForm1>();
    m_main->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestCaptions::cleanup()
{
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_folder.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCaptions::everyCaptionFitsWhole_data()
{
    QTest::addColumn<QString>("command"); // empty: the window open at start-up
    QTest::addColumn<bool>("messageBox");

    QTest::newRow("welcome screen") << QString() << false;
    QTest::newRow("beginner window") << "xstart" << false;
    QTest::newRow("advanced window") << "xadvanced" << false;
    QTest::newRow("help window") << "mnuHelp1" << false;
    QTest::newRow("About dialog") << "mnuAbout" << false;
    QTest::newRow("message box") << QString() << true;
}

void TestCaptions::everyCaptionFitsWhole()
{
    QFETCH(QString, command);
    QFETCH(bool, messageBox);

    if (messageBox) {
        // The longest message a teacher's list can cause, about a folder with a long path.
        const auto box = Toolkit::messageBox(
            QStringLiteral("The list file \"organicnames2.txt\" in the folder "
                           "/home/teacher/Documents/Chemistry/Year 11/Tessaran:\nIt holds more "
                           "than 500 names: the first 500 are used and 12 more lines were "
                           "ignored.\n3 lines longer than 200 characters were cut; the first "
                           "is line 17."),
            m_main.get());
        box->setObjectName(QStringLiteral("message box"));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QStringList cut = cutCaptions(box.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        return;
    }
    if (!command.isEmpty())
        m_main->findChild<QAction *>(command)->trigger();
    QMdiSubWindow *window = m_main->workspace()->activeSubWindow();
    QVERIFY(window);
    // Restored to its designed size first: a caption must not depend on a maximised frame.
    window->showNormal();
    const QStringList cut = cutCaptions(window->widget());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestCaptions::messageBoxLooksLikeTheDesign()
{
    Toolkit::setTitle(QStringLiteral("Tessaran"));
    const auto box = Toolkit::messageBox(QStringLiteral("Some text"), m_main.get());
    QCOMPARE(box->windowTitle(), QStringLiteral("Tessaran"));
    QCOMPARE(box->text(), QStringLiteral("Some text"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    QVERIFY(box->buttons().first()->icon().isNull());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

QTEST_MAIN(TestCaptions)
#include "test_captions.moc"
