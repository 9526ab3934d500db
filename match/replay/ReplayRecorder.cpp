/*
 * Turns two game callbacks into one replay file: header bytes when a game is created, then the
 * frame and the hashes of the state it left after each execution. Both pass through one byte
 * buffer, emptied after each write. Until a header has been written, frames are dropped.
 */
#include "match/replay/ReplayRecorder.hpp"

#include "match/sim/GameContext.hpp"

namespace client
{

std::shared_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& file)
{
    std::unique_ptr<OutputFile> output = OutputFile::Open(file, "replay");
    return output != nullptr ? std::make_shared<ReplayRecorder>(std::move(output)) : nullptr;
}

void ReplayRecorder::OnGameCreated(const InitGameParameters& parameters, const GameContext& context)
{
    // A new game starts the file again.
    m_haveHeader = false;
    m_bytes.clear();
    if (!m_file->Restart())
    {
        return;
    }
    if (!ReplayWriter::WriteHeader(ReplayHeader::Of(parameters, context), m_bytes))
    {
        m_file->Stop("a match the format can not hold is not recorded in");
        return;
    }
    m_haveHeader = m_file->Write(m_bytes);
    m_bytes.clear();
}

void ReplayRecorder::OnFrameExecuted(const FrameBuffer& frame, const GameContext& context)
{
    // A failed restart, a header that does not fit or a failed header write all leave m_haveHeader
    // false until the next game.
    if (!m_haveHeader || !m_file->Open())
    {
        return;
    }
    m_hashes.pair = SimHash::Both(context);
    SimHash::GroupHashes(context, m_hashes.groups);
    if (!ReplayWriter::WriteFrame(frame, m_hashes, m_bytes))
    {
        m_file->Stop("a frame the format can not hold is not recorded in");
        return;
    }
    m_file->Write(m_bytes);
    m_bytes.clear();
}

} // namespace client
