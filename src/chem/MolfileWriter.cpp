#include "MolfileWriter.h"

#include "MoleculeGraph.h"

namespace {

// The program's name in columns 3 to 10 and the dimension code in columns 21 and 22. No
// date: an unchanged drawing gives the same bytes, so a build leaves its file alone.
constexpr const char *ProgramLine = "  Tessaran          2D\n";

// The bond stereo field: 3 ("either") for a double bond that could be E or Z, which a
// drawing on the grid does not fix, so that chemistry software does not read E or Z from
// the coordinates; 0 for every other bond.
int stereoOf(const MoleculeGraph &graph, const GraphBond &bond)
{
    if (bond.order != 2)
        return 0;
    auto couldBeEOrZ = [&](int end, int other) {
        int neighbours = 0;
        int hydrogens = 0;
        for (const GraphBond &b : graph.bonds) {
            const int there = b.first == end ? b.second : b.second == end ? b.first : -1;
            if (there < 0 || there == other)
                continue;
            ++neighbours;
            hydrogens += graph.atoms[size_t(there)].element == u"H";
        }
        // An end with nothing else on it, or two hydrogens, leaves nothing to tell apart.
        return neighbours > 0 && !(neighbours == 2 && hydrogens == 2);
    };
    return couldBeEOrZ(bond.first, bond.second) && couldBeEOrZ(bond.second, bond.first) ? 3 : 0;
}

} // namespace

QByteArray molfile(const QString &title, const MoleculeGraph &graph)
{
    QByteArray text = title.toUtf8() + '\n' + ProgramLine + '\n';
    text += QString::asprintf("%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", int(graph.atoms.size()),
                              int(graph.bonds.size()))
                .toLatin1();
    // 0 - row, so that row 0 is written 0.0000 and not -0.0000.
    for (const GraphAtom &atom : graph.atoms)
        text += QString::asprintf("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n",
                                  double(atom.column), double(0 - atom.row), 0.0,
                                  atom.element.toLatin1().constData())
                    .toLatin1();
    for (const GraphBond &bond : graph.bonds)
        text += QString::asprintf("%3d%3d%3d%3d\n", bond.first + 1, bond.second + 1, bond.order,
                                  stereoOf(graph, bond))
                    .toLatin1();
    text += "M  END\n";
    return text;
}
