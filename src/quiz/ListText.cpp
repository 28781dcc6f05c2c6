#include "ListText.h"

#include "TextDecoding.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The bytes that end a line, a field or a quoted field, looked up by byte value: the
// standard find_first_of calls memchr once per byte, which made reading the first megabyte
// of a long list take milliseconds.
class Stops
{
public:
    constexpr explicit Stops(std::string_view bytes)
    {
        for (char c : bytes)
            m_isStop[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator()(char c) const { return m_isStop[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> m_isStop{};
};

constexpr Stops lineEnds("\r\n");
constexpr Stops fieldEnds(",\r\n");
constexpr Stops quotedFieldEnds("\"\r\n");

// Position of the first of `stops` at or after `from`, or the end of `bytes`.
std::size_t findStop(std::string_view bytes, std::size_t from, const Stops &stops)
{
    std::size_t pos = std::min(from, bytes.size());
    while (pos < bytes.size() && !stops(bytes[pos]))
        ++pos;
    return pos;
}

// Steps over the delimiter at `pos`: a CR LF pair counts as one line end.
std::size_t skipDelimiter(std::string_view bytes, std::size_t pos)
{
    if (pos >= bytes.size())
        return pos;
    if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
        return pos + 2;
    return pos + 1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The raw bytes of the field that starts at `pos`; leaves `pos` on the delimiter after it.
std::string_view readField(std::string_view bytes, std::size_t &pos)
{
    while (pos < bytes.size() && isBlank(bytes[pos]))
        ++pos;
    if (pos < bytes.size() && bytes[pos] == '"') {
        const std::size_t begin = pos + 1;
        const std::size_t end = findStop(bytes, begin, quotedFieldEnds);
        pos = findStop(bytes, end, fieldEnds);
        return bytes.substr(begin, end - begin);
    }
    const std::size_t begin = pos;
    pos = findStop(bytes, begin, fieldEnds);
    return trimBlanks(bytes.substr(begin, pos - begin));
}

} // namespace

NameList parseNameList(std::string_view bytes, std::size_t capacity, BlankLines blankLines)
{
    NameList list;
    skipByteOrderMark(bytes);
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = findStop(bytes, pos, lineEnds);
        ++lineNumber;
        const std::string_view raw = bytes.substr(pos, end - pos);
        if (blankLines == BlankLines::Skip && trimBlanks(raw).empty()) {
            if (list.blankLines++ == 0)
                list.firstBlankLine = lineNumber;
        } else if (list.names.size() < capacity) {
            DecodedText line = decodeListText(raw, MaxNameBytes);
            if (line.cut)
                list.cutLines.push_back(lineNumber);
            list.names.push_back(std::move(line.text));
            list.lineNumbers.push_back(lineNumber);
        } else {
            ++list.ignoredLines;
        }
        pos = skipDelimiter(bytes, end);
    }
    return list;
}

std::vector<QuizValue> parseAnswerFields(std::string_view bytes, std::size_t count)
{
    std::vector<std::size_t> positions(count);
    std::iota(positions.begin(), positions.end(), std::size_t{1});
    return parseAnswerFieldsAt(bytes, positions);
}

std::vector<QuizValue> parseAnswerFieldsAt(std::string_view bytes,
                                           const std::vector<std::size_t> &positions)
{
    std::vector<QuizValue> fields(positions.size());
    skipByteOrderMark(bytes);
    std::size_t pos = 0;
    std::size_t position = 1;
    for (std::size_t k = 0; k < positions.size() && pos < bytes.size(); ++position) {
        const std::string_view raw = readField(bytes, pos);
        pos = skipDelimiter(bytes, pos);
        if (position != positions[k])
            continue;
        if (!raw.empty())
            fields[k] = QuizValue(decodeListText(raw, MaxNameBytes).text);
        ++k;
    }
    return fields;
}
