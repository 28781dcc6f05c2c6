#pragma once

#include "Molecule.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// A molecule as the comparison of structures sees it: its heavy atoms, each with its
/// element, the hydrogens it holds and its charge, and the bonds between them. A hydrogen
/// that is singly bonded to one atom other than hydrogen is counted on that atom; any
/// other hydrogen (in H2, say) stays an atom of the graph, so a molecule without heavy
/// atoms is compared too. Six-membered rings of alternating single and double bonds are
/// aromatic here, so the two Kekulé forms of a ring are the same graph.
class StructureGraph
{
public:
    struct Atom
    {
        std::uint32_t element = 0; ///< the symbol's letters packed into one number
        std::uint16_t hydrogens = 0;
        std::int16_t charge = 0;
    };
    struct Bond
    {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        std::uint8_t order = 0; ///< 1 to 3, or AromaticBond
    };

    StructureGraph() = default;
    explicit StructureGraph(const Molecule &molecule);

    const std::vector<Atom> &atoms() const { return m_atoms; }
    const std::vector<Bond> &bonds() const { return m_bonds; }
    /// The bytes the graph holds, for bounding how many are kept.
    std::size_t bytes() const;

private:
    std::vector<Atom> m_atoms;
    std::vector<Bond> m_bonds;
};

/// What a comparison of two structures found.
enum class Sameness {
    Same,
    Different,
    /// The search for a pairing of the atoms reached its bound before it ended.
    Undecided,
};

/// How many pairings of an atom of one molecule with an atom of the other the search may
/// try. A molecule that fits on the grid needs a few per atom; the bound keeps a graph
/// whose atoms all look alike (a hundred and fifty CH atoms bonded at random, each to
/// three others) from holding the window up. A pairing takes some 50 to 100 ns, so the
/// bound is reached in under 10 ms.
constexpr long MaxPairingsTried = 100000;

/// Whether two molecules are the same structure: a one-to-one map of atoms that keeps
/// every element, hydrogen count and charge and every bond with its order. Where a file
/// gives an aromatic bond, a single or a double bond stands for it. Positions in space play
/// no part, so turned and mirrored drawings are the same molecule, and E and Z are not told
/// apart. The atoms are first sorted into classes by what surrounds them, round after
/// round (the first step of canonical labelling); molecules whose classes differ are
/// different, and only atoms of one class are ever paired in the search.
///
/// `tried`, where given, receives the pairings the search tried, so that a caller that
/// compares one drawing with many molecules can bound them all together.
Sameness compareStructures(const StructureGraph &a, const StructureGraph &b,
                           long maxPairings = MaxPairingsTried, long *tried = nullptr);

/// The same comparison of two whole molecules.
Sameness compareStructures(const Molecule &a, const Molecule &b);
