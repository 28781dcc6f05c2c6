#include "FakeRegistry.h"
#include "SystemInfoLauncher.h"
#include "Toolkit.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString PathKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString FolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString Message = QStringLiteral("System Information Is Unavailable At This Time");

QByteArray withNul(const QString &text)
{
    QByteArray data = text.toLatin1();
    data.append('\0');
    return data;
}

StoredValue viewerPath(const QString &path)
{
    return {PathKey, QStringLiteral("PATH"), Registry::TextType, withNul(path)};
}

StoredValue viewerFolder(const QString &folder)
{
    return {FolderKey, QStringLiteral("MSINFO"), Registry::TextType, withNul(folder)};
}

StoredValue typed(StoredValue value, quint32 type, const QByteArray &data)
{
    value.type = type;
    value.data = data;
    return value;
}

const QStringList TryOne = {PathKey};
const QStringList BothTries = {PathKey, FolderKey};

} // namespace

class TestSysInfo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void launcher_data();
    void launcher();
    void keyValue_data();
    void keyValue();
};

void TestSysInfo::cleanup()
{
    Registry::setInstance(nullptr);
}

void TestSysInfo::launcher_data()
{
    QTest::addColumn<QList<StoredValue>>("values");
    QTest::addColumn<QStringList>("existingFiles");
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QString>("startedPath"); // what was handed to the program start, if anything
    QTest::addColumn<bool>("messageShown");
    QTest::addColumn<QStringList>("keysAsked");

    const QString viewer =
        QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe");
    const QString tools = QStringLiteral("C:\\Tools");
    const QString toolsViewer = QStringLiteral("C:\\Tools\\MSINFO32.EXE");
    const QString longPath = QStringLiteral("C:\\") + QString(1020, u'v'); // 1024 bytes with NUL

    QTest::newRow("try 1 found and started, blanks and all")
        << QList{viewerPath(viewer), viewerFolder(tools)} << QStringList{viewer, toolsViewer}
        << true << viewer << false << TryOne;
    QTest::newRow("try 1 text is cut at its first NUL")
        << QList{typed(viewerPath({}), Registry::TextType, "C:\\v.exe\0junk"_qba)}
        << QStringList{QStringLiteral("C:\\v.exe")} << true << QStringLiteral("C:\\v.exe") << false
        << TryOne;
    QTest::newRow("try 1 names a missing file: no try 2")
        << QList{viewerPath(QStringLiteral("C:\\gone\\msinfo32.exe")), viewerFolder(tools)}
        << QStringList{toolsViewer} << true << QString() << true << TryOne;
    QTest::newRow("try 1 found but cannot be started")
        << QList{viewerPath(viewer)} << QStringList{viewer} << false << viewer << true << TryOne;
    QTest::newRow("try 1 empty text")
        << QList{viewerPath({}), viewerFolder(tools)} << QStringList{toolsViewer} << true
        << QString() << true << TryOne;
    QTest::newRow("try 1 key without its value, try 2 folder with the viewer")
        << QList{StoredValue{PathKey, QStringLiteral("OTHER"), 1, withNul(viewer)},
                 viewerFolder(tools)}
        << QStringList{viewer, toolsViewer} << true << toolsViewer << false << BothTries;
    QTest::newRow("try 1 missing, try 2 folder with the viewer")
        << QList{viewerFolder(tools)} << QStringList{toolsViewer} << true << toolsViewer << false
        << BothTries;
    QTest::newRow("try 2 folder without the viewer")
        << QList{viewerFolder(tools)} << QStringList{tools} << true << QString() << true
        << BothTries;
    QTest::newRow("try 2 folder ending in a backslash keeps both backslashes")
        << QList{viewerFolder(QStringLiteral("C:\\Tools\\"))}
        << QStringList{QStringLiteral("C:\\Tools\\\\MSINFO32.EXE")} << true
        << QStringLiteral("C:\\Tools\\\\MSINFO32.EXE") << false << BothTries;
    QTest::newRow("number 05 01 00 00 reads 261")
        << QList{typed(viewerPath({}), Registry::NumberType, "\x05\x01\x00\x00"_qba)}
        << QStringList{QStringLiteral("261")} << true << QStringLiteral("261") << false << TryOne;
    QTest::newRow("number 00 01 00 00 reads 256")
        << QList{typed(viewerPath({}), Registry::NumberType, "\x00\x01\x00\x00"_qba)}
        << QStringList{QStringLiteral("256")} << true << QStringLiteral("256") << false << TryOne;
    QTest::newRow("number FF FF FF FF reads -1")
        << QList{typed(viewerPath({}), Registry::NumberType, "\xFF\xFF\xFF\xFF"_qba)}
        << QStringList{QStringLiteral("-1")} << true << QStringLiteral("-1") << false << TryOne;
    QTest::newRow("try 1 expandable text leaves the path empty")
        << QList{typed(viewerPath({}), 2, withNul(viewer)), viewerFolder(tools)}
        << QStringList{viewer, toolsViewer, QStringLiteral("\\MSINFO32.EXE")} << true << QString()
        << true << TryOne;
    QTest::newRow("try 2 expandable text looks in the root folder")
        << QList{typed(viewerFolder({}), 2, withNul(tools))}
        << QStringList{toolsViewer, QStringLiteral("\\MSINFO32.EXE")} << true
        << QStringLiteral("\\MSINFO32.EXE") << false << BothTries;
    QTest::newRow("1024 bytes with the NUL still fit")
        << QList{viewerPath(longPath), viewerFolder(tools)} << QStringList{longPath, toolsViewer}
        << true << longPath << false << TryOne;
    QTest::newRow("data over 1024 bytes counts as missing")
        << QList{viewerPath(QString(1100, u'x')), viewerFolder(tools)} << QStringList{toolsViewer}
        << true << toolsViewer << false << BothTries;
    QTest::newRow("a buffer without NUL reaches the trap")
        << QList{typed(viewerPath({}), Registry::TextType, QByteArray(1024, 'x')),
                 viewerFolder(tools)}
        << QStringList{QString(1024, u'x'), toolsViewer} << true << QString() << true << TryOne;
    QTest::newRow("both values missing") << QList<StoredValue>{} << QStringList{toolsViewer} << true
                                         << QString() << true << BothTries;
}

