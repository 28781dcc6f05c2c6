#include "QuizValue.h"

#include <charconv>

namespace {

// A whole number as text: optional blanks around, an optional sign, decimal digits.
bool parseWholeNumber(const std::string &text, std::int64_t &out)
{
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return false;
    const char *first = text.data() + begin;
    const char *last = text.data() + end + 1;
    if (*first == '+')
        ++first;
    if (first == last)
        return false;
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc{} && ptr == last;
}

} // namespace

std::int64_t QuizValue::toNumber() const
{
    if (const auto *number = std::get_if<std::int64_t>(&m_value))
        return *number;
    if (const auto *text = std::get_if<std::string>(&m_value)) {
        std::int64_t number = 0;
        return parseWholeNumber(*text, number) ? number : 0;
    }
    return 0;
}

bool QuizValue::hasNumber() const
{
    if (const auto *text = std::get_if<std::string>(&m_value)) {
        std::int64_t number = 0;
        return parseWholeNumber(*text, number);
    }
    return true;
}

std::string QuizValue::toText() const
{
    if (const auto *number = std::get_if<std::int64_t>(&m_value))
        return std::to_string(*number);
    if (const auto *text = std::get_if<std::string>(&m_value))
        return *text;
    return {};
}

bool QuizValue::operator==(const QuizValue &other) const
{
    // Against a number, both sides compare as numbers; otherwise as texts, where an
    // unset value is the empty text.
    if (isNumber() || other.isNumber())
        return hasNumber() && other.hasNumber() && toNumber() == other.toNumber();
    return toText() == other.toText();
}

std::string operator+(const std::string &text, const QuizValue &value)
{
    return text + value.toText();
}

std::string operator+(const QuizValue &value, const std::string &text)
{
    return value.toText() + text;
}
