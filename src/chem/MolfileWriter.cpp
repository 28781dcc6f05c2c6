#include "MolfileWriter.h"

#include "MoleculeGraph.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The program's name in columns 3 to 10 and the dimension code in columns 21 and 22. No
// date: an unchanged drawing gives the same bytes, so a build leaves its file alone.
constexpr const char *ProgramLine = "  Tessaran          2D\n";

QByteArray header(const QString &title, size_t atoms, size_t bonds)
{
    return title.toUtf8() + '\n' + ProgramLine + '\n' +
           QString::asprintf("%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", int(atoms), int(bonds))
               .toLatin1();
}

QByteArray atomLine(double x, double y, const char *element)
{
    return QString::asprintf("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", x, y,
                             0.0, element)
        .toLatin1();
}

// The bond stereo field: 3 ("either") for a double bond that could be E or Z, which
// neither a drawing on the grid nor a name of the course fixes, so that chemistry software
// does not read E or Z from the coordinates; 0 for every other bond.
int stereoOf(const std::vector<std::string> &elements, const std::vector<MoleculeBond> &bonds,
             const MoleculeBond &bond)
{
    if (bond.order != 2)
        return 0;
    auto couldBeEOrZ = [&](int end, int other) {
        int neighbours = 0;
        int hydrogens = 0;
        for (const MoleculeBond &b : bonds) {
            const int there = b.first == end ? b.second : b.second == end ? b.first : -1;
            if (there < 0 || there == other)
                continue;
            ++neighbours;
            hydrogens += elements[size_t(there)] == "H";
        }
        // An end with nothing else on it, or two hydrogens, leaves nothing to tell apart.
        return neighbours > 0 && !(neighbours == 2 && hydrogens == 2);
    };
    return couldBeEOrZ(bond.first, bond.second) && couldBeEOrZ(bond.second, bond.first) ? 3 : 0;
}

QByteArray bondLine(const std::vector<std::string> &elements,
                    const std::vector<MoleculeBond> &bonds, const MoleculeBond &bond)
{
    return QString::asprintf("%3d%3d%3d%3d\n", bond.first + 1, bond.second + 1, bond.order,
                             stereoOf(elements, bonds, bond))
        .toLatin1();
}

struct Point
{
    double x = 0;
    double y = 0;
};

// Each atom placed from the atom it was reached from, its bonds fanned out over the half
// turn facing away from that atom. Atoms reached twice (rings) keep their first place.
std::vector<Point> treeLayout(const Molecule &molecule)
{
    const size_t count = molecule.elements.size();
    std::vector<std::vector<int>> neighbours(count);
    for (const MoleculeBond &bond : molecule.bonds) {
        neighbours[size_t(bond.first)].push_back(bond.second);
        neighbours[size_t(bond.second)].push_back(bond.first);
    }
    std::vector<Point> place(count);
    std::vector<double> heading(count, 0.0);
    std::vector<bool> placed(count, false);
    std::vector<int> queue;
    for (size_t root = 0; root < count; ++root) {
        if (placed[root])
            continue;
        // Each further piece starts to the right of the ones before.
        double right = 0;
        for (size_t k = 0; k < count; ++k)
            if (placed[k])
                right = std::max(right, place[k].x + 2);
        place[root] = {right, 0};
        placed[root] = true;
        queue.assign(1, int(root));
        for (size_t next = 0; next < queue.size(); ++next) {
            const int atom = queue[next];
            std::vector<int> children;
            for (int other : neighbours[size_t(atom)])
                if (!placed[size_t(other)])
                    children.push_back(other);
            const bool isRoot = size_t(atom) == root;
            const double spread = isRoot ? 2 * std::numbers::pi : std::numbers::pi;
            const double step = spread / double(children.size() + (isRoot ? 0 : 1));
            const double start = isRoot ? 0.0 : heading[size_t(atom)] - std::numbers::pi / 2;
            for (size_t k = 0; k < children.size(); ++k) {
                const int child = children[k];
                const double angle = start + step * double(isRoot ? k : k + 1);
                place[size_t(child)] = {place[size_t(atom)].x + std::cos(angle),
                                        place[size_t(atom)].y + std::sin(angle)};
                heading[size_t(child)] = angle;
                placed[size_t(child)] = true;
                queue.push_back(child);
            }
        }
    }
    return place;
}

} // namespace

QByteArray molfile(const QString &title, const MoleculeGraph &graph)
{
    QByteArray text = header(title, graph.atoms.size(), graph.bonds.size());
    // 0 - row, so that row 0 is written 0.0000 and not -0.0000.
    for (const GraphAtom &atom : graph.atoms)
        text += atomLine(double(atom.column), double(0 - atom.row),
                         atom.element.toLatin1().constData());
    std::vector<std::string> elements;
    for (const GraphAtom &atom : graph.atoms)
        elements.push_back(atom.element.toStdString());
    std::vector<MoleculeBond> bonds;
    for (const GraphBond &bond : graph.bonds)
        bonds.push_back({bond.first, bond.second, bond.order});
    for (const MoleculeBond &bond : bonds)
        text += bondLine(elements, bonds, bond);
    text += "M  END\n";
    return text;
}

QByteArray molfile(const QString &title, const Molecule &molecule)
{
    QByteArray text = header(title, molecule.elements.size(), molecule.bonds.size());
    const std::vector<Point> place = treeLayout(molecule);
    for (size_t k = 0; k < molecule.elements.size(); ++k)
        // + 0.0 writes a coordinate that rounds to zero as 0.0000, never -0.0000.
        text += atomLine(std::round(place[k].x * 1e4) / 1e4 + 0.0,
                         std::round(place[k].y * 1e4) / 1e4 + 0.0, molecule.elements[k].c_str());
    for (const MoleculeBond &bond : molecule.bonds)
        text += bondLine(molecule.elements, molecule.bonds, bond);
    text += "M  END\n";
    return text;
}
