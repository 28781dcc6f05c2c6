#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// A bond between two atoms of a Molecule (indexes into its atoms).
struct MoleculeBond
{
    int first;
    int second;
    int order; ///< 1 to 3, or AromaticBond
};

/// The order a structure file gives a bond it leaves to aromaticity: one and a half.
constexpr int AromaticBond = 4;

/// A molecule as a chemist's graph: element symbols and the bonds between them, every
/// hydrogen an atom of its own.
struct Molecule
{
    std::vector<std::string> elements; ///< "C", "Cl", "H", …
    std::vector<MoleculeBond> bonds;
    /// The charge of each atom, in the order of `elements`; empty when no atom is charged.
    std::vector<int> charges;

    int chargeOf(std::size_t atom) const { return atom < charges.size() ? charges[atom] : 0; }
};
