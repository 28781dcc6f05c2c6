#include "AlikeAtomsFixture.h"
#include "DrawingCheck.h"
#include "LayoutFixture.h"
#include "MolfileFixture.h"
#include "MolfileReader.h"
#include "StructureMatch.h"

#include <QTest>

namespace {

// Carbons only, bonded as given; the reader adds the hydrogens.
Molecule carbons(int count, const std::vector<FixtureBond> &bonds)
{
    const MolfileReading reading =
        readMolfile(molfileOf(std::vector<FixtureAtom>(count, {"C"}), bonds));
    if (!reading.ok())
        qFatal("%s", reading.error.c_str());
    return reading.molecule;
}

Molecule molecule(const std::vector<FixtureAtom> &atoms, const std::vector<FixtureBond> &bonds)
{
    const MolfileReading reading = readMolfile(molfileOf(atoms, bonds));
    if (!reading.ok())
        qFatal("%s", reading.error.c_str());
    return reading.molecule;
}

// Naphthalene's ten carbons: two rings sharing the bond 1-6, `types` giving the bonds
// 1-2, 2-3, 3-4, 4-5, 5-6, 6-1, 6-7, 7-8, 8-9, 9-10, 10-1 in turn.
Molecule naphthalene(const std::vector<int> &types)
{
    const int ends[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5},  {5, 6}, {6, 1},
                           {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 1}};
    std::vector<FixtureBond> bonds;
    for (std::size_t i = 0; i < types.size(); ++i)
        bonds.push_back({ends[i][0], ends[i][1], types[i]});
    return carbons(10, bonds);
}

// The molecule with its atoms in the reverse order.
Molecule reversed(const Molecule &molecule)
{
    Molecule turned;
    const int last = int(molecule.elements.size()) - 1;
    turned.elements.assign(molecule.elements.rbegin(), molecule.elements.rend());
    turned.charges.assign(molecule.charges.rbegin(), molecule.charges.rend());
    for (const MoleculeBond &bond : molecule.bonds)
        turned.bonds.push_back({last - bond.first, last - bond.second, bond.order});
    return turned;
}

} // namespace

Q_DECLARE_METATYPE(Molecule)
Q_DECLARE_METATYPE(Sameness)

class TestStructureMatch : public QObject
{
    Q_OBJECT

private slots:
    void sameStructure_data();
    void sameStructure();
    void searchIsBounded_data();
    void searchIsBounded();
    void boundReachedIsToldToTheStudent();
};

void TestStructureMatch::sameStructure_data()
{
    QTest::addColumn<Molecule>("a");
    QTest::addColumn<Molecule>("b");
    QTest::addColumn<bool>("same");

    const Molecule ethanol = molecule({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}});
    // Oxygen first, the hydrogens written out among the heavy atoms.
    const Molecule ethanolReordered = molecule(
        {{"O"}, {"H"}, {"C"}, {"H"}, {"H"}, {"C"}, {"H"}, {"H"}, {"H"}},
        {{1, 2, 1}, {1, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}, {6, 7, 1}, {6, 8, 1}, {6, 9, 1}});
    const Molecule methoxymethane = molecule({{"C"}, {"O"}, {"C"}}, {{1, 2, 1}, {2, 3, 1}});
    QTest::newRow("ethanol, in another atom order") << ethanol << ethanolReordered << true;
    QTest::newRow("ethanol and methoxymethane") << ethanol << methoxymethane << false;
    QTest::newRow("propan-1-ol and propan-2-ol")
        << molecule({{"C"}, {"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}})
        << molecule({{"C"}, {"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}, {2, 4, 1}}) << false;
    // Every atom has the same neighbours in both; only the search tells them apart.
    QTest::newRow("2-methylpentane and 3-methylpentane")
        << carbons(6, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {2, 6, 1}})
        << carbons(6, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {3, 6, 1}}) << false;
    QTest::newRow("a ring and a chain of the same formula")
        << carbons(6, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 1, 1}})
        << carbons(6, {{1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}}) << false;

    const std::vector<int> aromatic(11, AromaticBond);
    const Molecule outerDouble = naphthalene({2, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1});
    const Molecule sharedDouble = naphthalene({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1});
    QTest::newRow("benzene, aromatic and alternating")
        << carbons(6, {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}})
        << carbons(6, {{1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 6, 1}, {6, 1, 2}}) << true;
    QTest::newRow("naphthalene, aromatic and one alternation")
        << naphthalene(aromatic) << outerDouble << true;
    QTest::newRow("naphthalene, aromatic and the other alternation")
        << sharedDouble << naphthalene(aromatic) << true;
    const Molecule hydrogen = molecule({{"H"}, {"H"}}, {{1, 2, 1}});
    QTest::newRow("hydrogen, a molecule without heavy atoms") << hydrogen << hydrogen << true;
    QTest::newRow("hydrogen and two hydrogen atoms")
        << hydrogen << molecule({{"H"}, {"H"}}, {}) << false;
    QTest::newRow("a chain of three hydrogens, written from either end")
        << molecule({{"H"}, {"H"}, {"H"}}, {{1, 2, 1}, {2, 3, 1}})
        << molecule({{"H"}, {"H"}, {"H"}}, {{3, 2, 1}, {2, 1, 1}}) << true;
    QTest::newRow("methane, hydrogens left out and written")
        << carbons(1, {})
        << molecule({{"H"}, {"H"}, {"C"}, {"H"}, {"H"}},
                    {{3, 1, 1}, {3, 2, 1}, {3, 4, 1}, {3, 5, 1}})
        << true;
    // The same atoms and bonds: only the nitrogen's charge differs.
    QTest::newRow("ammonium and four hydrogens on an uncharged nitrogen")
        << molecule({{"N", 3}, {"H"}, {"H"}, {"H"}, {"H"}},
                    {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}})
        << molecule({{"N"}, {"H"}, {"H"}, {"H"}, {"H"}},
                    {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1}})
        << false;

    // Both are naphthalene: each six-membered ring that alternates is aromatic.
    QTest::newRow("naphthalene, its two kinds of alternation")
        << outerDouble << sharedDouble << true;
}

