#include "NameTokens.h"

#include "ReadingSentences.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

/// One written form of the vocabulary and the token it makes.
struct Word
{
    std::string_view text; ///< lower case; a blank in it also matches no blank
    TokenKind kind;
    int value = 0;
    bool trivial = false;
    bool full = false;
    bool explicitCarbon = false;
};

constexpr int suffix(SuffixGroup group)
{
    return int(group);
}
constexpr int whole(WholeSubstituent group)
{
    return int(group);
}

using K = TokenKind;
using G = SuffixGroup;
using W = WholeSubstituent;

// The chain stems, methane to icosane, and the trivial stems that take only the endings of
// acids and their relatives (acetic acid, formaldehyde).
const Word vocabulary[] = {
    {"meth", K::Stem, 1},
    {"eth", K::Stem, 2},
    {"prop", K::Stem, 3},
    {"but", K::Stem, 4},
    {"pent", K::Stem, 5},
    {"hex", K::Stem, 6},
    {"hept", K::Stem, 7},
    {"oct", K::Stem, 8},
    {"non", K::Stem, 9},
    {"dec", K::Stem, 10},
    {"undec", K::Stem, 11},
    {"dodec", K::Stem, 12},
    {"tridec", K::Stem, 13},
    {"tetradec", K::Stem, 14},
    {"pentadec", K::Stem, 15},
    {"hexadec", K::Stem, 16},
    {"heptadec", K::Stem, 17},
    {"octadec", K::Stem, 18},
    {"nonadec", K::Stem, 19},
    {"icos", K::Stem, 20},
    {"eicos", K::Stem, 20},
    {"form", K::Stem, 1, true},
    {"acet", K::Stem, 2, true},
    {"propion", K::Stem, 3, true},
    {"butyr", K::Stem, 4, true},

    {"di", K::Multiplier, 2},
    {"tri", K::Multiplier, 3},
    {"tetra", K::Multiplier, 4},
    {"penta", K::Multiplier, 5},
    {"hexa", K::Multiplier, 6},
    {"hepta", K::Multiplier, 7},
    {"octa", K::Multiplier, 8},
    {"nona", K::Multiplier, 9},
    {"deca", K::Multiplier, 10},
    {"bis", K::GroupMultiplier, 2},
    {"tris", K::GroupMultiplier, 3},
    {"tetrakis", K::GroupMultiplier, 4},

    {"cyclo", K::Cyclo},
    {"ane", K::Saturated, 0, false, true},
    {"an", K::Saturated},
    {"ene", K::Ene, 0, false, true},
    {"en", K::Ene},
    {"yne", K::Yne, 0, false, true},
    {"yn", K::Yne},
    {"a", K::EuphonicA},

    {"ol", K::Suffix, suffix(G::Alcohol)},
    {"thiol", K::Suffix, suffix(G::Thiol)},
    {"amine", K::Suffix, suffix(G::Amine)},
    {"one", K::Suffix, suffix(G::Ketone)},
    {"al", K::Suffix, suffix(G::Aldehyde)},
    {"oic acid", K::Suffix, suffix(G::Acid)},
    {"oate", K::Suffix, suffix(G::Ester)},
    {"oyl chloride", K::Suffix, suffix(G::AcylChloride)},
    {"amide", K::Suffix, suffix(G::Amide)},
    {"nitrile", K::Suffix, suffix(G::Nitrile)},
    {"oic anhydride", K::Suffix, suffix(G::Anhydride)},
    {"carboxylic acid", K::Suffix, suffix(G::Acid), false, false, true},
    {"carboxylate", K::Suffix, suffix(G::Ester), false, false, true},
    {"carbonyl chloride", K::Suffix, suffix(G::AcylChloride), false, false, true},
    {"carboxamide", K::Suffix, suffix(G::Amide), false, false, true},
    {"carbonitrile", K::Suffix, suffix(G::Nitrile), false, false, true},
    {"carbaldehyde", K::Suffix, suffix(G::Aldehyde), false, false, true},
    {"carboxylic anhydride", K::Suffix, suffix(G::Anhydride), false, false, true},
    // The endings of the trivial stems.
    {"ic acid", K::Suffix, suffix(G::Acid), true},
    {"ate", K::Suffix, suffix(G::Ester), true},
    {"yl chloride", K::Suffix, suffix(G::AcylChloride), true},
    {"amide", K::Suffix, suffix(G::Amide), true},
    {"onitrile", K::Suffix, suffix(G::Nitrile), true},
    {"aldehyde", K::Suffix, suffix(G::Aldehyde), true},
    {"ic anhydride", K::Suffix, suffix(G::Anhydride), true},

    {"yl", K::SubstituentEnd, int(SubstituentBond::Single)},
    {"ylidene", K::SubstituentEnd, int(SubstituentBond::Double)},
    {"oxy", K::SubstituentEnd, int(SubstituentBond::Oxy)},
    {"yloxy", K::SubstituentEnd, int(SubstituentBond::Oxy)},

    {"chloro", K::Substituent, whole(W::Chloro)},
    {"hydroxy", K::Substituent, whole(W::Hydroxy)},
    {"amino", K::Substituent, whole(W::Amino)},
    {"oxo", K::Substituent, whole(W::Oxo)},
    {"cyano", K::Substituent, whole(W::Cyano)},
    {"sulfanyl", K::Substituent, whole(W::Sulfanyl)},
    {"mercapto", K::Substituent, whole(W::Sulfanyl), true},
    {"phenyl", K::Substituent, whole(W::Phenyl)},
    {"phenoxy", K::Substituent, whole(W::Phenoxy)},
    {"carboxy", K::Substituent, whole(W::Carboxy)},
    {"benzyl", K::Substituent, whole(W::Benzyl), true},
    {"vinyl", K::Substituent, whole(W::Vinyl), true},
    {"allyl", K::Substituent, whole(W::Allyl), true},
    {"isopropyl", K::Substituent, whole(W::Isopropyl), true},
    {"isobutyl", K::Substituent, whole(W::Isobutyl), true},
    {"sec-butyl", K::Substituent, whole(W::SecButyl), true},
    {"s-butyl", K::Substituent, whole(W::SecButyl), true},
    {"tert-butyl", K::Substituent, whole(W::TertButyl), true},
    {"t-butyl", K::Substituent, whole(W::TertButyl), true},
    {"neopentyl", K::Substituent, whole(W::Neopentyl), true},

    {"benzene", K::Parent, int(WholeParent::Benzene), false, true},
    {"benzen", K::Parent, int(WholeParent::Benzene)},
    {"phenol", K::Parent, int(WholeParent::Phenol)},
    {"amine", K::Parent, int(WholeParent::Amine)},
};

