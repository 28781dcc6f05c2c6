#pragma once

#include "Layout.h"
#include "Molecule.h"
#include "MolfileReader.h"

#include <string>
#include <string_view>

/// A structure file read back as the drawing it was written from: every atom at its cell of
/// the 20 × 20 grid (x the column, y minus the row) and each bond's tile in the cell
/// between its two atoms, so that reading the drawing gives the file's molecule again.
struct StructureDrawing
{
    LayoutGrid grid;   ///< 20 × 20; empty cells hold 0
    Molecule molecule; ///< as the file gives it, every hydrogen an atom
    std::string error; ///< why the file holds no drawing; empty when it does

    bool ok() const { return error.empty(); }
};

/// Reads the drawing of a molfile whose atoms stand on grid cells two apart along a row,
/// a column or a diagonal. A file that does not read, leaves hydrogens implicit, has an
/// atom off the grid, between cells or outside the palette's elements, a bond that is not
/// two cells long or whose cell is taken, or an aromatic bond, gives the reason instead.
StructureDrawing drawingOfStructure(std::string_view molfile);
/// The same, for a file already read as `reading`.
StructureDrawing drawingOfStructure(std::string_view molfile, MolfileReading reading);
