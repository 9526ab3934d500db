#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace client
{

// A file the match's testing outputs write (the hash log, the replay recording): emptied when opened, every write
// flushed at once; the first write that fails is logged ("<what>: writing <file> failed; it stops") and nothing
// more is written. Main thread only.
class OutputFile
{
public:
    // Null, and the line "<what>: can not write <file>", when the file can not be opened.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& file, std::string what);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Write(std::span<const std::uint8_t> bytes);
    bool Write(std::string_view text);
    // Empties the file and writes from its start again.
    bool Restart();
    // Stops writing, with the line "<what>: <why> <file>; it stops".
    void Stop(std::string_view why);
    bool Open() const { return m_file != nullptr; }

private:
    OutputFile(std::FILE* file, std::filesystem::path path, std::string what);

    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
    std::string m_what;
};

} // namespace client