// The words beginning with each letter, longest first, so that the first split found uses
// the longest word ("tetradecane" is one stem, not four of "decane").
const std::array<std::vector<const Word *>, 26> &wordsByLetter()
{
    static const std::array<std::vector<const Word *>, 26> table = [] {
        std::array<std::vector<const Word *>, 26> byLetter;
        for (const Word &word : vocabulary)
            byLetter[std::size_t(word.text[0] - 'a')].push_back(&word);
        for (auto &words : byLetter)
            std::stable_sort(words.begin(), words.end(), [](const Word *a, const Word *b) {
                return a->text.size() > b->text.size();
            });
        return byLetter;
    }();
    return table;
}

/// How many characters of `text` from `at` the word matches, or 0. A blank in the word
/// matches a blank or none.
int matchLength(std::string_view text, std::size_t at, std::string_view word)
{
    std::size_t i = at;
    for (char letter : word) {
        if (letter == ' ') {
            if (i < text.size() && text[i] == ' ')
                ++i;
            continue;
        }
        if (i >= text.size() || text[i] != letter)
            return 0;
        ++i;
    }
    return int(i - at);
}

// The state between two tokens: the kind of the one before, told apart for the trivial
// stems, which take endings of their own; one more for the start of the name.
constexpr int StateCount = 2 * TokenKindCount + 1;
constexpr int StartState = 2 * TokenKindCount;

