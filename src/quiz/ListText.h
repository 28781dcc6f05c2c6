#pragma once

#include "QuizState.h"
#include "QuizValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Longest name or file name kept from a list file, in bytes of UTF-8.
inline constexpr std::size_t MaxNameBytes = 255;

/// The lines of a names list, as read from its bytes.
struct NameList
{
    /// Line k of the file is names[k - 1], as UTF-8.
    std::vector<std::string> names;
    /// Lines after the first `capacity`, counted but not kept.
    std::size_t ignoredLines = 0;
    /// Numbers (from 1) of the kept lines that were longer than MaxNameBytes and were cut.
    std::vector<std::size_t> cutLines;
    /// The number (from 1) of the line each name is, where blank lines were skipped.
    std::vector<std::size_t> lineNumbers;
    /// Lines skipped for holding nothing but blanks, and the first of them.
    std::size_t blankLines = 0;
    std::size_t firstBlankLine = 0;
};

/// What becomes of a line that holds nothing but blanks (spaces and tabs).
enum class BlankLines {
    Keep, ///< it is a name, an empty one
    Skip, ///< it is no name, and does not count towards the capacity
};

/// Splits a names list into whole lines: CR LF, CR or LF ends a line, nothing is trimmed.
///
/// A line end at the very end starts no further line, and an empty input has no lines.
/// A leading UTF-8 byte-order mark is skipped; each line is read as UTF-8 where it is valid
/// and as Windows-1252 otherwise. Memory stays within `capacity` lines of MaxNameBytes.
NameList parseNameList(std::string_view bytes, std::size_t capacity = QuizState::MaxEntries,
                       BlankLines blankLines = BlankLines::Keep);

/// Reads the first `count` fields of an answer-file list; missing and empty fields are unset.
///
/// A comma or a line end (CR LF, CR, LF) ends a field. A field may be enclosed in double
/// quotes, which are removed and may hold commas; an unterminated quote runs to the line end,
/// and anything between the closing quote and the next delimiter is dropped. Blanks around an
/// unquoted field are trimmed. Every field is a text, even one that spells a number. Text is
/// decoded and cut as for names. The result always has exactly `count` entries.
std::vector<QuizValue> parseAnswerFields(std::string_view bytes, std::size_t count);

/// Reads the fields at `positions` (counted from 1, ascending) of an answer-file list, by
/// the rules of `parseAnswerFields`: the fields of the names a names list kept when it
/// skipped blank lines. The result has one entry for each position.
std::vector<QuizValue> parseAnswerFieldsAt(std::string_view bytes,
                                           const std::vector<std::size_t> &positions);
