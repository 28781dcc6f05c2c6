// The progress window over a record made for each test: its tables, sorting, charts, the
// export through the file chooser and the clearing with its question.
#include "ProgressDatabase.h"
#include "ProgressTableModel.h"
#include "frmProgress.h"

#include <QBarSet>
#include <QFile>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

CheckRecord check(const QString &course, const QString &entry, const QString &verdict,
                  const QDateTime &time)
{
    return {time, course, entry, QStringLiteral("/opt/tessaran"), verdict, 3, false};
}

QStringList column(QTableView *table, int column)
{
    QStringList cells;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        cells << table->model()->index(row, column).data().toString();
    return cells;
}

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablesOfEachCourse();
    void sortsByEachColumn_data();
    void sortsByEachColumn();
    void chartsOfDaysAndWrongEntries();
    void namesTabOnceItHasChecks();
    void exportsThroughTheChooser();
    void clearsOnlyWhenConfirmed();
    void noRecordYet();

private:
    void record(const QList<CheckRecord> &rows);
    std::unique_ptr<frmProgress> open();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QStringList m_messages;
    QStringList m_questions;
    bool m_answer = false;
    QString m_exportTo;
};

const QDateTime Day1(QDate(2026, 4, 1), QTime(10, 0), Qt::UTC);
const QDateTime Day2(QDate(2026, 4, 3), QTime(10, 0), Qt::UTC);

void TestProgressWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("progress.sqlite"));
    m_messages.clear();
    m_questions.clear();
    m_answer = false;
    m_exportTo.clear();
    record({
        check("beginner", "methane", "correct", Day1),
        check("beginner", "ethane", "loose_bond", Day1.addSecs(10)),
        check("beginner", "ethane", "pieces", Day1.addSecs(20)),
        check("beginner", "ethane", "correct", Day2),
        check("beginner", "propane", "wrong_atoms", Day2.addSecs(10)),
        check("advanced", "ethanol", "joined_differently", Day2.addSecs(20)),
    });
}

void TestProgressWindow::cleanup()
{
    QVERIFY(m_messages.isEmpty());
    m_dir.reset();
}

void TestProgressWindow::record(const QList<CheckRecord> &rows)
{
    ProgressDatabase database(m_path);
    QVERIFY(database.open().ok());
    for (const CheckRecord &row : rows)
        QVERIFY(database.append(row).ok());
}

std::unique_ptr<frmProgress> TestProgressWindow::open()
{
    ProgressWindowHost host;
    host.databasePath = m_path;
    host.showMessage = [this](const QString &text) { m_messages << text; };
    host.confirm = [this](const QString &text) {
        m_questions << text;
        return m_answer;
    };
    host.chooseExportFile = [this] { return m_exportTo; };
    auto window = std::make_unique<frmProgress>(host);
    window->show();
    return window;
}

void TestProgressWindow::tablesOfEachCourse()
{
    auto window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Progress"));
    QCOMPARE(window->courseTabs()->count(), 2);
    QCOMPARE(window->courseTabs()->tabText(0), QStringLiteral("Beginner"));
    QCOMPARE(window->courseTabs()->tabText(1), QStringLiteral("Advanced"));
    QTableView *beginner = window->table(QStringLiteral("beginner"));
    QVERIFY(beginner);
    QCOMPARE(column(beginner, ProgressTableModel::Entry),
             QStringList({"ethane", "methane", "propane"}));
    QCOMPARE(column(beginner, ProgressTableModel::Attempts), QStringList({"3", "1", "1"}));
    QCOMPARE(column(beginner, ProgressTableModel::FirstCorrect), QStringList({"no", "yes", "no"}));
    QCOMPARE(column(beginner, ProgressTableModel::LastResult),
             QStringList({"correct", "correct", "wrong atoms"}));
    const QString day1 = QLocale().toString(Day1.toLocalTime().date(), QLocale::ShortFormat);
    const QString day2 = QLocale().toString(Day2.toLocalTime().date(), QLocale::ShortFormat);
    QCOMPARE(column(beginner, ProgressTableModel::LastDate), QStringList({day2, day1, day2}));
    QCOMPARE(column(window->table(QStringLiteral("advanced")), ProgressTableModel::Entry),
             QStringList({"ethanol"}));
}

