#pragma once

#include <array>
#include <string_view>

/// The valences an uncharged atom of an element usually takes, lowest first, 0 ending the
/// list; all 0 for an element without one listed (metals, noble gases).
std::array<int, 3> usualValences(std::string_view symbol);

/// Whether each positive charge lets the element take one bond more and each negative one
/// bond fewer (nitrogen, oxygen and the elements after them in their periods), rather
/// than one fewer for either sign (boron, carbon, silicon).
bool isElectronRich(std::string_view symbol);
