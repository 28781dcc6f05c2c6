// libFuzzer target for the structure file reader (MDL molfiles, V2000).
#include "HillFormula.h"
#include "MolfileReader.h"
#include "StructureMatch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "molfile: %s\n", what);
        std::abort();
    }
}

// The largest molecule a file can give: 999 atoms, each with at most six added hydrogens.
constexpr std::size_t MaxAtoms = 999 * 7;

// Comparing a molecule with itself searches the most; small ones keep each run short.
constexpr std::size_t MaxAtomsCompared = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const MolfileReading reading = readMolfile(bytes);
    const Molecule &molecule = reading.molecule;
    if (!reading.ok()) {
        require(molecule.elements.empty() && molecule.bonds.empty(),
                "a refused file that gives atoms or bonds");
        return 0;
    }
    require(size <= MaxMolfileBytes, "a file over the budget read");
    require(molecule.elements.size() <= MaxAtoms, "more atoms than a V2000 file can give");
    for (const std::string &element : molecule.elements)
        require(!element.empty() && element.size() <= 3, "an element that is no symbol");
    for (const MoleculeBond &bond : molecule.bonds) {
        const int atoms = int(molecule.elements.size());
        require(bond.first >= 0 && bond.first < atoms && bond.second >= 0 && bond.second < atoms,
                "a bond to an atom that is not there");
        require(bond.first != bond.second, "a bond from an atom to itself");
        require(bond.order >= 1 && bond.order <= AromaticBond, "a bond order out of range");
    }
    require(!hillFormula(molecule.elements).empty() || molecule.elements.empty(),
            "no formula for a molecule with atoms");
    if (molecule.elements.size() <= MaxAtomsCompared) {
        // The same molecule with its atoms in the opposite order is the same structure.
        Molecule reversed;
        const int last = int(molecule.elements.size()) - 1;
        reversed.elements.assign(molecule.elements.rbegin(), molecule.elements.rend());
        reversed.charges.assign(molecule.charges.rbegin(), molecule.charges.rend());
        for (const MoleculeBond &bond : molecule.bonds)
            reversed.bonds.push_back({last - bond.first, last - bond.second, bond.order});
        // The search may reach its bound on a molecule whose atoms all look alike; it
        // must never find the molecule different from itself.
        require(compareStructures(molecule, reversed) != Sameness::Different,
                "a molecule that differs from itself");
    }
    return 0;
}
