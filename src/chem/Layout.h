#pragma once

#include <QString>

#include <optional>
#include <vector>

/// The cells of an answer layout as written: row 0 is the first line after "grid:",
/// column 0 the first character of each line. Every cell holds an item code, 0 for empty.
class LayoutGrid
{
public:
    /// The builder windows' grid is 20 × 20 cells; no layout may be larger.
    static constexpr int MaxSize = 20;

    LayoutGrid() = default;
    LayoutGrid(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool contains(int row, int column) const;
    /// The item code in a cell; 0 (empty) outside the grid.
    int at(int row, int column) const;
    void set(int row, int column, int code);

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<int> m_cells;
};

/// Columns an answer picture shows: 385 pixels, 20 a cell, with 10 of white either side.
constexpr int MaxDrawingColumns = 18;

/// The sentence for a drawing wider than MaxDrawingColumns, the same wherever it is found.
QString tooWideText(int columns);

/// A character a teacher typed, for a message: itself, and for anything beyond ASCII its
/// code point and, for the characters word processors put in place of ASCII ones, their
/// name and what to type instead ("'–' (U+2013, an en dash: type - instead)").
QString characterText(QChar character);

/// One molecule of a course: its name as the student sees it, its SMILES, its answer
/// picture file (beginner entries only) and its drawing.
struct Layout
{
    QString fileName; ///< the file it was read from, for messages
    QString name;
    QString smiles; ///< empty when the layout gives none
    QString picture;
    LayoutGrid grid;
    int firstGridLine = 0; ///< line number in the file of grid row 0, counted from 1
    int nameLine = 0;      ///< line number in the file of "name:"

    /// Names a cell for a teacher: the molecule, the file and the cell by row and column,
    /// counted from 1, with the line of the file it is on.
    QString cellName(int row, int column) const;
};

/// Reads the text of a layout file. On failure gives nothing and puts the reason, with
/// the file and line, into `error`.
std::optional<Layout> parseLayout(const QString &text, const QString &fileName, QString *error);

/// Reads a layout file (UTF-8, any line ends).
std::optional<Layout> readLayout(const QString &path, QString *error);
