#include "LayoutFixture.h"
#include "MoleculeGraph.h"
#include "MolfileWriter.h"

#include <QTest>

class TestMolfileWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesEveryFieldInItsColumns();
};

void TestMolfileWriter::writesEveryFieldInItsColumns()
{
    // Methanoyl chloride: the oxygen in row 0 must stand at y 0.0000, not -0.0000, chlorine
    // takes two of its symbol's three columns, and the bonds count the atoms from 1.
    const GraphReading reading = readMoleculeGraph(layoutOf(QStringLiteral("  O\n  \"\nH-C-L\n")));
    QVERIFY2(reading.problems.isEmpty(), qPrintable(reading.problems.join(u'\n')));
    const QByteArray expected =
        "methanoyl chloride\n"
        "  Tessaran          2D\n"
        "\n"
        "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
        "    2.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    0.0000   -2.0000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    2.0000   -2.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    4.0000   -2.0000    0.0000 Cl  0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  3  2  0\n"
        "  2  3  1  0\n"
        "  3  4  1  0\n"
        "M  END\n";
    QCOMPARE(molfile(QStringLiteral("methanoyl chloride"), reading.graph), expected);
}

QTEST_APPLESS_MAIN(TestMolfileWriter)
#include "test_molfilewriter.moc"
