#include "Toolkit.h"

#include <QCoreApplication>
#include <QTest>

class TestFacilities : public QObject
{
    Q_OBJECT

private slots:
    void replacementsNestAndEnd();
    void onlyWebLinksReachTheOpener_data();
    void onlyWebLinksReachTheOpener();
};

void TestFacilities::replacementsNestAndEnd()
{
    const QString ownFolder = QCoreApplication::applicationDirPath();
    QStringList outer;
    QStringList inner;
    {
        const Toolkit::Replacement fixture(
            {.programFolder = QStringLiteral("/fixture"),
             .showMessage = [&](const QString &text) { outer << text; }});
        Toolkit::showMessage(QStringLiteral("one"));
        {
            // Replaces the messages only: the folder of the replacement around it stays.
            const Toolkit::Replacement recorded(
                {.showMessage = [&](const QString &text) { inner << text; }});
            Toolkit::showMessage(QStringLiteral("two"));
            QCOMPARE(Toolkit::programFolder(), QStringLiteral("/fixture"));
        }
        Toolkit::showMessage(QStringLiteral("three"));
        QCOMPARE(Toolkit::programFolder(), QStringLiteral("/fixture"));
    }
    QCOMPARE(outer, QStringList({"one", "three"}));
    QCOMPARE(inner, QStringList({"two"}));
    QCOMPARE(Toolkit::programFolder(), ownFolder);
}

void TestFacilities::onlyWebLinksReachTheOpener_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://tessaran.example.org/" << true;
    QTest::newRow("http") << "http://tessaran.example.org/a?b=c" << true;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("a program") << "/usr/bin/xterm" << false;
    QTest::newRow("not an address") << "http://exa mple.org/" << false;
}

void TestFacilities::onlyWebLinksReachTheOpener()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    QStringList links;
    const Toolkit::Replacement recorded({.openLink = [&](const QString &l) { links << l; }});
    Toolkit::shellOpen(link);
    QCOMPARE(links, opened ? QStringList{link} : QStringList());
}

QTEST_GUILESS_MAIN(TestFacilities)
#include "test_facilities.moc"
