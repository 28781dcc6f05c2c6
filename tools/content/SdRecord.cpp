#include "SdRecord.h"

#include "Layout.h"
#include "MoleculeGraph.h"

namespace {

QByteArray dataItem(const char *name, const QString &value)
{
    return QByteArray("> <") + name + ">\n" + value.toUtf8() + "\n\n";
}

} // namespace

QByteArray sdRecord(const Layout &layout, const MoleculeGraph &graph)
{
    QByteArray text = layout.name.toUtf8() + "\n  tessaran-content\n\n";
    text += QString::asprintf("%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", graph.atoms.size(),
                              graph.bonds.size())
                .toLatin1();
    for (const GraphAtom &atom : graph.atoms)
        text += QString::asprintf("%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n",
                                  double(atom.column + 1), -double(atom.row + 1), 0.0,
                                  atom.element.toLatin1().constData())
                    .toLatin1();
    for (const GraphBond &bond : graph.bonds)
        text += QString::asprintf("%3d%3d%3d  0\n", bond.first + 1, bond.second + 1, bond.order)
                    .toLatin1();
    text += "M  END\n";
    text += dataItem("name", layout.name);
    text += dataItem("smiles", layout.smiles);
    text += dataItem("file", layout.fileName);
    text += dataItem("first grid line", QString::number(layout.firstGridLine));
    text += "$$$$\n";
    return text;
}
