#include "LayoutCharacters.h"

#include "ItemCodes.h"

#include <array>

namespace {

// Indexed by item code. Bonds look like their tile where ASCII can draw it; the diagonal
// double and triple bonds, which it cannot, read from their top stroke: '>' and '}' set
// off down to the right as a falling bond runs, '<' and '{' down to the left as a rising
// one. Chlorine is L because a lower-case l would pass for the vertical bond.
constexpr std::array<char, ItemCodeCount> Characters = {
    ' ',  // 0 empty cell (the delete item)
    'L',  // 1 chlorine
    'C',  // 2 carbon
    'O',  // 3 oxygen
    'H',  // 4 hydrogen
    '-',  // 5 single bond, horizontal
    '|',  // 6 single bond, vertical
    '=',  // 7 double bond, horizontal
    '"',  // 8 double bond, vertical
    '<',  // 9 double bond, rising diagonal
    '>',  // 10 double bond, falling diagonal
    '\\', // 11 single bond, falling diagonal
    '/',  // 12 single bond, rising diagonal
    '#',  // 13 triple bond, horizontal
    '}',  // 14 triple bond, falling diagonal
    '{',  // 15 triple bond, rising diagonal
    '!',  // 16 triple bond, vertical
    'N',  // 17 nitrogen
    'S',  // 18 sulfur
    '1',  // 19 atom 1
    '2',  // 20 atom 2
    '3',  // 21 atom 3
    '4',  // 22 atom 4
};

} // namespace

int itemCodeOfCharacter(QChar character)
{
    if (character == u'.')
        return 0;
    for (int code = 0; code < ItemCodeCount; ++code)
        if (character == QLatin1Char(Characters[code]))
            return code;
    return -1;
}

QChar characterOfItemCode(int code)
{
    return isItemCode(code) ? QChar(QLatin1Char(Characters[code])) : QChar();
}
