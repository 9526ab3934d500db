#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// The built-in resource store: files below one root folder plus entries held in memory (tests, tools). A resource
// is named by its path without extension ("UI/Atlas/Main"); Load tries ".json", ".bytes" and ".txt" in that order,
// the memory entries first. Paths are relative, '/'-separated and may not climb: a path with a ".." part, a leading
// '/', a backslash or a NUL is refused with one error line. Any thread may call it.
class Resources
{
public:
    // The largest resource Load reads; a bigger file is refused with one error line.
    static constexpr std::size_t MaxResourceBytes = 64u * 1024u * 1024u;

    static void SetRootFolder(std::filesystem::path folder);
    static std::filesystem::path RootFolder();

    // Adds or replaces an entry held in memory, under its full file name ("UI/Atlas/Main.json").
    static void AddMemoryEntry(std::string fileName, std::string bytes);
    static void ClearMemoryEntries();

    // The bytes of the resource, or none when it is missing, refused or unreadable.
    static std::optional<std::string> Load(std::string_view path);

    // Whether the path has the allowed form (see above).
    static bool IsSafePath(std::string_view path);
};

} // namespace engine
