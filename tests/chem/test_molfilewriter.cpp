#include "LayoutFixture.h"
#include "MoleculeGraph.h"
#include "MolfileReader.h"
#include "MolfileWriter.h"
#include "SmilesReader.h"

#include <QTest>

#include <cmath>
#include <vector>

class TestMolfileWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesEveryFieldInItsColumns();
    void laysOutAMoleculeWithoutADrawing_data();
    void laysOutAMoleculeWithoutADrawing();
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

void TestMolfileWriter::laysOutAMoleculeWithoutADrawing_data()
{
    QTest::addColumn<QString>("smiles");
    QTest::newRow("a chain") << "CCCCCCCCCC";
    QTest::newRow("a branched chain") << "CCC(C)CCC";
    QTest::newRow("a carbon with four carbons") << "CCC(C)(C)C";
    QTest::newRow("a ring with branches") << "CC1CCCCC1C";
    QTest::newRow("benzene's Kekule form") << "Cc1ccccc1";
    QTest::newRow("an ester") << "CCOC(C)=O";
    QTest::newRow("hydrogen") << "[H][H]";
}

void TestMolfileWriter::laysOutAMoleculeWithoutADrawing()
{
    // The file holds the molecule as it was given, and no two atoms stand on one another.
    QFETCH(QString, smiles);
    const SmilesReading read = readSmiles(smiles.toStdString());
    QVERIFY2(read.ok(), read.error.c_str());
    const QByteArray text = molfile(QStringLiteral("m"), read.molecule);
    QVERIFY(!text.contains("-0.0000"));
    const MolfileReading back = readMolfile(text.toStdString());
    QVERIFY2(back.ok(), back.error.c_str());
    QCOMPARE(back.molecule.elements, read.molecule.elements);
    QCOMPARE(back.molecule.bonds.size(), read.molecule.bonds.size());
    for (size_t k = 0; k < read.molecule.bonds.size(); ++k) {
        QCOMPARE(back.molecule.bonds[k].first, read.molecule.bonds[k].first);
        QCOMPARE(back.molecule.bonds[k].second, read.molecule.bonds[k].second);
    }
    const QList<QByteArray> lines = text.split('\n');
    std::vector<std::pair<double, double>> places;
    for (size_t k = 0; k < read.molecule.elements.size(); ++k) {
        const QByteArray &line = lines[qsizetype(4 + k)];
        places.emplace_back(line.left(10).trimmed().toDouble(),
                            line.mid(10, 10).trimmed().toDouble());
    }
    for (size_t a = 0; a < places.size(); ++a)
        for (size_t b = a + 1; b < places.size(); ++b)
            QVERIFY2(
                std::hypot(places[a].first - places[b].first, places[a].second - places[b].second) >
                    0.2,
                qPrintable(QStringLiteral("atoms %1 and %2 stand on one another").arg(a).arg(b)));
}

QTEST_APPLESS_MAIN(TestMolfileWriter)
#include "test_molfilewriter.moc"
