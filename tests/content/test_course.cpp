#include "Course.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A course folder made for one test: layouts and the course file that names them.
class CourseFolder
{
public:
    void write(const QString &name, const QString &text) const
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    /// Writes one layout file per entry and a course file naming them in order.
    QString course(const QStringList &layouts) const
    {
        QString course = QStringLiteral("# a comment\n\n");
        for (int i = 0; i < layouts.size(); ++i) {
            const QString name = QStringLiteral("entry%1.txt").arg(i + 1);
            write(name, layouts[i]);
            course += name + u'\n';
        }
        write(QStringLiteral("course.txt"), course);
        return m_dir.filePath(QStringLiteral("course.txt"));
    }

private:
    QTemporaryDir m_dir;
};

QString layout(const QString &header, const QString &grid = QStringLiteral("H-H"))
{
    return header + QStringLiteral("\nsmiles: [H][H]\ngrid:\n") + grid + u'\n';
}

// A chain of oxygens between two hydrogens, `width` columns from end to end: a sound
// drawing of any odd width (bonded atoms lie two cells apart, so one molecule never spans
// an even number of cells).
QString spanning(int width)
{
    return QStringLiteral("H") + QStringLiteral("-O").repeated((width - 3) / 2) +
           QStringLiteral("-H");
}

// The same chain upright, `height` rows from top to bottom.
QString standing(int height)
{
    return QStringLiteral("H\n") + QStringLiteral("|\nO\n").repeated((height - 3) / 2) +
           QStringLiteral("|\nH");
}

} // namespace

class TestCourse : public QObject
{
    Q_OBJECT

private slots:
    void readsEntriesInCourseOrder();
    void rejectsWhatTheListsOrPicturesCannotCarry_data();
    void rejectsWhatTheListsOrPicturesCannotCarry();
    void layoutProblemsAreAllReported();
    void teacherCourseFillsBothWindowsByPicture();
};

// The entries here are placeholders (hydrogen under any name), so the check of each name
// against its drawing, which the tool's own table covers, is left out.

void TestCourse::readsEntriesInCourseOrder()
{
    CourseFolder folder;
    const QString beginner =
        folder.course({layout(QStringLiteral("name: b\npicture: b.jpg")),
                       layout(QStringLiteral("name: a, \"quoted\"\npicture: a-1_x.jpg"))});
    QStringList problems;
    const std::optional<Course> course =
        readCourse(beginner, CourseKind::Beginner, &problems, NameCheck::Skipped);
    QVERIFY2(course, qPrintable(problems.join(u'\n')));
    QCOMPARE(course->entries.size(), size_t(2));
    QCOMPARE(course->entries[0].name, QStringLiteral("b"));
    QCOMPARE(course->entries[1].name, QStringLiteral("a, \"quoted\""));
    QCOMPARE(pictureFileOf(CourseKind::Beginner, course->entries[1]), QStringLiteral("a-1_x.jpg"));

    const QString advanced = folder.course({layout(QStringLiteral("name: 1,2-dichloroethane"))});
    const std::optional<Course> organic =
        readCourse(advanced, CourseKind::Advanced, &problems, NameCheck::Skipped);
    QVERIFY2(organic, qPrintable(problems.join(u'\n')));
    QCOMPARE(pictureFileOf(CourseKind::Advanced, organic->entries[0]),
             QStringLiteral("1,2-dichloroethane.jpg"));
}

