#include "tests/support/SourceFiles.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support
{

std::filesystem::path SourcePath(std::string_view relative)
{
    return std::filesystem::path(CLIENT_SOURCE_DIR) / std::string(relative);
}

std::string ReadSourceFile(std::string_view relative)
{
    const std::string path = SourcePath(relative).string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testing_support
