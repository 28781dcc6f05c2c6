#pragma once

#include "Molecule.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

/// `count` CH atoms, each bonded to three others at random (by pairing the bonds' ends
/// shuffled by `seed`, until no atom is bonded to itself or twice to one other): every
/// atom looks like every other, so only a search can tell two such molecules apart.
inline Molecule alikeAtoms(int count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    for (;;) {
        std::vector<int> ends;
        for (int atom = 0; atom < count; ++atom)
            ends.insert(ends.end(), 3, atom);
        for (std::size_t i = ends.size() - 1; i > 0; --i)
            std::swap(ends[i], ends[random() % (i + 1)]);
        Molecule molecule;
        molecule.elements.assign(std::size_t(count), "C");
        bool simple = true;
        for (std::size_t i = 0; simple && i < ends.size(); i += 2) {
            const auto [a, b] = std::minmax(ends[i], ends[i + 1]);
            simple = a != b && std::none_of(molecule.bonds.begin(), molecule.bonds.end(),
                                            [&](const MoleculeBond &bond) {
                                                return bond.first == a && bond.second == b;
                                            });
            molecule.bonds.push_back({a, b, 1});
        }
        if (!simple)
            continue;
        for (int atom = 0; atom < count; ++atom) {
            molecule.bonds.push_back({atom, int(molecule.elements.size()), 1});
            molecule.elements.push_back("H");
        }
        return molecule;
    }
}
