#pragma once

#include <QByteArray>

struct Layout;
struct MoleculeGraph;

/// The graph of `layout` as one record of an SD file: a molfile (V2000) with every
/// hydrogen an atom of its own, titled with the molecule's name, and the data items
/// "name", "smiles", "file" and "first grid line" (the line of the file grid row 1 is on). Each
/// atom stands at its cell: x is the column and y minus the row, both counted from 1, so a reader
/// can name the cell an atom came from.
QByteArray sdRecord(const Layout &layout, const MoleculeGraph &graph);