void TestSysInfo::launcher()
{
    QFETCH(QList<StoredValue>, values);
    QFETCH(QStringList, existingFiles);
    QFETCH(bool, startSucceeds);
    QFETCH(QString, startedPath);
    QFETCH(bool, messageShown);
    QFETCH(QStringList, keysAsked);

    FakeRegistry registry(values);
    RegistryReplacement inUse(registry);
    QStringList started;
    QStringList messages;
    const Toolkit::Replacement recorded({
        .showMessage = [&](const QString &text) { messages << text; },
        .startProgram =
            [&](const QString &path) {
                started << path;
                return startSucceeds;
            },
        .fileExists = [&](const QString &path) { return existingFiles.contains(path); },
    });

    SystemInfo::StartSysInfo();

    QCOMPARE(started, startedPath.isEmpty() ? QStringList() : QStringList{startedPath});
    QCOMPARE(messages, messageShown ? QStringList{Message} : QStringList());
    QCOMPARE(registry.keysAsked, keysAsked);
    QCOMPARE(registry.openKeyCount(), 0);
    QCOMPARE(registry.badCloses, 0);
    QCOMPARE(registry.badOpens, 0);
}

void TestSysInfo::keyValue_data()
{
    QTest::addColumn<QList<StoredValue>>("values");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("keyVal"); // it holds "before" when the call begins

    const QString before = QStringLiteral("before");
    const StoredValue path = viewerPath(QStringLiteral("C:\\v.exe"));
    QTest::newRow("text") << QList{path} << QStringLiteral("PATH") << true
                          << QStringLiteral("C:\\v.exe");
    QTest::newRow("missing key") << QList<StoredValue>{} << QStringLiteral("PATH") << false
                                 << QString();
    QTest::newRow("missing value") << QList{path} << QStringLiteral("OTHER") << false << QString();
    QTest::newRow("over 1024 bytes")
        << QList{viewerPath(QString(1024, u'x'))} << QStringLiteral("PATH") << false << QString();
    QTest::newRow("expandable text is left alone")
        << QList{typed(path, 2, withNul(QStringLiteral("%SystemRoot%")))} << QStringLiteral("PATH")
        << true << before;
    QTest::newRow("binary data is left alone")
        << QList{typed(path, 3, "\x01\x02\x00"_qba)} << QStringLiteral("PATH") << true << before;
    QTest::newRow("number with its top bit set is negative")
        << QList{typed(path, Registry::NumberType, "\x00\x00\x00\x80"_qba)}
        << QStringLiteral("PATH") << true << QStringLiteral("-2147483648");
}

void TestSysInfo::keyValue()
{
    QFETCH(QList<StoredValue>, values);
    QFETCH(QString, valueName);
    QFETCH(bool, read);
    QFETCH(QString, keyVal);

    FakeRegistry registry(values);
    RegistryReplacement inUse(registry);
    const qint32 root = Registry::LocalMachine;
    QString value = QStringLiteral("before");
    QCOMPARE(SystemInfo::GetKeyValue(root, PathKey, valueName, value), read);
    QCOMPARE(value, keyVal);
    QCOMPARE(registry.openKeyCount(), 0);
    QCOMPARE(registry.badCloses, 0);
}

QTEST_GUILESS_MAIN(TestSysInfo)
#include "test_sysinfo.moc"
