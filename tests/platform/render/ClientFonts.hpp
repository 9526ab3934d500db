#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/TextRenderer.hpp"

namespace platform_tests
{

// The data folder the build makes for the client (fonts, pictures, sounds).
inline std::filesystem::path ClientData()
{
    return CLIENT_DATA_DIR;
}

// A text renderer with the client's font families and files, read from the build's data folder.
inline void UseClientFonts(engine::TextRenderer& text)
{
    const auto read = [](const std::filesystem::path& file) -> std::optional<std::string>
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            return std::nullopt;
        }
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string error;
    text.Configure(read(ClientData() / "Resources/fonts.json").value_or(""), error);
    text.SetLoader(
        [read](std::string_view file, std::string& why) -> std::optional<std::string>
        {
            for (const char* extension : {".ttf", ".ttc"})
            {
                if (auto bytes = read(ClientData() / "Resources" / (std::string(file) + extension)))
                {
                    return bytes;
                }
            }
            why = "no such resource";
            return std::nullopt;
        });
}

} // namespace platform_tests
