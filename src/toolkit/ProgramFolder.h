#pragma once

#include "ListFiles.h"

#include <QString>

/// Reading the list files of the program folder, and only from there.
namespace ProgramFolder {

/// Bytes a list file may take; a names list of 500 long lines fits well inside.
constexpr qint64 ListByteBudget = 1 << 20;

/// Opens, reads at most `budget` bytes of, and closes the list file `fileName`.
ListFile readListFile(const QString &fileName, qint64 budget = ListByteBudget);

/// The list files of the program folder, for the builder windows' loads.
ListFiles &listFiles();

} // namespace ProgramFolder
