#include "match/replay/ReplayRecorder.hpp"

#include <unistd.h>

#include <fmt/format.h>

#include "match/sim/GameContext.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

std::shared_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& file)
{
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (handle == nullptr)
    {
        engine::Log::Error(fmt::format("replay: can not write {}", file.string()));
        return nullptr;
    }
    return std::shared_ptr<ReplayRecorder>(new ReplayRecorder(handle, file));
}

ReplayRecorder::ReplayRecorder(std::FILE* file, std::filesystem::path path) : m_file(file), m_path(std::move(path)) {}

ReplayRecorder::~ReplayRecorder()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
    }
}

void ReplayRecorder::Stop(const char* why)
{
    engine::Log::Error(fmt::format("replay: {} {}; the recording stops", why, m_path.string()));
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void ReplayRecorder::Write()
{
    if (m_file != nullptr &&
        (std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_file) != m_bytes.size() || std::fflush(m_file) != 0))
    {
        Stop("writing");
    }
    m_bytes.clear();
}

void ReplayRecorder::OnGameCreated(const InitGameParameters& parameters, const GameContext& context)
{
    if (m_file == nullptr)
    {
        return;
    }
    m_haveHeader = false;
    // A new game starts the file again.
    if (std::fflush(m_file) != 0 || std::fseek(m_file, 0, SEEK_SET) != 0 || ::ftruncate(::fileno(m_file), 0) != 0)
    {
        Stop("starting again");
        return;
    }
    m_bytes.clear();
    if (!ReplayWriter::WriteHeader(ReplayHeader::Of(parameters, context), m_bytes))
    {
        Stop("a match this format can not hold in");
        return;
    }
    m_haveHeader = true;
    Write();
}

void ReplayRecorder::OnFrameExecuted(const FrameBuffer& frame, const GameContext& context)
{
    if (m_file == nullptr || !m_haveHeader)
    {
        return;
    }
    m_hashes.pair = SimHash::Both(context);
    SimHash::GroupHashes(context, m_hashes.groups);
    if (!ReplayWriter::WriteFrame(frame, m_hashes, m_bytes))
    {
        Stop("a frame this format can not hold in");
        return;
    }
    Write();
}

} // namespace client
