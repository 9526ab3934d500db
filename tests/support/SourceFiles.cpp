/*
 * Finds and reads files for the tests below two directories fixed at build time, CLIENT_SOURCE_DIR
 * and CLIENT_DATA_DIR, so the results do not depend on the working directory.
 */
#include "tests/support/SourceFiles.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support
{

std::string ReadSourceFile(std::string_view relative)
{
    const std::string path = std::string(CLIENT_SOURCE_DIR) + "/" + std::string(relative);
    // Binary mode keeps the bytes as stored, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path ClientResources()
{
    return std::filesystem::path(CLIENT_DATA_DIR) / "Resources";
}

std::vector<CorpusInput> ReadCorpus(std::string_view target)
{
    const std::filesystem::path folder =
        std::filesystem::path(CLIENT_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / std::string(target);
    if (!std::filesystem::is_directory(folder))
    {
        throw std::runtime_error("no corpus folder " + folder.string());
    }
    std::vector<CorpusInput> inputs;
    // Looks at the folder's direct entries and does not go down into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path(), std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>())});
    }
    // The directory iterator gives entries in no specified order; sorting by path makes runs
    // repeatable.
    std::sort(inputs.begin(), inputs.end(), [](const CorpusInput& a, const CorpusInput& b) { return a.path < b.path; });
    return inputs;
}

} // namespace testing_support
