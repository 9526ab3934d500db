#pragma once

#include <span>
#include <string_view>

#include "framework/data/DesignCombine.hpp"

namespace kest::table
{

// The design data read at start-up. Main thread only.
class GlobalData
{
public:
    // The name of the built-in text asset that holds the design data.
    static constexpr std::string_view ConfigAsset = "Config";

    static inline DesignCombine Table;

    // Reads the text asset "Config" from the built-in resource store into Table. A missing asset, a header
    // whose state is not OK ("Config header invalid: " + state name) or a body that breaks the format raises an
    // error and leaves Table as it was.
    static void LoadConfig();
    // The same over bytes already in memory.
    static void LoadConfig(std::span<const std::uint8_t> bytes);
};

} // namespace kest::table
