// The comparison of structures and the reading of structure files held against RDKit:
// every case, and RDKit's verdict on it, comes from write_refereed_structures.py.

#include "HillFormula.h"
#include "MolfileReader.h"
#include "StructureMatch.h"

#include <QFile>
#include <QTest>

namespace {

const QString Folder = QStringLiteral(TESSARAN_REFEREE_DIR);

MolfileReading readFile(const QString &name)
{
    QFile file(Folder + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {Molecule(), std::string(), "cannot open " + name.toStdString()};
    return readMolfile(file.readAll().toStdString());
}

// The cases of one kind, each as its fields after the kind.
QList<QStringList> casesOf(const QString &kind)
{
    QFile file(Folder + QStringLiteral("/cases.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no cases in %s: run write_refereed_structures.py", qPrintable(Folder));
    QList<QStringList> cases;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.size() == 5 && fields[0] == kind)
            cases << fields.mid(1);
    }
    return cases;
}

} // namespace

class TestRefereedStructures : public QObject
{
    Q_OBJECT

private slots:
    void sameMoleculeAsRdkitSays_data();
    void sameMoleculeAsRdkitSays();
    void formulaAsRdkitReadsIt_data();
    void formulaAsRdkitReadsIt();
};

void TestRefereedStructures::sameMoleculeAsRdkitSays_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    const QList<QStringList> cases = casesOf(QStringLiteral("pair"));
    QVERIFY(!cases.isEmpty());
    for (const QStringList &c : cases)
        QTest::newRow(qPrintable(c[0])) << c[1] << c[2] << (c[3] == u"same");
}

void TestRefereedStructures::sameMoleculeAsRdkitSays()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    const MolfileReading a = readFile(first);
    const MolfileReading b = readFile(second);
    QVERIFY2(a.ok(), a.error.c_str());
    QVERIFY2(b.ok(), b.error.c_str());
    const Sameness expected = same ? Sameness::Same : Sameness::Different;
    QCOMPARE(compareStructures(a.molecule, b.molecule), expected);
    QCOMPARE(compareStructures(b.molecule, a.molecule), expected);
}

void TestRefereedStructures::formulaAsRdkitReadsIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    const QList<QStringList> cases = casesOf(QStringLiteral("formula"));
    QVERIFY(!cases.isEmpty());
    for (const QStringList &c : cases)
        QTest::newRow(qPrintable(c[0])) << c[1] << c[3];
}

void TestRefereedStructures::formulaAsRdkitReadsIt()
{
    QFETCH(QString, file);
    QFETCH(QString, formula);

    const MolfileReading reading = readFile(file);
    QVERIFY2(reading.ok(), reading.error.c_str());
    QCOMPARE(QString::fromStdString(hillFormula(reading.molecule.elements)), formula);
}

QTEST_APPLESS_MAIN(TestRefereedStructures)
#include "test_refereedstructures.moc"