int stateAfter(const Token &token)
{
    return 2 * int(token.kind) + (token.trivial ? 1 : 0);
}

bool startsPrefixOrParent(TokenKind kind)
{
    return kind == K::Locants || kind == K::Multiplier || kind == K::GroupMultiplier ||
           kind == K::Stem || kind == K::Cyclo || kind == K::Substituent || kind == K::Parent ||
           kind == K::Open;
}

/// Whether `next` may follow the state `state`: the order word parts take in a name.
bool mayFollow(int state, const Token &next)
{
    const TokenKind kind = next.kind;
    if (state == StartState)
        return startsPrefixOrParent(kind);
    const auto before = TokenKind(state / 2);
    const bool trivialBefore = state % 2 == 1;
    const bool normalSuffix = kind == K::Suffix && !next.trivial;
    switch (before) {
    case K::Space:
        return startsPrefixOrParent(kind);
    case K::Locants:
        return kind == K::Hyphen;
    case K::Hyphen:
        return startsPrefixOrParent(kind) || kind == K::Ene || kind == K::Yne || normalSuffix ||
               kind == K::SubstituentEnd;
    case K::Open:
        return startsPrefixOrParent(kind) && kind != K::Parent;
    case K::Close:
        return (startsPrefixOrParent(kind) && kind != K::Locants) || kind == K::Hyphen ||
               kind == K::Space || kind == K::Close;
    case K::Multiplier:
        return kind == K::Stem || kind == K::Cyclo || kind == K::Substituent || kind == K::Ene ||
               kind == K::Yne || normalSuffix || kind == K::Open;
    case K::GroupMultiplier:
        return kind == K::Open;
    case K::Stem:
        if (trivialBefore)
            return kind == K::Suffix && next.trivial;
        return kind == K::Saturated || kind == K::Ene || kind == K::Yne || kind == K::EuphonicA ||
               kind == K::SubstituentEnd || kind == K::Hyphen;
    case K::Cyclo:
        return kind == K::Stem && !next.trivial;
    case K::Saturated:
    case K::Ene:
    case K::Yne:
        return kind == K::Hyphen || normalSuffix || kind == K::Multiplier ||
               kind == K::SubstituentEnd || (before != K::Yne && kind == K::Yne);
    case K::EuphonicA:
        return kind == K::Hyphen || kind == K::Multiplier;
    case K::Suffix:
        return false;
    case K::SubstituentEnd:
    case K::Substituent:
        return (startsPrefixOrParent(kind) && kind != K::Locants) || kind == K::Hyphen ||
               kind == K::Close || kind == K::Space;
    case K::Parent:
        return kind == K::Hyphen || normalSuffix || kind == K::Multiplier;
    }
    return false;
}

