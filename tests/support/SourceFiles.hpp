#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support
{

// The bytes of a file of the source tree, by its path from the repository root ("data/ui/Main.json").
// Raises std::runtime_error naming the path when it cannot be read.
std::string ReadSourceFile(std::string_view relative);

// The resource folder of the client data the build makes (the generated sounds, effects, skins and templates
// beside the copied match assets): <build>/share/snake_client/data/Resources.
std::filesystem::path ClientResources();

// One input of a fuzz target's seed corpus.
struct CorpusInput
{
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
};

// Every file of the seed corpus tests/fuzz/corpus/<target>, in name order. Raises std::runtime_error naming the
// folder when it is missing.
std::vector<CorpusInput> ReadCorpus(std::string_view target);

} // namespace testing_support
