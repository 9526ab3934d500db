#pragma once

#include <cstddef>
#include <cstdint>

namespace evm
{

// Fills the bytes from the kernel's random source (getrandom); false when it gives none. Any thread.
bool FillRandom(std::uint8_t* out, std::size_t size);

} // namespace evm