void TestProgressWindow::sortsByEachColumn_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("entry, descending") << int(ProgressTableModel::Entry) << int(Qt::DescendingOrder)
                                       << QStringList({"propane", "methane", "ethane"});
    QTest::newRow("attempts, descending")
        << int(ProgressTableModel::Attempts) << int(Qt::DescendingOrder)
        << QStringList({"ethane", "methane", "propane"});
    QTest::newRow("correct at first attempt, descending")
        << int(ProgressTableModel::FirstCorrect) << int(Qt::DescendingOrder)
        << QStringList({"methane", "ethane", "propane"});
    QTest::newRow("last result, descending")
        << int(ProgressTableModel::LastResult) << int(Qt::DescendingOrder)
        << QStringList({"propane", "ethane", "methane"});
    QTest::newRow("last date, ascending")
        << int(ProgressTableModel::LastDate) << int(Qt::AscendingOrder)
        << QStringList({"methane", "ethane", "propane"});
}

void TestProgressWindow::sortsByEachColumn()
{
    QFETCH(int, sortColumn);
    QFETCH(int, order);
    QFETCH(QStringList, entries);
    auto window = open();
    QTableView *beginner = window->table(QStringLiteral("beginner"));
    beginner->sortByColumn(sortColumn, Qt::SortOrder(order));
    QCOMPARE(column(beginner, ProgressTableModel::Entry), entries);
}

void TestProgressWindow::chartsOfDaysAndWrongEntries()
{
    auto window = open();
    // Day 1: methane right at once, ethane not; day 3: ethane right at once, propane and
    // ethanol not.
    QLineSeries *days = window->dailySeries();
    QCOMPARE(days->count(), 2);
    QCOMPARE(qint64(days->at(0).x()), Day1.date().startOfDay(Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(days->at(0).y(), 50.0);
    QCOMPARE(qint64(days->at(1).x()), Day2.date().startOfDay(Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(days->at(1).y(), 100.0 / 3.0);
    QBarSet *wrong = window->wrongSet();
    QCOMPARE(wrong->count(), 3);
    QCOMPARE(wrong->at(0), 2.0); // ethane
    QCOMPARE(wrong->at(1), 1.0);
    QCOMPARE(wrong->at(2), 1.0);
}

void TestProgressWindow::namesTabOnceItHasChecks()
{
    auto window = open();
    QVERIFY(!window->table(QStringLiteral("names")));
    record({check("names", "2-methylpropane", "correct", Day2)});
    window->refresh();
    QCOMPARE(window->courseTabs()->count(), 3);
    QCOMPARE(window->courseTabs()->tabText(2), QStringLiteral("Names"));
    QCOMPARE(column(window->table(QStringLiteral("names")), ProgressTableModel::Entry),
             QStringList({"2-methylpropane"}));
}

void TestProgressWindow::exportsThroughTheChooser()
{
    auto window = open();
    // No file chosen: nothing written.
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.csv")}), QStringList());
    m_exportTo = m_dir->filePath(QStringLiteral("class.csv"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    QFile written(m_exportTo);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.size(), 8); // the header, six rows and the empty text after the last line end
    QCOMPARE(lines.at(0), QByteArray("time,course,entry,folder,verdict,seconds,answer_shown\r"));
    QCOMPARE(
        lines.at(2),
        QByteArray("2026-04-01T10:00:10.000Z,beginner,ethane,/opt/tessaran,loose_bond,3,no\r"));
    // A file that cannot be written is named in the one message.
    m_exportTo = m_dir->filePath(QStringLiteral("missing/class.csv"));
    QTest::mouseClick(window->cmdExport, Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.takeFirst().contains(QStringLiteral("missing/class.csv")));
}

void TestProgressWindow::clearsOnlyWhenConfirmed()
{
    auto window = open();
    m_answer = false;
    QTest::mouseClick(window->cmdClear, Qt::LeftButton);
    QCOMPARE(m_questions, QStringList({"Clear your progress? The 6 checks recorded will go."}));
    QCOMPARE(window->table(QStringLiteral("beginner"))->model()->rowCount(), 3);
    m_answer = true;
    QTest::mouseClick(window->cmdClear, Qt::LeftButton);
    QCOMPARE(m_questions.size(), 2);
    QCOMPARE(window->table(QStringLiteral("beginner"))->model()->rowCount(), 0);
    QCOMPARE(window->dailySeries()->count(), 0);
    QCOMPARE(window->wrongSet()->count(), 0);
    ProgressDatabase database(m_path);
    QVERIFY(database.open().ok());
    QCOMPARE(database.rowCount(), 0);
}

void TestProgressWindow::noRecordYet()
{
    QFile::remove(m_path);
    auto window = open();
    QCOMPARE(window->table(QStringLiteral("beginner"))->model()->rowCount(), 0);
    m_answer = true;
    QTest::mouseClick(window->cmdClear, Qt::LeftButton);
    QCOMPARE(m_questions, QStringList({"Clear your progress? The 0 checks recorded will go."}));
    // Looking never makes the file.
    QVERIFY(!QFile::exists(m_path));
}

QTEST_MAIN(TestProgressWindow)
#include "test_progresswindow.moc"
