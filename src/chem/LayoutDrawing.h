#pragma once

#include "Layout.h"
#include "Molecule.h"

#include <QString>

/// The cells of the grid an answer box shows: 18 columns, and 19 rows in the beginner
/// window or 18 in the advanced one (the answer pictures draw 20 pixels a cell inside a
/// margin of 10).
struct AnswerCells
{
    int columns;
    int rows;
};

constexpr AnswerCells BeginnerAnswerCells{18, 19};
constexpr AnswerCells AdvancedAnswerCells{18, 18};

/// A drawing made from a structure: the cells of its layout, or why there is none.
struct LayoutDrawing
{
    LayoutGrid grid;
    QString error; ///< a whole sentence saying why the molecule cannot be drawn; empty when drawn

    bool ok() const { return error.isEmpty(); }
};

/// Draws a molecule (every hydrogen an atom) on the grid as the course draws it: each
/// bond a tile between two atoms two cells apart, the longest chain straight across and
/// bent back on itself where it is too long, branches above and below it, each ring as
/// a polygon of 3 to 8 atoms, each hydrogen on a free side of its atom, straight before
/// diagonal. The drawing starts at row 0, column 0 and fits `box`. The same molecule
/// given in the same order always gives the same cells. A molecule that cannot be drawn
/// (an element the palette lacks, an atom whose bonds do not make its valence, a ring
/// that shares atoms with another, or no layout that fits after a bounded search) gets a
/// sentence saying so.
LayoutDrawing drawLayout(const Molecule &molecule, AnswerCells box);

/// The lines after "grid:" in a layout file for `grid`: one line a row, each ended with
/// a line feed, trailing blanks left out.
QString gridText(const LayoutGrid &grid);
