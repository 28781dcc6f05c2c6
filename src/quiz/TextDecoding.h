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

/// A list file's bytes as the line readers take them.
struct ListBytes
{
    /// The bytes to read: the file's own, or UTF-8 made from UTF-16.
    std::string bytes;
    /// False when the file is not text: it holds a NUL or another control character that
    /// no text has (anything below U+0020 but tab, line feed, vertical tab, form feed,
    /// carriage return and the DOS end-of-file mark, Ctrl+Z), or UTF-16 that is broken.
    bool text = true;
    /// For a file that is not text, the offset of the first byte that shows it, from 0.
    std::size_t badByte = 0;
};

/// Reads a whole list file: UTF-16 with its byte-order mark (either order) becomes UTF-8;
/// anything else is passed on as it is, to be read as UTF-8 or Windows-1252 line by line.
/// A last odd byte of UTF-16, as a file cut at the read budget has, is dropped.
ListBytes decodeListFile(std::string_view bytes);
