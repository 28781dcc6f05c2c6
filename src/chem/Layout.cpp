#include "Layout.h"

#include "LayoutCharacters.h"

#include <QFile>
#include <QStringList>

LayoutGrid::LayoutGrid(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_cells(static_cast<size_t>(rows * columns), 0)
{
}

bool LayoutGrid::contains(int row, int column) const
{
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

int LayoutGrid::at(int row, int column) const
{
    return contains(row, column) ? m_cells[static_cast<size_t>(row * m_columns + column)] : 0;
}

void LayoutGrid::set(int row, int column, int code)
{
    Q_ASSERT(contains(row, column));
    m_cells[static_cast<size_t>(row * m_columns + column)] = code;
}

QString Layout::cellName(int row, int column) const
{
    return QStringLiteral("%1 (%2), row %3, column %4 (line %5)")
        .arg(name, fileName)
        .arg(row + 1)
        .arg(column + 1)
        .arg(firstGridLine + row);
}

QString tooWideText(int columns)
{
    return QStringLiteral("the drawing is %1 columns wide and may be at most %2, as many as its "
                          "answer picture shows: draw a long chain bent back on itself, as "
                          "beginner/decane.txt does")
        .arg(columns)
        .arg(MaxDrawingColumns);
}

namespace {

struct Lookalike
{
    char16_t character;
    const char *name;
    const char *instead; ///< what to type; empty when no layout character stands for it
};

// What word processors and web pages put in place of the ASCII characters of a drawing.
constexpr Lookalike Lookalikes[] = {
    {u'\u00a0', "a no-break space", " "},
    {u'\u00a6', "a broken bar", "|"},
    {u'\u00b7', "a middle dot", "."},
    {u'\u2010', "a hyphen", "-"},
    {u'\u2011', "a non-breaking hyphen", "-"},
    {u'\u2012', "a figure dash", "-"},
    {u'\u2013', "an en dash", "-"},
    {u'\u2014', "an em dash", "-"},
    {u'\u2015', "a horizontal bar", "-"},
    {u'\u2018', "a left single quotation mark", ""},
    {u'\u2019', "a right single quotation mark", ""},
    {u'\u201c', "a left double quotation mark", "\""},
    {u'\u201d', "a right double quotation mark", "\""},
    {u'\u2044', "a fraction slash", "/"},
    {u'\u2212', "a minus sign", "-"},
    {u'\u2215', "a division slash", "/"},
    {u'\u2216', "a set minus", "\\"},
    {u'\u2223', "a divides sign", "|"},
    {u'\u2500', "a box-drawing line", "-"},
    {u'\u2502', "a box-drawing line", "|"},
    {u'\u2550', "a double box-drawing line", "="},
    {u'\u2551', "a double box-drawing line", "\""},
    {u'\u3000', "an ideographic space", " "},
    {u'\ufeff', "a zero-width no-break space", ""},
};

} // namespace

QString characterText(QChar character)
{
    if (character == u'\t')
        return QStringLiteral("a tab");
    if (character.unicode() >= 0x20 && character.unicode() < 0x7f)
        return QStringLiteral("'%1'").arg(character);
    const QString code =
        QStringLiteral("U+%1").arg(character.unicode(), 4, 16, QChar(u'0')).toUpper();
    const QString shown = character.isPrint() ? QStringLiteral("'%1' (").arg(character)
                                              : QStringLiteral("a character (");
    for (const Lookalike &lookalike : Lookalikes) {
        if (lookalike.character != character.unicode())
            continue;
        const QString instead =
            *lookalike.instead == '\0'
                ? QString()
                : QStringLiteral(": type %1 instead")
                      .arg(*lookalike.instead == ' ' ? QStringLiteral("a blank")
                                                     : QString::fromLatin1(lookalike.instead));
        return shown + code + QStringLiteral(", ") + QLatin1String(lookalike.name) + instead + u')';
    }
    return shown + code + u')';
}

namespace {

const QString GridKey = QStringLiteral("grid");

// Grid lines keep their leading blanks, which place the drawing, and lose trailing ones,
// which an editor may add or strip unseen.
QString withoutTrailingBlanks(QString line)
{
    while (!line.isEmpty() && line.back() == u' ')
        line.chop(1);
    return line;
}

class Parser
{
public:
    Parser(const QString &fileName, QString *error) : m_fileName(fileName), m_error(error) {}

    std::optional<Layout> parse(const QString &text)
    {
        QStringList lines = text.split(u'\n');
        for (QString &line : lines)
            if (line.endsWith(u'\r'))
                line.chop(1);
        Layout layout;
        layout.fileName = m_fileName;
        int gridStart = -1;
        for (int i = 0; i < lines.size() && gridStart < 0; ++i) {
            if (!readHeaderLine(layout, lines[i], i + 1))
                return std::nullopt;
            if (m_sawGrid)
                gridStart = i + 1;
        }
        if (gridStart < 0)
            return fail(0, QStringLiteral("there is no \"grid:\" line before the drawing"));
        if (layout.name.isEmpty())
            return fail(0, QStringLiteral("the molecule has no \"name:\""));
        layout.firstGridLine = gridStart + 1;
        if (!readGrid(layout, lines.mid(gridStart)))
            return std::nullopt;
        return layout;
    }

private:
    bool readHeaderLine(Layout &layout, const QString &line, int lineNumber)
    {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            return true;
        const qsizetype colon = trimmed.indexOf(u':');
        if (colon < 0)
            return failAt(lineNumber, QStringLiteral("expected \"key: value\" before the grid"));
        const QString key = trimmed.left(colon).trimmed().toLower();
        const QString value = trimmed.mid(colon + 1).trimmed();
        if (key == GridKey) {
            if (!value.isEmpty())
                return failAt(lineNumber,
                              QStringLiteral("the drawing starts on the line after \"grid:\""));
            m_sawGrid = true;
            return true;
        }
        QString *field = key == u"name"      ? &layout.name
                         : key == u"smiles"  ? &layout.smiles
                         : key == u"picture" ? &layout.picture
                                             : nullptr;
        if (!field)
            return failAt(lineNumber, QStringLiteral("unknown key \"%1\" (known: name, smiles, "
                                                     "picture, grid)")
                                          .arg(key));
        if (!field->isEmpty())
            return failAt(lineNumber, QStringLiteral("\"%1\" is given twice").arg(key));
        if (value.isEmpty())
            return failAt(lineNumber, QStringLiteral("\"%1\" has no value").arg(key));
        *field = value;
        if (field == &layout.name)
            layout.nameLine = lineNumber;
        return true;
    }

    bool readGrid(Layout &layout, QStringList rows)
    {
        for (QString &row : rows)
            row = withoutTrailingBlanks(row);
        while (!rows.isEmpty() && rows.back().isEmpty())
            rows.removeLast();
        if (rows.isEmpty())
            return failAt(0, QStringLiteral("the grid is empty"));
        if (rows.size() > LayoutGrid::MaxSize)
            return failAt(layout.firstGridLine + LayoutGrid::MaxSize,
                          QStringLiteral("the drawing has %1 rows; the grid has %2")
                              .arg(rows.size())
                              .arg(LayoutGrid::MaxSize));
        qsizetype columns = 0;
        for (int r = 0; r < rows.size(); ++r) {
            if (rows[r].size() > LayoutGrid::MaxSize)
                return failAt(layout.firstGridLine + r, tooWideText(int(rows[r].size())));
            columns = std::max(columns, rows[r].size());
        }
        layout.grid = LayoutGrid(static_cast<int>(rows.size()), static_cast<int>(columns));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                const QChar character = rows[r][c];
                const int code = itemCodeOfCharacter(character);
                if (code < 0)
                    return failAt(layout.firstGridLine + r,
                                  QStringLiteral("row %1, column %2: %3")
                                      .arg(r + 1)
                                      .arg(c + 1)
                                      .arg(unknownCharacterText(rows[r], c)));
                layout.grid.set(r, c, code);
            }
        }
        return true;
    }

    static QString unknownCharacterText(const QString &row, qsizetype column)
    {
        const QChar character = row[column];
        if (character == u'l' && column > 0 && row[column - 1] == u'C')
            return QStringLiteral("\"Cl\" would take two cells: write L for chlorine");
        if (character == u'l')
            return QStringLiteral("'l' stands for no item: write L for chlorine, | for a "
                                  "vertical single bond");
        return characterText(character) + QStringLiteral(" stands for no item");
    }

    // A line number of 0 names the file alone.
    std::nullopt_t fail(int lineNumber, const QString &why)
    {
        failAt(lineNumber, why);
        return std::nullopt;
    }

    bool failAt(int lineNumber, const QString &why)
    {
        if (m_error)
            *m_error =
                lineNumber > 0
                    ? QStringLiteral("%1, line %2: %3").arg(m_fileName).arg(lineNumber).arg(why)
                    : QStringLiteral("%1: %2").arg(m_fileName, why);
        return false;
    }

    QString m_fileName;
    QString *m_error;
    bool m_sawGrid = false;
};

} // namespace

std::optional<Layout> parseLayout(const QString &text, const QString &fileName, QString *error)
{
    return Parser(fileName, error).parse(text);
}

std::optional<Layout> readLayout(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return parseLayout(QString::fromUtf8(file.readAll()), path, error);
}