void TestCourse::rejectsWhatTheListsOrPicturesCannotCarry_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<QStringList>("layouts");
    QTest::addColumn<QString>("problem"); // empty: the course is sound

    const auto named = [](const QString &name) { return layout(QStringLiteral("name: ") + name); };
    const auto pictured = [](const QString &name, const QString &picture) {
        return layout(QStringLiteral("name: %1\npicture: %2").arg(name, picture));
    };
    QTest::newRow("advanced name with a question mark")
        << true << QStringList{named("why?")} << "'?' is not allowed in a file name";
    QTest::newRow("advanced name with a slash")
        << true << QStringList{named("a/b")} << "'/' is not allowed in a file name";
    QTest::newRow("advanced name ending in a dot")
        << true << QStringList{named("ethanol.")} << "may not end with a dot or a blank";
    QTest::newRow("advanced name a Windows device")
        << true << QStringList{named("Aux")} << "\"Aux\" is reserved on Windows";
    QTest::newRow("advanced entry with a picture")
        << true << QStringList{pictured("a", "a.jpg")} << "leave out \"picture:\"";
    QTest::newRow("advanced pictures equal but for case")
        << true << QStringList{named("Ethanol"), named("ethanol")}
        << "another entry already has the picture \"ethanol.jpg\"";
    QTest::newRow("name twice") << true << QStringList{named("a"), named("a")}
                                << "the course has this name twice";
    QTest::newRow("name beyond ASCII")
        << false << QStringList{pictured(QStringLiteral("\u00e9thane"), "ethane.jpg")}
        << "line 1: the name holds '\u00e9' (U+00E9) at its character 1; a name may hold only "
           "plain ASCII";
    QTest::newRow("name with a pasted dash")
        << true << QStringList{named(QStringLiteral("propan\u20132-ol"))}
        << "the name holds '\u2013' (U+2013, an en dash: type - instead) at its character 7";
    QTest::newRow("beginner entry without a picture")
        << false << QStringList{named("a")} << "\"picture:\" must be a file name";
    QTest::newRow("beginner picture with a comma")
        << false << QStringList{pictured("a", "a,b.jpg")} << "\"picture:\" must be a file name";
    QTest::newRow("beginner picture no JPEG")
        << false << QStringList{pictured("a", "a.bmp")} << "\"picture:\" must be a file name";

    // Pictures have a 10-pixel margin around 20 pixels a cell: 18 cells fill 380 pixels.
    const auto drawn = [](const QString &grid) {
        return layout(QStringLiteral("name: a\npicture: a.jpg"), grid);
    };
    QTest::newRow("17 cells wide fits") << false << QStringList{drawn(spanning(17))} << QString();
    QTest::newRow("19 cells wide does not")
        << false << QStringList{drawn(spanning(19))}
        << "the drawing is 19 columns wide and may be at most 18, as many as its answer picture "
           "shows: draw a long chain bent back on itself, as beginner/decane.txt does";
    QTest::newRow("19 rows fit the beginner box")
        << false << QStringList{drawn(standing(19))} << QString();
    const auto drawnAdvanced = [](const QString &grid) {
        return layout(QStringLiteral("name: a"), grid);
    };
    QTest::newRow("17 rows fit the advanced box")
        << true << QStringList{drawnAdvanced(standing(17))} << QString();
    QTest::newRow("19 rows do not")
        << true << QStringList{drawnAdvanced(standing(19))}
        << "the drawing is 19 rows high and may be at most 18 in the advanced course";
    // CHECK refuses a drawing of two molecules, so no answer may be one.
    QTest::newRow("two pieces") << true << QStringList{drawnAdvanced(QStringLiteral("H-H H-H"))}
                                << "the drawing is in 2 separate pieces; an entry is one molecule";
    QTest::newRow("three pieces") << false
                                  << QStringList{drawn(QStringLiteral("H-H\n\nH-H\n\n  H-H"))}
                                  << "the drawing is in 3 separate pieces";

    // Every name is a line of a list and, in the advanced course, a file name: checked
    // before anything is written.
    QTest::newRow("advanced name of 251 characters")
        << true << QStringList{named(QString(251, u'a'))} << QString();
    QTest::newRow("advanced name of 252 characters")
        << true << QStringList{named(QString(252, u'a'))}
        << "its picture's file name \"" + QString(252, u'a') +
               ".jpg\" would have 256 bytes, and a file name may have at most 255: shorten the "
               "name to at most 251 characters";
    QTest::newRow("beginner name longer than a list line")
        << false << QStringList{pictured(QString(256, u'b'), "b.jpg")}
        << "the name has 256 characters; a line of the names list holds at most 255";
    QTest::newRow("beginner picture longer than a file name")
        << false << QStringList{pictured("b", QString(252, u'b') + ".jpg")}
        << "would have 256 bytes, and a file name may have at most 255: shorten \"picture:\"";
}

