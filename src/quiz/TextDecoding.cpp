#include "TextDecoding.h"

#include <array>
#include <cstdint>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252. The five bytes that code page leaves
// undefined map to the C1 control of the same number, so every byte decodes to something.
constexpr std::array<char32_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t windows1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return windows1252High[byte - 0x80];
    return byte;
}

// Appends the UTF-8 form of a code point below U+10000 (all Windows-1252 needs).
void appendUtf8(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t utf8Length(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

bool isTextControl(char32_t codePoint)
{
    return codePoint == '\t' || codePoint == '\n' || codePoint == '\v' || codePoint == '\f' ||
           codePoint == '\r' || codePoint == 0x1A;
}

bool isBadControl(char32_t codePoint)
{
    return codePoint < 0x20 && !isTextControl(codePoint);
}

void appendUtf8Any(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        appendUtf8(out, codePoint);
        return;
    }
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
}

ListBytes notText(std::size_t at)
{
    ListBytes result;
    result.text = false;
    result.badByte = at;
    return result;
}

ListBytes decodeUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    ListBytes result;
    result.bytes.reserve(bytes.size());
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return notText(i);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= bytes.size())
                break; // cut in the middle of a pair
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return notText(i + 2);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        if (isBadControl(unit))
            return notText(i);
        appendUtf8Any(result.bytes, unit);
    }
    return result;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = byteAt(i);
        std::size_t length = 0;
        // The range the second byte must lie in; it excludes overlong forms, surrogates and
        // code points above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        if (byteAt(i + 1) < low || byteAt(i + 1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(byteAt(i + k)))
                return false;
        }
        i += length;
    }
    return true;
}

DecodedText decodeListText(std::string_view bytes, std::size_t maxBytes)
{
    DecodedText decoded;
    if (isValidUtf8(bytes)) {
        if (bytes.size() <= maxBytes) {
            decoded.text = bytes;
            return decoded;
        }
        std::size_t end = maxBytes;
        while (end > 0 && isContinuation(static_cast<unsigned char>(bytes[end])))
            --end;
        decoded.text = bytes.substr(0, end);
        decoded.cut = true;
        return decoded;
    }
    // Only as many bytes are converted as fit, so an overlong line costs no more than the limit.
    for (const char byte : bytes) {
        const char32_t codePoint = windows1252CodePoint(static_cast<unsigned char>(byte));
        if (decoded.text.size() + utf8Length(codePoint) > maxBytes) {
            decoded.cut = true;
            break;
        }
        appendUtf8(decoded.text, codePoint);
    }
    return decoded;
}

void skipByteOrderMark(std::string_view &bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
}

ListBytes decodeListFile(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return decodeUtf16(bytes, false);
    if (bytes.starts_with("\xFE\xFF"))
        return decodeUtf16(bytes, true);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (isBadControl(static_cast<unsigned char>(bytes[i])))
            return notText(i);
    ListBytes result;
    result.bytes = bytes;
    return result;
}
