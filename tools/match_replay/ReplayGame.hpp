#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/replay/ReplayRun.hpp"

namespace client
{

// The standard game over a replay channel on a headless scene with the view on, stepped by the frame driver on a
// simulated clock at 60 frames a second: at the recorded pace, or catching up (every frame ready at once). With
// check, each executed frame is compared with the file's hashes. What it finds is appended to out. 0 done, 1 a
// difference (or catch-up redraws that are wrong), 2 a refused file or context.
int RunGame(bool catchUp, bool check, const std::filesystem::path& resources, const std::vector<std::uint8_t>& bytes,
            std::string& out);

} // namespace client
