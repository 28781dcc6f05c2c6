#include "SdRecord.h"

#include "Layout.h"
#include "MolfileWriter.h"

namespace {

QByteArray dataItem(const char *name, const QString &value)
{
    return QByteArray("> <") + name + ">\n" + value.toUtf8() + "\n\n";
}

} // namespace

QByteArray sdRecord(const Layout &layout, const MoleculeGraph &graph)
{
    QByteArray text = molfile(layout.name, graph);
    text += dataItem("name", layout.name);
    text += dataItem("smiles", layout.smiles);
    text += dataItem("file", layout.fileName);
    text += dataItem("first grid line", QString::number(layout.firstGridLine));
    text += "$$$$\n";
    return text;
}
