#include "HillFormula.h"
#include "MolfileFixture.h"
#include "MolfileReader.h"

#include <QTest>

namespace {

const std::vector<FixtureAtom> EthanolHeavyAtoms = {{"C"}, {"C"}, {"O"}};
const std::vector<FixtureBond> EthanolHeavyBonds = {{1, 2, 1}, {2, 3, 1}};

std::string ethanolWithHydrogens()
{
    return molfileOf(
        {{"C"}, {"C"}, {"O"}, {"H"}, {"H"}, {"H"}, {"H"}, {"H"}, {"H"}},
        {{1, 2, 1}, {2, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 6, 1}, {2, 7, 1}, {2, 8, 1}, {3, 9, 1}});
}

std::vector<FixtureBond> ringOf(int size, int firstType, int secondType)
{
    std::vector<FixtureBond> bonds;
    for (int i = 1; i <= size; ++i)
        bonds.push_back({i, i % size + 1, i % 2 ? firstType : secondType});
    return bonds;
}

// The lines of a text, each with its line end.
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

// The ethanol file with its line `number` (from 1) replaced by `line`.
QByteArray ethanolWithLine(int number, const std::string &line)
{
    std::vector<std::string> lines = linesOf(molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds));
    lines[std::size_t(number - 1)] = line + "\n";
    std::string text;
    for (const std::string &l : lines)
        text += l;
    return QByteArray::fromStdString(text);
}

} // namespace

class TestMolfileReader : public QObject
{
    Q_OBJECT

private slots:
    void readsTheWholeMolecule_data();
    void readsTheWholeMolecule();
    void refusesWhatIsNoV2000Molecule_data();
    void refusesWhatIsNoV2000Molecule();
    void formulaInHillOrder_data();
    void formulaInHillOrder();
    void atomCountFromTheStart_data();
    void atomCountFromTheStart();
};

void TestMolfileReader::readsTheWholeMolecule_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("implicitHydrogens");
    QTest::addColumn<int>("bonds");

    const std::string ethanol = molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds);
    QTest::newRow("ethanol, hydrogens left implicit")
        << QByteArray::fromStdString(ethanol) << "C2H6O" << 6 << 8;
    QTest::newRow("ethanol, every hydrogen written")
        << QByteArray::fromStdString(ethanolWithHydrogens()) << "C2H6O" << 0 << 8;
    QByteArray crlf = QByteArray::fromStdString(ethanol);
    crlf.replace("\n", "\r\n");
    QTest::newRow("CR LF line ends") << crlf << "C2H6O" << 6 << 8;
    QTest::newRow("benzene, aromatic bonds")
        << QByteArray::fromStdString(
               molfileOf({{"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}}, ringOf(6, 4, 4)))
        << "C6H6" << 6 << 12;
    QTest::newRow("benzene, alternating bonds")
        << QByteArray::fromStdString(
               molfileOf({{"C"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}}, ringOf(6, 1, 2)))
        << "C6H6" << 6 << 12;
    QTest::newRow("dimethyl sulfoxide: sulfur at its second valence")
        << QByteArray::fromStdString(
               molfileOf({{"C"}, {"S"}, {"O"}, {"C"}}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}))
        << "C2H6OS" << 6 << 9;
    QTest::newRow("ammonium: a charge from the properties block")
        << QByteArray::fromStdString(molfileOf({{"N"}}, {}, "M  CHG  1   1   1\n")) << "H4N" << 4
        << 4;
    QTest::newRow("ethanoate: a charge from the atom block")
        << QByteArray::fromStdString(
               molfileOf({{"C"}, {"C"}, {"O"}, {"O", 5}}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}}))
        << "C2H3O2" << 3 << 6;
    // The first charge line replaces every charge of the atom block, the oxygen's too.
    QTest::newRow("a charge line resets the atom block's charges")
        << QByteArray::fromStdString(molfileOf({{"C"}, {"C"}, {"O"}, {"O", 5}},
                                               {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}},
                                               "M  CHG  1   1   0\n"))
        << "C2H4O2" << 4 << 7;
    QTest::newRow("deuterium is hydrogen")
        << QByteArray::fromStdString(molfileOf({{"C"}, {"D"}, {"D"}, {"H"}, {"H"}},
                                               {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}}))
        << "CH4" << 0 << 4;
    QTest::newRow("aliases, skipped lines and other properties are passed over")
        << QByteArray::fromStdString(
               molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds,
                         "A    3\nM  END is not here\nS  SKP  1\nM  END too early\nM  ISO  1   1  "
                         "13\n"))
        << "C2H6O" << 6 << 8;
    // A radical line replaces the atom block's radicals as a charge line does its charges.
    QTest::newRow("M  RAD 0: no radical, though the atom block gives a doublet")
        << QByteArray::fromStdString(molfileOf({{"C", 4}}, {}, "M  RAD  1   1   0\n")) << "CH4" << 4
        << 4;
    QTest::newRow("the atom block's doublet: methyl")
        << QByteArray::fromStdString(molfileOf({{"C", 4}}, {})) << "CH3" << 3 << 3;
    QTest::newRow("a molecule of one atom, and chlorine's one bond")
        << QByteArray::fromStdString(molfileOf({{"Cl"}}, {})) << "ClH" << 1 << 1;
}

