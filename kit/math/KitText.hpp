#pragma once

#include <cstdint>
#include <string>

namespace kest::tessel::text
{

// The kit's texts of numbers, for diagnostics: the invariant culture, "NaN", "Infinity" and "-Infinity".
// Fixed(bits, digits) is the "F<digits>" form of the float with these bits; Shortest(bits) the shortest text
// that reads back to the same float.
std::string Fixed(std::uint32_t bits, int digits);
std::string Shortest(std::uint32_t bits);

} // namespace kest::tessel::text
