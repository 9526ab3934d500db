#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "match/flow/FrameObservers.hpp"
#include "match/replay/OutputFile.hpp"
#include "match/replay/ReplayFile.hpp"

namespace client
{

// Records the match game into a replay file (the --record testing option, FORMAT.md): the header when a game
// makes its context (a game made again, after a rejoin, starts the file again), then each frame as it was
// executed with the hashes it left. Each frame is flushed as it is written (OutputFile: a failed write is logged
// once and the recording stops). Main thread only.
class ReplayRecorder final : public IFrameObserver
{
public:
    // The file emptied and opened; null (and one error line) when it can not be.
    static std::shared_ptr<ReplayRecorder> Open(const std::filesystem::path& file);
    explicit ReplayRecorder(std::unique_ptr<OutputFile> file) : m_file(std::move(file)) {}

    void OnGameCreated(const InitGameParameters& parameters, const GameContext& context) override;
    void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) override;

private:
    std::unique_ptr<OutputFile> m_file;
    bool m_haveHeader = false;
    std::vector<std::uint8_t> m_bytes;
    ReplayHashes m_hashes;
};

} // namespace client