void TestMolfileReader::readsTheWholeMolecule()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, formula);
    QFETCH(int, implicitHydrogens);
    QFETCH(int, bonds);

    const MolfileReading reading = readMolfile(file.toStdString());
    QVERIFY2(reading.ok(), reading.error.c_str());
    QCOMPARE(QString::fromStdString(hillFormula(reading.molecule.elements)), formula);
    QCOMPARE(reading.implicitHydrogens, implicitHydrogens);
    QCOMPARE(int(reading.molecule.bonds.size()), bonds);
    QCOMPARE(reading.title, std::string("m"));
    for (const MoleculeBond &bond : reading.molecule.bonds) {
        QVERIFY(bond.first >= 0 && bond.first < int(reading.molecule.elements.size()));
        QVERIFY(bond.second >= 0 && bond.second < int(reading.molecule.elements.size()));
    }
}

void TestMolfileReader::refusesWhatIsNoV2000Molecule_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    const QByteArray ethanol =
        QByteArray::fromStdString(molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds));
    QTest::newRow("empty") << QByteArray() << "it ends before the counts line (line 4)";
    QTest::newRow("cut in the atom block") << ethanol.left(ethanol.indexOf("    1.5000"))
                                           << "line 6: the file ends inside the "
                                              "atom block";
    QTest::newRow("cut before M  END")
        << ethanol.left(ethanol.indexOf("M  END")) << "line 10: it ends before \"M  END\"";
    QTest::newRow("V3000") << ethanolWithLine(4, "  0  0  0     0  0            999 V3000")
                           << "line 4: it is a V3000 molfile; only V2000 files are read";
    QTest::newRow("another version")
        << ethanolWithLine(4, "  3  2  0  0  0  0  0  0  0  0999 V2001")
        << "line 4: the counts line names the version \"V2001\"; only V2000 files are read";
    QTest::newRow("counts that are no numbers")
        << ethanolWithLine(4, "abcdef  0  0  0  0  0  0  0  0999 V2000")
        << "line 4: the counts line does not start with the numbers of atoms and bonds";
    QTest::newRow("an atom without coordinates")
        << ethanolWithLine(5, "C") << "line 5: an atom line starts with its x, y and z coordinates";
    QTest::newRow("an atom without a symbol")
        << ethanolWithLine(5, "    0.0000    0.0000    0.0000")
        << "line 5: the atom has no element symbol";
    QTest::newRow("no element") << ethanolWithLine(5, "    0.0000    0.0000    0.0000 Xx  0  0")
                                << "line 5: \"Xx\" is not an element (query atoms are not read)";
    QTest::newRow("a query atom") << ethanolWithLine(5, "    0.0000    0.0000    0.0000 A   0  0")
                                  << "line 5: \"A\" is not an element (query atoms are not read)";
    QTest::newRow("a charge code out of range")
        << ethanolWithLine(5, "    0.0000    0.0000    0.0000 C   0  9")
        << "line 5: the atom's charge field holds no charge code from 0 to 7";
    QTest::newRow("a bond to an atom that is not there")
        << ethanolWithLine(9, "  2  4  1  0")
        << "line 9: the bond joins an atom that is not in the atom block";
    QTest::newRow("a bond from an atom to itself")
        << ethanolWithLine(9, "  2  2  1  0") << "line 9: the bond joins an atom to itself";
    QTest::newRow("a query bond")
        << ethanolWithLine(9, "  2  3  8  0")
        << "line 9: the bond type 8 is no single, double, triple or aromatic bond";
    QTest::newRow("the same bond twice")
        << ethanolWithLine(9, "  2  1  1  0") << "line 9: the two atoms are bonded twice";
    QTest::newRow("a bond line that is no bond")
        << ethanolWithLine(9, "M  END")
        << "line 9: a bond line starts with two atom numbers and a bond type";
    QTest::newRow("a charge of an atom that is not there")
        << QByteArray::fromStdString(
               molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds, "M  CHG  1   4   1\n"))
        << "line 10: the property line names an atom that is not in the atom block";
    QTest::newRow("a charge line shorter than its count")
        << QByteArray::fromStdString(
               molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds, "M  CHG  2   1   1\n"))
        << "line 10: the property line holds fewer pairs than its count";
    QTest::newRow("a radical that is none of the four")
        << QByteArray::fromStdString(
               molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds, "M  RAD  1   1   4\n"))
        << "line 10: the radical is not 0 (none), 1 (singlet), 2 (doublet) or 3 (triplet)";
    QByteArray large = ethanol;
    large.prepend(QByteArray(int(MaxMolfileBytes), ' '));
    QTest::newRow("larger than the budget") << large << "it is larger than 256 KB";
}

