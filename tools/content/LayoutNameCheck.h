#pragma once

#include "Molecule.h"

#include <QStringList>

struct Layout;

/// The problems of a layout whose name or SMILES is not the molecule it draws, each naming
/// the file, the name and the molecule drawn: the name must read as the drawn molecule, and
/// as its school name; the SMILES, where the layout gives one, must be that molecule too.
/// `drawn` is the layout's drawing, every hydrogen an atom.
QStringList layoutNameProblems(const Layout &layout, const Molecule &drawn);
