#pragma once

#include <cstdint>

namespace client
{

// The engine's frame count, for the frame manager's step records: the current scene manager's, 0 without one.
std::uint64_t RenderFrameCount();

} // namespace client
