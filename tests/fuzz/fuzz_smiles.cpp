// libFuzzer target for the SMILES reader, which reads the "smiles:" of a teacher's layouts.
#include "SmilesReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "smiles: %s\n", what);
        std::abort();
    }
}

// Each character gives at most one heavy atom, and a heavy atom at most nine hydrogens (a
// bracket's H9); implicit hydrogens are fewer.
constexpr std::size_t MaxAtoms = MaxSmilesLength * 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const SmilesReading reading = readSmiles(text);
    const Molecule &molecule = reading.molecule;
    if (!reading.ok()) {
        require(molecule.elements.empty() && molecule.bonds.empty(),
                "a refused SMILES that gives atoms or bonds");
        require(reading.errorAt >= 0 && std::size_t(reading.errorAt) <= size,
                "a reason that points outside the SMILES");
        return 0;
    }
    require(size <= MaxSmilesLength && size > 0, "a SMILES over its bound read");
    require(!molecule.elements.empty(), "a SMILES read as no atom");
    require(molecule.elements.size() <= MaxAtoms, "more atoms than the SMILES can give");
    require(molecule.charges.empty() || molecule.charges.size() == molecule.elements.size(),
            "charges that do not match the atoms");
    for (const std::string &element : molecule.elements)
        require(!element.empty() && element.size() <= 2, "an atom without an element");
    for (const MoleculeBond &bond : molecule.bonds) {
        require(bond.first >= 0 && bond.second >= 0 &&
                    std::size_t(bond.first) < molecule.elements.size() &&
                    std::size_t(bond.second) < molecule.elements.size(),
                "a bond to no atom");
        require(bond.first != bond.second, "a bond from an atom to itself");
        require((bond.order >= 1 && bond.order <= 3) || bond.order == AromaticBond,
                "a bond of no order");
    }
    return 0;
}
