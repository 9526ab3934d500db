#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "match/flow/FrameObservers.hpp"
#include "match/replay/OutputFile.hpp"

namespace client
{

// The client's hash log (the --hash-log testing option): one JSON object a line,
//     {"GameCreated":true,"Self":1,"Players":10}
// when a game makes its context (again after a rejoin), then for every executed frame
//     {"FrameId":12,"Shared":"<16 hex digits>","Local":"<16 hex digits>","CheckSum":[a,b,c],"Chasing":false,
//      "inputLatency":41,"CoinAtDeath":25}
// with the SimHash pair after the frame, the three check codes of the frame (MatchManager::GenCheckHash),
// whether the game chases frames, the own command's latency in milliseconds (only in a frame that carries an
// own command) and the own snake's coin at its death (only once it has died). Written and flushed line by line
// (OutputFile: a failed write is logged once and the log stops). Main thread only.
class HashLog final : public IFrameObserver
{
public:
    // The file emptied and opened; null (and one error line) when it can not be.
    static std::shared_ptr<HashLog> Open(const std::filesystem::path& file);
    explicit HashLog(std::unique_ptr<OutputFile> file) : m_file(std::move(file)) {}

    void OnGameCreated(const InitGameParameters& parameters, const GameContext& context) override;
    void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) override;

    // The line of a frame, without its newline.
    static std::string FrameLine(const FrameBuffer& frame, const GameContext& context);

private:
    void Write(std::string line);

    std::unique_ptr<OutputFile> m_file;
};

} // namespace client
