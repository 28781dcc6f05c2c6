#pragma once

#include <cstdio>
#include <string>
#include <vector>

/// An atom of a hand-written structure file, and its charge code of the atom block.
struct FixtureAtom
{
    std::string symbol;
    int chargeCode = 0;
};

/// A bond of a hand-written structure file, atoms counted from 1 as in the file.
struct FixtureBond
{
    int first;
    int second;
    int type;
};

/// A V2000 molfile as a chemistry editor writes it, every field in its columns, ending
/// with `properties` and "M  END".
inline std::string molfileOf(const std::vector<FixtureAtom> &atoms,
                             const std::vector<FixtureBond> &bonds,
                             const std::string &properties = {}, const std::string &title = "m")
{
    std::string text = title + "\n  hand-written\n\n";
    char line[128];
    std::snprintf(line, sizeof line, "%3zu%3zu  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(),
                  bonds.size());
    text += line;
    double x = 0;
    for (const FixtureAtom &atom : atoms) {
        std::snprintf(line, sizeof line,
                      "%10.4f%10.4f%10.4f %-3s 0%3d  0  0  0  0  0  0  0  0  0  0\n", x, -x, 0.0,
                      atom.symbol.c_str(), atom.chargeCode);
        text += line;
        x += 1.5;
    }
    for (const FixtureBond &bond : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d%3d  0\n", bond.first, bond.second, bond.type);
        text += line;
    }
    return text + properties + "M  END\n";
}
