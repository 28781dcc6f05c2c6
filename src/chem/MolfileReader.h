#pragma once

#include "Molecule.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Bytes a structure file may take. A V2000 file holds at most 999 atoms and 999 bonds,
/// about 100 KB written out in full.
constexpr std::size_t MaxMolfileBytes = 256 * 1024;

/// What reading a structure file gave: the molecule, or why there is none.
struct MolfileReading
{
    Molecule molecule;
    std::string title;         ///< the file's first line, without trailing blanks
    std::string error;         ///< empty when the file was read; else the reason, with the line
    int implicitHydrogens = 0; ///< hydrogens the file left to the usual valences

    bool ok() const { return error.empty(); }
};

/// Reads an MDL molfile (V2000): the counts line, the atom and bond blocks and the charges
/// and radicals of the properties block, up to "M  END". Hydrogens the file leaves
/// implicit are added as atoms by the usual valences (C 4, N 3, O 2, S 2, 4 or 6, halogens
/// 1, …, shifted by a charge, one fewer for a doublet radical and two fewer for a singlet
/// or a triplet), so a file from any chemistry editor gives the whole molecule. Refuses a file
/// larger than MaxMolfileBytes, a V3000 file, query atoms and bonds, and every field that
/// does not read as the format defines it.
MolfileReading readMolfile(std::string_view text);

/// The number of atoms the counts line (line 4) of a molfile gives, read from the start of
/// the file alone; none when the file has no such line.
std::optional<int> molfileAtomCount(std::string_view start);
