#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

/// One value of the quiz state: unset, a whole number or a text.
///
/// The rules every field obeys: an unset value counts as 0 where a number is needed
/// (an array index included) and as empty text when joined to a text; a text that
/// spells a whole number equals that number.
class QuizValue
{
public:
    QuizValue() = default;
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    QuizValue(T number) : m_value(static_cast<std::int64_t>(number))
    {
    }
    QuizValue(std::string text) : m_value(std::move(text)) {}
    QuizValue(const char *text) : m_value(std::string(text)) {}

    bool isUnset() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isNumber() const { return std::holds_alternative<std::int64_t>(m_value); }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }

    /// The value as a number: unset is 0, a text that spells a whole number is that
    /// number, and any other text is 0.
    std::int64_t toNumber() const;

    /// True when the value can be read as a number (unset, a number, or a text that
    /// spells a whole number).
    bool hasNumber() const;

    /// The value as text: unset is empty, a number is its plain decimal digits.
    std::string toText() const;

    /// Equal to a number when the value reads as that number.
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    bool operator==(T number) const
    {
        return hasNumber() && toNumber() == static_cast<std::int64_t>(number);
    }
    bool operator==(const QuizValue &other) const;

private:
    std::variant<std::monostate, std::int64_t, std::string> m_value;
};

/// Text joined to a value: an unset value joins as the empty text.
std::string operator+(const std::string &text, const QuizValue &value);
std::string operator+(const QuizValue &value, const std::string &text);
