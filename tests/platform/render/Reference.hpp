#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/render/Image.hpp"
#include "tests/render/ImageDiff.hpp"

namespace platform_tests
{

// Whether the picture matches the reference tests/render/reference/<name>.png (render_tests::Compare). On a
// mismatch it writes <name>.png and <name>.diff.png into the test's working folder and says where. With
// UPDATE_REFERENCE_SCREENS set in the environment (tools/update-reference-screens) it writes the reference
// instead.
inline testing::AssertionResult MatchesReference(const engine::Image& actual, std::string_view name)
{
    const std::filesystem::path reference =
        std::filesystem::path(CLIENT_SOURCE_DIR) / "tests/render/reference" / (std::string(name) + ".png");
    const auto write = [](const std::filesystem::path& file, const engine::Image& image)
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << image.EncodePng(); };
    if (std::getenv("UPDATE_REFERENCE_SCREENS") != nullptr)
    {
        write(reference, actual);
        return testing::AssertionSuccess() << "reference written";
    }
    std::ifstream in(reference, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto expected = engine::Image::DecodePng(bytes, error);
    if (!expected)
    {
        return testing::AssertionFailure() << "no reference " << reference << ": " << error;
    }
    const render_tests::ImageDiff diff = render_tests::Compare(actual, *expected);
    if (diff.Matches())
    {
        return testing::AssertionSuccess();
    }
    const std::filesystem::path here = std::filesystem::current_path();
    write(here / (std::string(name) + ".png"), actual);
    if (diff.sameSize)
    {
        write(here / (std::string(name) + ".diff.png"), diff.picture);
    }
    return testing::AssertionFailure() << name << ": " << diff.Describe() << "; see " << here / name << ".png";
}

} // namespace platform_tests
