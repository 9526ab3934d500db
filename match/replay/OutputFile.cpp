/*
 * Wraps one stdio stream, with a null handle as the stopped state. Failures in Write and Restart
 * go through Stop, which logs, closes and clears the handle, so later calls return false without
 * logging again.
 */
#include "match/replay/OutputFile.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace client
{

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& file, std::string what)
{
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (handle == nullptr)
    {
        engine::Log::Error(fmt::format("{}: can not write {}", what, file.string()));
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<OutputFile>(new OutputFile(handle, file, std::move(what)));
}

OutputFile::OutputFile(std::FILE* file, std::filesystem::path path, std::string what)
    : m_file(file), m_path(std::move(path)), m_what(std::move(what))
{
}

OutputFile::~OutputFile()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
    }
}

void OutputFile::Stop(std::string_view why)
{
    if (m_file == nullptr)
    {
        return;
    }
    engine::Log::Error(fmt::format("{}: {} {}; it stops", m_what, why, m_path.string()));
    std::fclose(m_file);
    m_file = nullptr;
}

bool OutputFile::Write(std::span<const std::uint8_t> bytes)
{
    if (m_file == nullptr)
    {
        return false;
    }
    // Flushing at once makes an error in handing the bytes to the system show at this write, not
    // at a later one.
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() || std::fflush(m_file) != 0)
    {
        Stop("writing failed to");
        return false;
    }
    return true;
}

bool OutputFile::Write(std::string_view text)
{
    return Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool OutputFile::Restart()
{
    if (m_file == nullptr)
    {
        return false;
    }
    // Pending bytes are flushed before the cut so they can not land in the emptied file. Without
    // the seek, the next write would go to the old position and leave a gap of zeros before it.
    if (std::fflush(m_file) != 0 || std::fseek(m_file, 0, SEEK_SET) != 0 || ::ftruncate(::fileno(m_file), 0) != 0)
    {
        Stop("starting again failed on");
        return false;
    }
    return true;
}

} // namespace client
