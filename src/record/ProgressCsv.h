#pragma once

#include <QString>

class QIODevice;
class QSqlDatabase;

/// One CSV cell (RFC 4180): quoted when it holds a comma, a quote or a line end, quotes
/// doubled. A cell that begins with =, +, -, @, a tab or a carriage return is given a
/// leading apostrophe and quoted, so that a spreadsheet never runs it as a formula.
QString csvCell(const QString &text);

/// Writes every check of the record open on `database`, oldest first, to `out` as CSV in
/// UTF-8 with CR LF line ends and a header row. False when `out` refused the bytes.
bool writeProgressCsv(const QSqlDatabase &database, QIODevice &out);

/// Writes the record at `databasePath` as CSV to the file `csvPath` ("-" for the standard
/// output); a missing record gives the header row alone. An empty text on success, else
/// one sentence naming the file that failed.
QString exportProgress(const QString &databasePath, const QString &csvPath);