bool mayEnd(int state)
{
    if (state == StartState)
        return false;
    switch (TokenKind(state / 2)) {
    case K::Saturated:
    case K::Ene:
    case K::Yne:
    case K::Suffix:
    case K::Parent:
    case K::SubstituentEnd:
    case K::Substituent:
    case K::Close:
        return true;
    default:
        return false;
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// A locant number beyond any chain is kept as this, so that no number overflows.
constexpr int LocantCeiling = 10000;

/// The locants written from `at`: numbers and "n" separated by commas. Empty when none.
Token locantsAt(std::string_view text, std::size_t at)
{
    Token token{K::Locants};
    std::size_t i = at;
    for (;;) {
        if (i < text.size() && isDigit(text[i])) {
            int number = 0;
            while (i < text.size() && isDigit(text[i])) {
                number = std::min(LocantCeiling, number * 10 + (text[i] - '0'));
                ++i;
            }
            token.locants.push_back({number});
        } else if (i < text.size() && text[i] == 'n' &&
                   (i + 1 == text.size() || text[i + 1] == ',' || text[i + 1] == '-')) {
            token.locants.push_back({0});
            ++i;
        } else {
            break;
        }
        if (i + 1 < text.size() && text[i] == ',' && (isDigit(text[i + 1]) || text[i + 1] == 'n'))
            ++i;
        else
            break;
    }
    token.start = int(at);
    token.length = int(i - at);
    if (token.locants.empty())
        token.length = 0;
    return token;
}

/// Every token that could begin at `at`, longest first within each kind of character.
std::vector<Token> candidatesAt(std::string_view text, std::size_t at)
{
    std::vector<Token> found;
    const char c = text[at];
    const Token locants = locantsAt(text, at);
    if (locants.length > 0)
        found.push_back(locants);
    auto single = [&](TokenKind kind) { found.push_back(Token(kind, int(at), 1)); };
    switch (c) {
    case '-':
        single(K::Hyphen);
        break;
    case '(':
    case '[':
    case '{':
        single(K::Open);
        break;
    case ')':
    case ']':
    case '}':
        single(K::Close);
        break;
    case ' ':
        single(K::Space);
        break;
    default:
        break;
    }
    if (isLetter(c)) {
        for (const Word *word : wordsByLetter()[std::size_t(c - 'a')]) {
            const int length = matchLength(text, at, word->text);
            if (length == 0)
                continue;
            Token token{word->kind, int(at), length, word->value};
            token.trivial = word->trivial;
            token.full = word->full;
            token.explicitCarbon = word->explicitCarbon;
            found.push_back(std::move(token));
        }
    }
    return found;
}

int editDistance(std::string_view a, std::string_view b)
{
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = int(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

/// A whole word a student may have meant, and the state after it.
struct Suggestion
{
    std::string text;
    int state;
};

const std::vector<Suggestion> &suggestions()
{
    static const std::vector<Suggestion> words = [] {
        std::vector<Suggestion> list;
        auto state = [](TokenKind kind) { return 2 * int(kind); };
        for (const Word &word : vocabulary) {
            if (word.kind == K::Stem && !word.trivial) {
                const std::string stem(word.text);
                list.push_back({stem + "yl", state(K::SubstituentEnd)});
                list.push_back({stem + "ane", state(K::Saturated)});
                list.push_back({stem + "ene", state(K::Ene)});
                list.push_back({stem + "yne", state(K::Yne)});
                list.push_back({stem + "an", state(K::Saturated)});
                list.push_back({stem + "oxy", state(K::SubstituentEnd)});
                list.push_back({stem + "anol", state(K::Suffix)});
                list.push_back({stem + "anal", state(K::Suffix)});
                list.push_back({stem + "anone", state(K::Suffix)});
                list.push_back({stem + "anamine", state(K::Suffix)});
                list.push_back({stem + "anamide", state(K::Suffix)});
                list.push_back({stem + "anoate", state(K::Suffix)});
                list.push_back({stem + "anoic acid", state(K::Suffix)});
                list.push_back({stem + "anenitrile", state(K::Suffix)});
                list.push_back({stem + "anethiol", state(K::Suffix)});
                if (word.value >= 3 && word.value <= 8) {
                    list.push_back({"cyclo" + stem + "ane", state(K::Saturated)});
                    list.push_back({"cyclo" + stem + "yl", state(K::SubstituentEnd)});
                }
            } else if (word.kind == K::Substituent || word.kind == K::Parent ||
                       word.kind == K::Multiplier || (word.kind == K::Suffix && !word.trivial)) {
                list.push_back({std::string(word.text), 2 * int(word.kind)});
            }
        }
        return list;
    }();
    return words;
}

} // namespace

Tokenizing tokenizeName(std::string_view text)
{
    const std::size_t n = text.size();
    std::vector<std::vector<Token>> candidates(n);
    for (std::size_t at = 0; at < n; ++at)
        candidates[at] = candidatesAt(text, at);

    // readable[at][state]: the text from `at` splits into tokens after a token of `state`.
    // Filled from the end, so no split is tried twice and nothing recurses.
    std::vector<std::array<bool, StateCount>> readable(n + 1);
    for (int state = 0; state < StateCount; ++state)
        readable[n][std::size_t(state)] = mayEnd(state);
    for (std::size_t at = n; at-- > 0;) {
        for (int state = 0; state < StateCount; ++state) {
            bool any = false;
            for (const Token &token : candidates[at])
                if (mayFollow(state, token) &&
                    readable[at + std::size_t(token.length)][std::size_t(stateAfter(token))]) {
                    any = true;
                    break;
                }
            readable[at][std::size_t(state)] = any;
        }
    }

    Tokenizing result;
    if (n > 0 && readable[0][StartState]) {
        std::size_t at = 0;
        int state = StartState;
        while (at < n) {
            for (const Token &token : candidates[at]) {
                if (mayFollow(state, token) &&
                    readable[at + std::size_t(token.length)][std::size_t(stateAfter(token))]) {
                    result.tokens.push_back(token);
                    state = stateAfter(token);
                    at += std::size_t(token.length);
                    break;
                }
            }
        }
        return result;
    }

    // Where the name stops making sense: the furthest point any split from the start
    // reaches.
    std::vector<std::array<bool, StateCount>> reached(n + 1);
    reached[0][StartState] = true;
    std::size_t furthest = 0;
    for (std::size_t at = 0; at < n; ++at) {
        for (int state = 0; state < StateCount; ++state) {
            if (!reached[at][std::size_t(state)])
                continue;
            furthest = std::max(furthest, at);
            for (const Token &token : candidates[at])
                if (mayFollow(state, token))
                    reached[at + std::size_t(token.length)][std::size_t(stateAfter(token))] = true;
        }
    }
    for (int state = 0; state < StateCount; ++state)
        if (reached[n][std::size_t(state)])
            furthest = n;

    if (furthest >= n) {
        result.error = ReadingSentences::nameEndsTooSoon();
        result.errorStart = int(n);
        return result;
    }
    std::size_t wordStart = furthest;
    while (wordStart > 0 && isLetter(text[wordStart - 1]))
        --wordStart;
    std::size_t wordEnd = furthest;
    while (wordEnd < n && isLetter(text[wordEnd]))
        ++wordEnd;
    if (wordEnd == wordStart) {
        // A sign or a number where none can stand.
        result.error = ReadingSentences::cannotStandHere(text.substr(furthest, 1));
        result.errorStart = int(furthest);
        result.errorLength = 1;
        return result;
    }
    const std::string_view word = text.substr(wordStart, wordEnd - wordStart);

    // The nearest word of the vocabulary: the whole word, or a first part of it that lets
    // the rest of the name read.
    int bestDistance = 3;
    std::size_t bestLength = word.size();
    std::string bestWord;
    for (const Suggestion &suggestion : suggestions()) {
        const std::string_view known = suggestion.text;
        const std::size_t shortest = known.size() > 2 ? known.size() - 2 : 1;
        for (std::size_t length = shortest; length <= std::min(word.size(), known.size() + 2);
             ++length) {
            const bool rest = length == word.size()
                                  ? mayEnd(suggestion.state)
                                  : readable[wordStart + length][std::size_t(suggestion.state)];
            if (!rest)
                continue;
            const int distance = editDistance(word.substr(0, length), known);
            if (distance > 0 && distance < bestDistance && distance * 3 <= int(known.size())) {
                bestDistance = distance;
                bestLength = length;
                bestWord = suggestion.text;
            }
        }
    }
    result.errorStart = int(wordStart);
    result.errorLength = int(bestLength);
    if (bestWord.empty())
        result.error = ReadingSentences::unknownWord(word);
    else
        result.error = ReadingSentences::unknownWord(word.substr(0, bestLength), bestWord);
    return result;
}
