#pragma once

#include <cstdint>
#include <string>

/// The number as decimal digits, with a blank in place of the sign for zero and above (" 2", "-3").
std::string signedNumberText(std::int64_t number);

/// The number as decimal digits with no blank before it ("2", "-3").
std::string plainNumberText(std::int64_t number);
