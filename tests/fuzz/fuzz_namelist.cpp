// libFuzzer target for the names-list reader: any bytes a teacher's editor could save.
#include "ListText.h"
#include "TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "names list: %s\n", what);
        std::abort();
    }
}

// Lines by the reader's own rule, counted without it: CR LF, CR or LF ends a line, and a
// line end at the very end starts no further line.
std::size_t countLines(std::string_view bytes)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            ++lines;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        }
    }
    const char last = bytes.empty() ? '\n' : bytes.back();
    return lines + (last == '\n' || last == '\r' ? 0 : 1);
}

void checkList(std::string_view bytes, std::size_t capacity)
{
    const NameList list = parseNameList(bytes, capacity);
    std::string_view body = bytes;
    skipByteOrderMark(body);

    require(list.names.size() <= capacity, "more names kept than the capacity");
    require(list.names.size() + list.ignoredLines == countLines(body),
            "kept and ignored lines do not add up to the lines of the file");
    require(list.ignoredLines == 0 || list.names.size() == capacity,
            "lines ignored before the capacity was reached");
    std::size_t kept = 0;
    for (const std::string &name : list.names) {
        require(name.size() <= MaxNameBytes, "a name longer than MaxNameBytes");
        require(isValidUtf8(name), "a name that is not UTF-8");
        require(name.find_first_of("\r\n") == std::string::npos, "a line end inside a name");
        kept += name.size();
    }
    require(kept <= capacity * MaxNameBytes, "more text kept than capacity x MaxNameBytes");
    std::size_t previous = 0;
    for (const std::size_t line : list.cutLines) {
        require(line > previous && line <= list.names.size(), "cut line numbers out of order");
        previous = line;
    }
}

} // namespace

// A whole file as a load reads it: decoded, then split with blank lines skipped.
void checkLoad(std::string_view bytes)
{
    const ListBytes decoded = decodeListFile(bytes);
    if (!decoded.text) {
        require(decoded.badByte < bytes.size(), "the byte that is not text lies past the end");
        return;
    }
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (utf16)
        require(isValidUtf8(decoded.bytes), "UTF-16 decoded to something other than UTF-8");
    else
        require(decoded.bytes == bytes, "bytes that are not UTF-16 were changed");
    require(decoded.bytes.size() <= bytes.size() * 2, "decoding grew the text more than twice");
    const NameList all = parseNameList(decoded.bytes, QuizState::MaxEntries, BlankLines::Skip);
    require(all.lineNumbers.size() == all.names.size(), "a name without its line number");
    std::size_t previous = 0;
    for (std::size_t k = 0; k < all.names.size(); ++k) {
        require(all.lineNumbers[k] > previous, "line numbers out of order");
        // A line with text is kept even where its first bytes, all that an overlong line
        // keeps, are blanks; that line is reported as cut.
        const bool cut = std::find(all.cutLines.begin(), all.cutLines.end(), all.lineNumbers[k]) !=
                         all.cutLines.end();
        require(cut || all.names[k].find_first_not_of(" \t") != std::string::npos,
                "a blank name kept");
        previous = all.lineNumbers[k];
    }
    require(all.blankLines == 0 || all.firstBlankLine > 0, "blank lines without the first");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkList(bytes, QuizState::MaxEntries);
    // A small capacity reaches the lines that are counted but not kept.
    checkList(bytes, 3);

    // Fewer kept lines are the first lines of more.
    const NameList all = parseNameList(bytes, QuizState::MaxEntries);
    const NameList few = parseNameList(bytes, 3);
    for (std::size_t k = 0; k < few.names.size(); ++k)
        require(few.names[k] == all.names[k], "a small capacity changes the lines it keeps");
    checkLoad(bytes);
    return 0;
}
