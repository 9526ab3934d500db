#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "match/flow/MatchRecords.hpp"
#include "match/sim/MatchEnvironment.hpp"
#include "match/sim/SimHash.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace client
{

class FrameBuffer;
class GameContext;

// What a replay's game is made from (match/replay/FORMAT.md): the parameters of GameContext::CreateContext and of
// MatchEnvironment, the report interval and the kit the recording client was built for. No tokens or addresses.
struct ReplayHeader
{
    static constexpr std::uint16_t Version = 1;
    static constexpr std::size_t MaxPlayers = 255;
    static constexpr std::size_t MaxNameBytes = 255;

    std::uint64_t kitGoldenId = 0;
    std::int64_t gameId = 0;
    std::int32_t seed = 0;
    std::int32_t self = 0;
    std::int64_t leaderTeamId = 0;
    std::int32_t mapId = 0;
    std::int32_t foodTypeId = 0;
    bool isPvp = false;
    std::int64_t environmentLeaderTeamId = 0;
    std::int32_t matchTime = 0;
    std::int32_t deathLost = 0;
    std::int32_t reportInterval = 0;
    MatchContent content;
    std::vector<kest::proto::MatchPlayerData> players;

    // The header of a game made from these parameters, with the context's environment and the report interval now
    // (in ReplayRun.cpp, beside the simulation).
    static ReplayHeader Of(const InitGameParameters& parameters, const GameContext& context);
    // The parameters and the environment (without seams) to make the same context with.
    InitGameParameters Parameters() const;
    MatchEnvironment Environment() const;
};

// One recorded frame's hashes.
struct ReplayHashes
{
    SimHash::Pair pair;
    std::vector<std::uint64_t> groups;

    // Of the context as it stands (in ReplayRun.cpp).
    static ReplayHashes Of(const GameContext& context);
};

// Writes a replay into bytes. Main thread.
class ReplayWriter
{
public:
    // False (nothing appended) when the header does not fit the format: no players or more than 255, a coin sprite
    // name empty or over 255 bytes, more than 65,535 of them, a player record over 65,535 bytes.
    static bool WriteHeader(const ReplayHeader& header, std::vector<std::uint8_t>& out);
    // Appends one frame and its hashes; false (nothing appended) when the frame's wire form does not fit the format.
    static bool WriteFrame(const FrameBuffer& frame, const ReplayHashes& hashes, std::vector<std::uint8_t>& out);
};

// Reads a replay from its bytes, checking each rule of the format; every fault names its offset. The frame commands
// are made through the message registry (kest::proto::MessageMeta::StaticInit first). Main thread.
class ReplayReader
{
public:
    static constexpr std::size_t MaxFileBytes = 256u * 1024u * 1024u;

    enum class Next : std::uint8_t
    {
        Frame,
        End,
        Error,
    };

    // Reads the header; false with `error` ("replay: <what> at offset N").
    bool Open(std::span<const std::uint8_t> bytes, std::string& error);
    const ReplayHeader& Header() const { return m_header; }
    // The next frame into `frame` (its old commands released) and its hashes; End after the last; Error with
    // `error` (and the reader stays failed).
    Next Read(FrameBuffer& frame, ReplayHashes& hashes, std::string& error);
    // Where the next frame starts.
    std::size_t Offset() const { return m_offset; }
    // The id the next frame must have.
    std::int32_t NextFrameId() const { return m_nextFrameId; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
    std::int32_t m_nextFrameId = 1;
    bool m_failed = false;
    ReplayHeader m_header;
};

} // namespace client