void TestStructureMatch::sameStructure()
{
    QFETCH(Molecule, a);
    QFETCH(Molecule, b);
    QFETCH(bool, same);

    const Sameness expected = same ? Sameness::Same : Sameness::Different;
    QCOMPARE(compareStructures(a, b), expected);
    QCOMPARE(compareStructures(b, a), expected);
}

void TestStructureMatch::searchIsBounded_data()
{
    QTest::addColumn<Molecule>("a");
    QTest::addColumn<Molecule>("b");
    QTest::addColumn<long>("maxPairings");
    QTest::addColumn<Sameness>("sameness");

    const Molecule ethanol = molecule({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}});
    QTest::newRow("ethanol, no pairing allowed") << ethanol << ethanol << 0L << Sameness::Undecided;
    QTest::newRow("ethanol, pairings enough") << ethanol << ethanol << 100L << Sameness::Same;
    // The classes tell these apart before the search pairs a single atom.
    QTest::newRow("2-methylpentane and 3-methylpentane, no pairing allowed")
        << carbons(6, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {2, 6, 1}})
        << carbons(6, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {3, 6, 1}}) << 0L
        << Sameness::Different;
    // Every atom is in one class; the search would need millions of pairings.
    QTest::newRow("two molecules whose atoms all look alike, at the bound")
        << alikeAtoms(150, 1) << alikeAtoms(150, 101) << MaxPairingsTried << Sameness::Undecided;
    const Molecule alike = alikeAtoms(20, 5);
    QTest::newRow("a small one of them, in the reverse order")
        << alike << reversed(alike) << MaxPairingsTried << Sameness::Same;
}

void TestStructureMatch::searchIsBounded()
{
    QFETCH(Molecule, a);
    QFETCH(Molecule, b);
    QFETCH(long, maxPairings);
    QFETCH(Sameness, sameness);

    QCOMPARE(compareStructures(StructureGraph(a), StructureGraph(b), maxPairings), sameness);
}

void TestStructureMatch::boundReachedIsToldToTheStudent()
{
    const Layout ethanol = layoutOf("  H H\n"
                                    "  | |\n"
                                    "H-C-C-O-H\n"
                                    "  | |\n"
                                    "  H H\n");
    const Molecule answer = molecule({{"C"}, {"C"}, {"O"}}, {{1, 2, 1}, {2, 3, 1}});
    const CheckFeedback bounded = checkDrawing(ethanol.grid, "ethanol", answer, {}, 0);
    QCOMPARE(bounded.verdict, CheckFeedback::Verdict::Undecided);
    QCOMPARE(bounded.text, "Right atoms, but CHECK could not finish comparing how they are "
                           "joined with ethanol; compare your drawing with SHOW ANSWER.");
    QCOMPARE(checkDrawing(ethanol.grid, "ethanol", answer).verdict,
             CheckFeedback::Verdict::Correct);
}

QTEST_APPLESS_MAIN(TestStructureMatch)
#include "test_structurematch.moc"
