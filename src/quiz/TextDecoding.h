#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Text of a list file as stored in the quiz state: UTF-8, at most a given number of bytes.
struct DecodedText
{
    std::string text;
    /// True when the text was longer than the limit and lost its end.
    bool cut = false;
};

/// True for well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

/// Reads raw bytes as UTF-8 where they are valid UTF-8 and as Windows-1252 otherwise, and cuts
/// the result to at most `maxBytes` bytes without splitting a character.
DecodedText decodeListText(std::string_view bytes, std::size_t maxBytes);

/// Drops a UTF-8 byte-order mark from the start of `bytes`, if there is one.
void skipByteOrderMark(std::string_view &bytes);
