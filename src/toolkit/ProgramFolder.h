#pragma once

#include "ListFiles.h"

#include <QString>

/// Reading files from the program folder, and only from there.
namespace ProgramFolder {

/// A file name from a list, checked to stay inside the program folder.
struct Resolved
{
    QString path;         ///< program folder, "/" and the name
    bool refused = false; ///< absolute, or reaching outside the folder
};

/// Joins a name taken from a list file to the program folder. Names that are absolute,
/// hold a ".." part, or lead out of the folder through a link are refused.
Resolved resolve(const QString &name);

/// Bytes a list file may take; a names list of 500 long lines fits well inside.
constexpr qint64 ListByteBudget = 1 << 20;

/// Opens, reads at most `budget` bytes of, and closes the list file `fileName`.
ListFile readListFile(const QString &fileName, qint64 budget = ListByteBudget);

/// The list files of the program folder, for the builder windows' loads.
ListFiles &listFiles();

} // namespace ProgramFolder
