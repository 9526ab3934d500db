#pragma once

#include <cstdint>

namespace client
{

// The kit's golden hash (the "total" line of tests/kit/native/golden_hash.txt) this client is built for. A replay
// records it, so a run on another kit can tell; a test keeps it equal to the file.
inline constexpr std::uint64_t KitGoldenId = 0x083b6bcfcf655772ULL;

} // namespace client
