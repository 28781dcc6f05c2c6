#pragma once

#include "Molecule.h"

/// Whether two molecules are the same structure: a one-to-one map of atoms that keeps
/// every element and every bond with its order. Where a file gives an aromatic bond, a
/// single or a double bond stands for it. Positions in space play no part, so turned and
/// mirrored drawings are the same molecule, and E and Z are not told apart.
bool sameStructure(const Molecule &a, const Molecule &b);
