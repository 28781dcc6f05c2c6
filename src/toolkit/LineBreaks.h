#pragma once

#include <QString>

/// The program's texts join their lines with CR LF, as the list files and the prompts do.
inline const QString CrLf = QStringLiteral("\r\n");

/// `text` with each CR LF turned into LF, the only line break a Qt label makes.
inline QString labelLines(QString text)
{
    return text.replace(CrLf, QStringLiteral("\n"));
}
