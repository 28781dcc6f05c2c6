#pragma once

#include "Molecule.h"

#include <QString>
#include <QStringList>

#include <optional>

/// Reads a molecule file for naming: an MDL molfile (a ".mol" or ".sdf" file, or any file
/// whose fourth line is a V2000 counts line) or an answer layout. Gives nothing, and the
/// reason naming the file in `error`, for a file that is missing, not a regular file, larger
/// than a structure file may be, or no sound molecule.
std::optional<Molecule> readMoleculeFile(const QString &path, QString *error);

/// What a command of the names gives: its exit status, or a wrong command line to report.
struct NameCommandResult
{
    int status = 0;
    QString wrongCommandLine; ///< why the command line is wrong; empty when it is not
};

/// `name FILE...`: prints the school name of each file's molecule, the name alone for one
/// file and "FILE: NAME" for several, one line each. A file that cannot be read or whose
/// molecule cannot be named is reported on standard error naming the file; status 1.
NameCommandResult printNames(const QStringList &arguments);

/// `structure NAME... [-o FOLDER]`: a V2000 molfile of each name, every hydrogen an atom,
/// on standard output (several as one SD file) or as FOLDER/NAME.mol. A name that reads but
/// is not the school name gives its structure all the same, with the rule it breaks on
/// standard error; a name that does not read gives the reason and status 1.
NameCommandResult writeStructures(const QStringList &arguments);
