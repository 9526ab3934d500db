#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support
{

// The bytes of a file of the source tree, by its path from the repository root ("data/ui/Main.json").
// Raises std::runtime_error naming the path when it cannot be read.
std::string ReadSourceFile(std::string_view relative);
// The path of a file or folder of the source tree, by its path from the repository root.
std::filesystem::path SourcePath(std::string_view relative);

} // namespace testing_support
