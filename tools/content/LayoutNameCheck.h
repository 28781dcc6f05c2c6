#pragma once

#include <QStringList>

struct Layout;
struct MoleculeGraph;

/// The problems of a layout whose name or SMILES is not the molecule it draws, each naming
/// the file, the name and the molecule drawn: the name must read as the drawn molecule, and
/// as its school name; the SMILES, where the layout gives one, must be that molecule too.
/// `drawing` is the layout's drawing, read as one molecule.
QStringList layoutNameProblems(const Layout &layout, const MoleculeGraph &drawing);