void TestCourse::rejectsWhatTheListsOrPicturesCannotCarry()
{
    QFETCH(bool, advanced);
    QFETCH(QStringList, layouts);
    QFETCH(QString, problem);

    CourseFolder folder;
    QStringList problems;
    const std::optional<Course> course =
        readCourse(folder.course(layouts), advanced ? CourseKind::Advanced : CourseKind::Beginner,
                   &problems, NameCheck::Skipped);
    if (problem.isEmpty()) {
        QVERIFY2(course, qPrintable(problems.join(u'\n')));
        return;
    }
    QVERIFY(!course);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.front().contains(problem), qPrintable(problems.front()));
    QVERIFY2(problems.front().contains(QStringLiteral("entry%1.txt").arg(layouts.size())),
             qPrintable(problems.front()));
}

void TestCourse::layoutProblemsAreAllReported()
{
    CourseFolder folder;
    const QString course = folder.course({layout(QStringLiteral("name: a"), QStringLiteral("H-")),
                                          QStringLiteral("name: b\n"), layout("name: c")});
    folder.write(QStringLiteral("course.txt"),
                 QStringLiteral("entry1.txt\nentry2.txt\nmissing.txt\nentry3.txt\n"));
    QStringList problems;
    QVERIFY(!readCourse(course, CourseKind::Advanced, &problems, NameCheck::Skipped));
    QCOMPARE(problems.size(), 3);
    QVERIFY2(problems[0].contains(QStringLiteral("a (")) &&
                 problems[0].contains(QStringLiteral("row 1, column 2")),
             qPrintable(problems[0]));
    QVERIFY2(problems[1].contains(QStringLiteral("entry2.txt: there is no \"grid:\"")),
             qPrintable(problems[1]));
    QVERIFY2(problems[2].contains(QStringLiteral("missing.txt")), qPrintable(problems[2]));

    folder.write(QStringLiteral("course.txt"), QStringLiteral("entry 1.txt\n"));
    problems.clear();
    QVERIFY(!readCourse(course, CourseKind::Advanced, &problems, NameCheck::Skipped));
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems[0].contains(QStringLiteral("course.txt, line 1: a layout file name")),
             qPrintable(problems[0]));
}

void TestCourse::teacherCourseFillsBothWindowsByPicture()
{
    CourseFolder folder;
    const QString course = folder.course(
        {layout(QStringLiteral("name: ethanol")), layout(QStringLiteral("name: b\npicture: b.jpg")),
         layout(QStringLiteral("name: a")), layout(QStringLiteral("name: c\npicture: c-1.jpg"))});
    QStringList problems;
    const std::optional<TeacherCourse> read =
        readTeacherCourse(course, &problems, NameCheck::Skipped);
    QVERIFY2(read, qPrintable(problems.join(u'\n')));
    QCOMPARE(read->beginner.kind, CourseKind::Beginner);
    QCOMPARE(read->advanced.kind, CourseKind::Advanced);
    const auto namesOf = [](const Course &of) {
        QStringList names;
        for (const Layout &entry : of.entries)
            names << entry.name;
        return names;
    };
    QCOMPARE(namesOf(read->beginner), QStringList({"b", "c"}));
    QCOMPARE(namesOf(read->advanced), QStringList({"ethanol", "a"}));
    QCOMPARE(structureFileOf(CourseKind::Beginner, read->beginner.entries[1]),
             QStringLiteral("c-1.mol"));
    QCOMPARE(structureFileOf(CourseKind::Advanced, read->advanced.entries[0]),
             QStringLiteral("ethanol.mol"));

    // Both windows' pictures lie in the one folder, so a beginner picture may not take an
    // advanced entry's; a name may repeat, since each list holds it once.
    const QString clash = folder.course({layout(QStringLiteral("name: Ethanol")),
                                         layout(QStringLiteral("name: x\npicture: ethanol.jpg")),
                                         layout(QStringLiteral("name: Ethanol\npicture: e.jpg"))});
    problems.clear();
    QVERIFY(!readTeacherCourse(clash, &problems, NameCheck::Skipped));
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems[0].contains(QStringLiteral("entry2.txt")) &&
                 problems[0].contains(QStringLiteral("already has the picture \"ethanol.jpg\"")),
             qPrintable(problems[0]));
}

QTEST_APPLESS_MAIN(TestCourse)
#include "test_course.moc"
