#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support
{

// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
class TempFolder
{
public:
    explicit TempFolder(std::string_view prefix = "client-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    // Writes `bytes` to the file `name` inside the folder, replacing it.
    void WriteFile(const std::filesystem::path& name, std::string_view bytes) const;
    // The whole content of the file `name`, "" when it cannot be read.
    std::string ReadFile(const std::filesystem::path& name) const;

private:
    std::filesystem::path m_path;
};

} // namespace testing_support
