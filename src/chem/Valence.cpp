#include "Valence.h"

namespace {

struct UsualValence
{
    std::string_view symbol;
    std::array<int, 3> valences;
    bool electronRich;
};

constexpr UsualValence UsualValences[] = {
    {"H", {1}, false},       {"B", {3}, false},   {"C", {4}, false}, {"Si", {4}, false},
    {"N", {3}, true},        {"P", {3, 5}, true}, {"O", {2}, true},  {"S", {2, 4, 6}, true},
    {"Se", {2, 4, 6}, true}, {"F", {1}, true},    {"Cl", {1}, true}, {"Br", {1}, true},
    {"I", {1}, true},
};

const UsualValence *find(std::string_view symbol)
{
    for (const UsualValence &usual : UsualValences)
        if (usual.symbol == symbol)
            return &usual;
    return nullptr;
}

} // namespace

std::array<int, 3> usualValences(std::string_view symbol)
{
    const UsualValence *usual = find(symbol);
    return usual ? usual->valences : std::array<int, 3>{};
}

bool isElectronRich(std::string_view symbol)
{
    const UsualValence *usual = find(symbol);
    return usual && usual->electronRich;
}