void TestMolfileReader::refusesWhatIsNoV2000Molecule()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);

    const MolfileReading reading = readMolfile(file.toStdString());
    QCOMPARE(QString::fromStdString(reading.error), error);
    QVERIFY(reading.molecule.elements.empty());
    QVERIFY(reading.molecule.bonds.empty());
}

void TestMolfileReader::formulaInHillOrder_data()
{
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QString>("formula");

    QTest::newRow("carbon, then hydrogen, then the rest")
        << QStringList{"O", "H", "C", "N", "H", "Cl", "C"} << "C2H2ClNO";
    QTest::newRow("one of an element has no count")
        << QStringList{"H", "C", "H", "H", "H"} << "CH4";
    QTest::newRow("without carbon, hydrogen takes its place in the alphabet")
        << QStringList{"O", "H", "H", "Cl", "H", "N"} << "ClH3NO";
    QTest::newRow("nothing") << QStringList{} << "";
}

void TestMolfileReader::formulaInHillOrder()
{
    QFETCH(QStringList, elements);
    QFETCH(QString, formula);

    std::vector<std::string> symbols;
    for (const QString &element : elements)
        symbols.push_back(element.toStdString());
    QCOMPARE(QString::fromStdString(::hillFormula(symbols)), formula);
}

void TestMolfileReader::atomCountFromTheStart_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("atoms"); // -1 for none

    const QByteArray ethanol =
        QByteArray::fromStdString(molfileOf(EthanolHeavyAtoms, EthanolHeavyBonds));
    QTest::newRow("the whole file") << ethanol << 3;
    QTest::newRow("cut after the counts line") << ethanol.left(ethanol.indexOf("V2000")) << 3;
    QByteArray crlf = ethanol;
    QTest::newRow("CR LF line ends") << crlf.replace("\n", "\r\n") << 3;
    QByteArray cr = ethanol;
    QTest::newRow("CR line ends") << cr.replace("\n", "\r") << 3;
    QTest::newRow("999 atoms") << ethanolWithLine(4, "999  2  0  0  0  0  0  0  0  0999 V2000")
                               << 999;
    QTest::newRow("cut before the counts line") << ethanol.left(ethanol.indexOf("  3  2")) << -1;
    QTest::newRow("a counts line that is no count")
        << ethanolWithLine(4, "abc  2  0  0  0  0  0  0  0  0999 V2000") << -1;
    QTest::newRow("nothing") << QByteArray() << -1;
}

void TestMolfileReader::atomCountFromTheStart()
{
    QFETCH(QByteArray, start);
    QFETCH(int, atoms);

    QCOMPARE(molfileAtomCount(start.toStdString()).value_or(-1), atoms);
}

QTEST_APPLESS_MAIN(TestMolfileReader)
#include "test_molfilereader.moc"
