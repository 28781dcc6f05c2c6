#pragma once

#include <QByteArray>

struct Layout;
struct MoleculeGraph;

/// The graph of `layout` as one record of an SD file: its molfile (MolfileWriter.h),
/// titled with the molecule's name, and the data items "name", "smiles", "file" and
/// "first grid line" (the line of the file grid row 0 is on).
QByteArray sdRecord(const Layout &layout, const MoleculeGraph &graph);
