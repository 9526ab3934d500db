#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "match/flow/FrameObservers.hpp"

namespace client
{

// The client's hash log (the --hash-log testing option): one JSON object a line,
//     {"GameCreated":true,"Self":1,"Players":10}
// when a game makes its context (again after a rejoin), then for every executed frame
//     {"FrameId":12,"Shared":"<16 hex digits>","Local":"<16 hex digits>","CheckSum":[a,b,c],"Chasing":false,
//      "inputLatency":41,"CoinAtDeath":25}
// with the SimHash pair after the frame, the three check codes of the frame (MatchManager::GenCheckHash),
// whether the game chases frames, the own command's latency in milliseconds (only in a frame that carries an
// own command) and the own snake's coin at its death (only once it has died). Written and flushed line by line;
// a failed write is logged once and the log stops. Main thread only.
class HashLog final : public IFrameObserver
{
public:
    // The file emptied and opened; null (and one error line) when it can not be.
    static std::shared_ptr<HashLog> Open(const std::filesystem::path& file);
    ~HashLog() override;
    HashLog(const HashLog&) = delete;
    HashLog& operator=(const HashLog&) = delete;

    void OnGameCreated(const InitGameParameters& parameters, const GameContext& context) override;
    void OnFrameExecuted(const FrameBuffer& frame, const GameContext& context) override;

    // The line of a frame, without its newline.
    static std::string FrameLine(const FrameBuffer& frame, const GameContext& context);

private:
    HashLog(std::FILE* file, std::filesystem::path path);
    void Write(const std::string& line);

    std::FILE* m_file = nullptr;
    std::filesystem::path m_path;
};

} // namespace client
