#pragma once

#include <string>
#include <vector>

/// The molecular formula in Hill order: carbon first, hydrogen next, then the other
/// elements alphabetically; without carbon, every element alphabetically. A count of one
/// is not written ("C2H6O", "CH4", "ClH").
std::string hillFormula(const std::vector<std::string> &elements);
