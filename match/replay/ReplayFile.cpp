/*
 * Writes and reads the replay format: a header with the match's starting data, then one record per
 * frame holding its wire form and hashes, with integers little-endian. ReplayWriter appends to a
 * byte vector, WriteHeader once and then WriteFrame per frame. ReplayReader must Open the bytes
 * before Read steps through the frames, and it carries its offset, the next expected frame id and
 * a fault flag between calls. Both sides list the fields in the same order with the same widths,
 * so a change to one needs the same change in the other.
 */
#include "match/replay/ReplayFile.hpp"

#include <array>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "match/sim/GameConfig.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace client
{
namespace
{

constexpr std::array<std::uint8_t, 4> Magic{'S', 'N', 'K', 'R'};
// A wire frame must reach at least its command count, the fifth byte.
constexpr std::size_t MinFrameBytes = 5;
// The largest length the two-byte prefix can hold. WriteFrame's buffer has this size, so its
// length cast loses nothing.
constexpr std::size_t MaxFrameBytes = 65535;

// Writes the low byte first whatever the machine's own order, going through the unsigned type so
// that negative values shift cleanly: the 32-bit value -2 becomes FE FF FF FF. The argument's type
// sets the number of bytes, which is why sizes are cast at the calls.
template <class T>
void Put(std::vector<std::uint8_t>& out, T value)
{
    using U = std::make_unsigned_t<T>;
    const U bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// A little-endian cursor over the file that names the offset of whatever it can not read.
class Cursor
{
public:
    explicit Cursor(std::span<const std::uint8_t> bytes, std::size_t offset = 0) : m_bytes(bytes), m_offset(offset) {}

    // The inverse of Put: the bytes 2C 01 read as a 16-bit value give 300. On a short rest the
    // offset stays put, so an error can name where the unread field starts.
    template <class T>
    std::optional<T> Get()
    {
        using U = std::make_unsigned_t<T>;
        if (Left() < sizeof(T))
        {
            return std::nullopt;
        }
        U bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
        {
            // The byte is widened before the shift; as a plain int it could not be shifted into
            // the upper half of a 64-bit value.
            bits = static_cast<U>(bits | static_cast<U>(static_cast<U>(m_bytes[m_offset + i]) << (8 * i)));
        }
        m_offset += sizeof(T);
        return static_cast<T>(bits);
    }
    // Gives a view into the file's bytes, not a copy, and leaves the offset alone when too few are
    // left.
    std::optional<std::span<const std::uint8_t>> Take(std::size_t count)
    {
        if (Left() < count)
        {
            return std::nullopt;
        }
        const std::span<const std::uint8_t> part = m_bytes.subspan(m_offset, count);
        m_offset += count;
        return part;
    }
    // The subtraction can not wrap as long as the cursor starts within the bytes, because Get and
    // Take do not step past the end.
    std::size_t Left() const { return m_bytes.size() - m_offset; }
    std::size_t Offset() const { return m_offset; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset;
};

std::string Fault(std::string_view what, std::size_t offset)
{
    return fmt::format("replay: {} at offset {}", what, offset);
}

} // namespace

InitGameParameters ReplayHeader::Parameters() const
{
    InitGameParameters parameters;
    parameters.gameId = gameId;
    parameters.seed = seed;
    parameters.self = self;
    parameters.leaderTeamId = leaderTeamId;
    parameters.MapId = mapId;
    parameters.FoodTypeId = foodTypeId;
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        // The position in the list is stored with each player, and self is an index into the same
        // list, so the players' order has to survive the file.
        parameters.players.emplace_back(static_cast<std::int32_t>(i), players[i]);
    }
    return parameters;
}

MatchEnvironment ReplayHeader::Environment() const
{
    MatchEnvironment environment;
    environment.IsPvp = isPvp;
    // This leader team is recorded apart from the one Parameters passes on, and the two may
    // differ.
    environment.LeaderTeamId = environmentLeaderTeamId;
    environment.MatchTime = matchTime;
    environment.DeathLost = deathLost;
    environment.Content = content;
    // The seams do not reach the simulation; a replay tells nobody of its coins.
    environment.Events = std::make_shared<NullMatchEvents>();
    return environment;
}

// Builds the header in a local vector and appends it at the end, so a false return leaves the
// output as it was. The checks here cover counts, name lengths and record sizes; the value ranges
// that Open enforces, such as self below the player count, are the caller's to keep.
bool ReplayWriter::WriteHeader(const ReplayHeader& header, std::vector<std::uint8_t>& out)
{
    if (header.players.empty() || header.players.size() > ReplayHeader::MaxPlayers ||
        header.content.CoinPickups.size() > std::numeric_limits<std::uint16_t>::max())
    {
        return false;
    }
    for (const std::string& name : header.content.CoinPickups)
    {
        if (name.empty() || name.size() > ReplayHeader::MaxNameBytes)
        {
            return false;
        }
    }
    std::vector<std::uint8_t> bytes;
    PutBytes(bytes, Magic);
    Put(bytes, ReplayHeader::Version);
    Put(bytes, header.kitGoldenId);
    Put(bytes, header.gameId);
    Put(bytes, header.seed);
    Put(bytes, header.self);
    Put(bytes, header.leaderTeamId);
    Put(bytes, header.mapId);
    Put(bytes, header.foodTypeId);
    Put(bytes, static_cast<std::uint8_t>(header.isPvp ? 1 : 0));
    Put(bytes, header.environmentLeaderTeamId);
    Put(bytes, header.matchTime);
    Put(bytes, header.deathLost);
    Put(bytes, header.reportInterval);
    // No count precedes these values, so writer and reader must agree on the number of food
    // templates.
    for (const std::int32_t count : header.content.FoodTemplates)
    {
        Put(bytes, count);
    }
    Put(bytes, static_cast<std::uint16_t>(header.content.CoinPickups.size()));
    for (const std::string& name : header.content.CoinPickups)
    {
        Put(bytes, static_cast<std::uint8_t>(name.size()));
        PutBytes(bytes, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    }
    Put(bytes, static_cast<std::uint8_t>(header.players.size()));
    for (const kest::proto::MatchPlayerData& player : header.players)
    {
        kest::OutputBitstream body;
        body.Init(64, true);
        if (!player.Marshal(body))
        {
            return false;
        }
        const std::span<const std::uint8_t> record = body.GetBytes().first(static_cast<std::size_t>(body.Length()));
        if (record.size() > std::numeric_limits<std::uint16_t>::max())
        {
            return false;
        }
        // The length lets Open confine the decoder to this player's bytes and check that it used
        // them up.
        Put(bytes, static_cast<std::uint16_t>(record.size()));
        PutBytes(bytes, record);
    }
    PutBytes(out, bytes);
    return true;
}

// Appends the wire length, the wire form, the two hashes of the pair, the group count and the
// group hashes. A 20-byte wire form with 3 groups takes 2 + 20 + 16 + 1 + 24 = 63 bytes. Both
// checks come before the first Put, so a refused frame adds nothing.
bool ReplayWriter::WriteFrame(const FrameBuffer& frame, const ReplayHashes& hashes, std::vector<std::uint8_t>& out)
{
    // Shared by all calls and overwritten by each, which keeps 64 KB off the stack but allows one
    // caller at a time. The bytes are copied to the output before the return.
    static std::array<std::uint8_t, MaxFrameBytes> buffer{};
    kest::OutputBitstream wire;
    wire.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    if (!frame.Marshal(wire) || hashes.groups.size() > std::numeric_limits<std::uint8_t>::max())
    {
        return false;
    }
    const auto length = static_cast<std::size_t>(wire.Length());
    Put(out, static_cast<std::uint16_t>(length));
    PutBytes(out, std::span<const std::uint8_t>(buffer).first(length));
    Put(out, hashes.pair.Shared);
    Put(out, hashes.pair.Local);
    Put(out, static_cast<std::uint8_t>(hashes.groups.size()));
    for (const std::uint64_t group : hashes.groups)
    {
        Put(out, group);
    }
    return true;
}

// Checks the header field by field and leaves the reader at the first frame. The reader keeps the
// span without copying, so the bytes must outlive it. Frames are not looked at here; their faults
// come up in Read.
bool ReplayReader::Open(std::span<const std::uint8_t> bytes, std::string& error)
{
    m_bytes = bytes;
    m_offset = 0;
    m_nextFrameId = 1;
    // Cleared on the last lines alone, so after a failed Open each Read reports an error instead
    // of parsing from a wrong place.
    m_failed = true;
    m_header = ReplayHeader{};
    if (bytes.size() > MaxFileBytes)
    {
        error = Fault(fmt::format("a file over {} bytes", MaxFileBytes), 0);
        return false;
    }
    Cursor in(bytes);
    const auto fail = [&](std::string_view what, std::size_t offset)
    {
        error = Fault(what, offset);
        return false;
    };
    // A failed read does not move the cursor, so this offset is the start of the field that was
    // cut.
    const auto cut = [&]() { return fail("a header cut short", in.Offset()); };
    const std::optional<std::span<const std::uint8_t>> magic = in.Take(Magic.size());
    if (!magic)
    {
        return cut();
    }
    if (!std::equal(magic->begin(), magic->end(), Magic.begin()))
    {
        return fail("not a replay (no \"SNKR\")", 0);
    }
    const std::size_t versionAt = in.Offset();
    const auto version = in.Get<std::uint16_t>();
    if (!version)
    {
        return cut();
    }
    // The version is settled before the rest is read, since the layout that follows depends on it.
    if (*version != ReplayHeader::Version)
    {
        return fail(fmt::format("version {} (this client reads {})", *version, ReplayHeader::Version), versionAt);
    }
    ReplayHeader& h = m_header;
    // Each field in its turn, with the offset where it starts for a value outside its rule.
    const auto field = [&]<class T>(T& value, std::size_t& at) -> bool
    {
        at = in.Offset();
        const std::optional<T> read = in.Get<T>();
        if (read)
        {
            value = *read;
        }
        return read.has_value();
    };
    // Each field call overwrites this offset, so a range check that reports it has to come before
    // the next field is read.
    std::size_t at = 0;
    std::uint8_t pvp = 0;
    if (!field(h.kitGoldenId, at) || !field(h.gameId, at) || !field(h.seed, at))
    {
        return cut();
    }
    // The check of self waits for the player count much further on, so its offset is kept
    // separately.
    std::size_t selfAt = 0;
    if (!field(h.self, selfAt) || !field(h.leaderTeamId, at) || !field(h.mapId, at))
    {
        return cut();
    }
    if (!field(h.foodTypeId, at))
    {
        return cut();
    }
    if (h.foodTypeId < 0 || h.foodTypeId > GameConfig::MaxFoodTypeId)
    {
        return fail(fmt::format("food type {}", h.foodTypeId), at);
    }
    if (!field(pvp, at))
    {
        return cut();
    }
    // Read as a byte and tested before the conversion, so a 2 is refused instead of passing for
    // true.
    if (pvp > 1)
    {
        return fail(fmt::format("a networked flag of {}", pvp), at);
    }
    h.isPvp = pvp == 1;
    if (!field(h.environmentLeaderTeamId, at) || !field(h.matchTime, at))
    {
        return cut();
    }
    if (h.matchTime < 0)
    {
        return fail(fmt::format("a match time of {} frames", h.matchTime), at);
    }
    if (!field(h.deathLost, at))
    {
        return cut();
    }
    if (h.deathLost < 0 || h.deathLost > 100)
    {
        return fail(fmt::format("a death loss of {} percent", h.deathLost), at);
    }
    if (!field(h.reportInterval, at))
    {
        return cut();
    }
    if (h.reportInterval < 1)
    {
        return fail(fmt::format("a report interval of {}", h.reportInterval), at);
    }
    for (std::int32_t& count : h.content.FoodTemplates)
    {
        if (!field(count, at))
        {
            return cut();
        }
        if (count < 0 || count > MatchContent::MaxCount)
        {
            return fail(fmt::format("a food template count of {}", count), at);
        }
    }
    std::uint16_t names = 0;
    if (!field(names, at))
    {
        return cut();
    }
    // The count is capped by the bytes left, as each name needs at least two: a count of 65535
    // with 100 bytes left reserves 100 entries, and the loop then ends at the cut.
    h.content.CoinPickups.reserve(std::min<std::size_t>(names, in.Left()));
    for (std::uint16_t i = 0; i < names; ++i)
    {
        std::uint8_t length = 0;
        if (!field(length, at))
        {
            return cut();
        }
        if (length == 0)
        {
            return fail("an empty coin sprite name", at);
        }
        const std::optional<std::span<const std::uint8_t>> name = in.Take(length);
        if (!name)
        {
            return cut();
        }
        h.content.CoinPickups.emplace_back(name->begin(), name->end());
    }
    std::uint8_t players = 0;
    if (!field(players, at))
    {
        return cut();
    }
    if (players == 0)
    {
        return fail("no players", at);
    }
    if (h.self < 0 || h.self >= players)
    {
        return fail(fmt::format("self {} of {} players", h.self, players), selfAt);
    }
    h.players.reserve(players);
    for (std::uint8_t i = 0; i < players; ++i)
    {
        std::uint16_t length = 0;
        if (!field(length, at))
        {
            return cut();
        }
        const std::size_t bodyAt = in.Offset();
        const std::optional<std::span<const std::uint8_t>> body = in.Take(length);
        if (!body)
        {
            return cut();
        }
        kest::InputBitstream iss(*body, static_cast<std::int32_t>(body->size()), 0);
        kest::proto::MatchPlayerData player;
        // The decoder must succeed and also stop exactly at the record's end. Leftover bytes would
        // mean that the record was written with another layout.
        if (!player.Unmarshal(iss) || iss.Pos() != static_cast<std::int64_t>(body->size()))
        {
            return fail(fmt::format("player {}'s record does not fill its {} bytes", i, length), bodyAt);
        }
        h.players.push_back(std::move(player));
    }
    m_offset = in.Offset();
    m_failed = false;
    return true;
}

// Decodes one frame record and moves on only when the whole of it is valid. On an error the hashes
// and the reader's offset are unchanged, and the frame's messages are released on the paths after
// decoding has begun.
ReplayReader::Next ReplayReader::Read(FrameBuffer& frame, ReplayHashes& hashes, std::string& error)
{
    if (m_failed)
    {
        error = Fault("a read after a fault", m_offset);
        return Next::Error;
    }
    // The end counts only exactly on a record boundary; a single stray byte is a frame cut short.
    // Reading again at the end gives End again.
    if (m_offset == m_bytes.size())
    {
        return Next::End;
    }
    // Set ahead of the parsing so that each error return below leaves it on; the success path
    // clears it.
    m_failed = true;
    Cursor in(m_bytes, m_offset);
    const std::size_t start = m_offset;
    const auto fail = [&](std::string_view what, std::size_t offset)
    {
        error = Fault(what, offset);
        return Next::Error;
    };
    // Names the start of the frame's record, not the place where the bytes ran out.
    const auto cut = [&]() { return fail(fmt::format("frame {} cut short", m_nextFrameId), start); };
    const std::optional<std::uint16_t> length = in.Get<std::uint16_t>();
    if (!length)
    {
        return cut();
    }
    if (*length < MinFrameBytes)
    {
        return fail(fmt::format("a frame of {} bytes", *length), start);
    }
    const std::size_t wireAt = in.Offset();
    const std::optional<std::span<const std::uint8_t>> wire = in.Take(*length);
    if (!wire)
    {
        return cut();
    }
    // The command count is the fifth byte of the wire form; a u8 can not exceed the buffer's slots, and the
    // decoder stops at them anyway.
    static_assert(FrameBuffer::MaxFrameBufferMsgCount > std::numeric_limits<std::uint8_t>::max());
    kest::InputBitstream iss(*wire, static_cast<std::int32_t>(wire->size()), 0);
    if (!frame.Unmarshal(iss) || iss.Pos() != static_cast<std::int64_t>(wire->size()))
    {
        // A decoder that fails part way may already have put messages into the frame, so they are
        // released here as on the later error paths.
        frame.ReleaseMessages();
        return fail(fmt::format("frame {} does not decode in its {} bytes", m_nextFrameId, *length), wireAt);
    }
    if (frame.MsgCount < 0 || frame.MsgCount > FrameBuffer::MaxFrameBufferMsgCount)
    {
        frame.ReleaseMessages();
        return fail(fmt::format("{} commands in a frame", frame.MsgCount), wireAt);
    }
    // Ids must run from 1 without gaps or repeats, which ReplayChannel relies on to find a frame's
    // hashes by id.
    if (frame.FrameID != m_nextFrameId)
    {
        // Copied first, so the error text does not depend on what the release leaves in the frame.
        const std::int32_t id = frame.FrameID;
        frame.ReleaseMessages();
        return fail(fmt::format("frame id {} where {} comes next", id, m_nextFrameId), wireAt);
    }
    const std::optional<std::uint64_t> shared = in.Get<std::uint64_t>();
    const std::optional<std::uint64_t> local = in.Get<std::uint64_t>();
    const std::size_t groupsAt = in.Offset();
    const std::optional<std::uint8_t> groups = in.Get<std::uint8_t>();
    // After a failed 8-byte read the cursor has not moved, and the 1-byte read may still succeed
    // on the same bytes, so the three are tested together.
    if (!shared || !local || !groups)
    {
        frame.ReleaseMessages();
        return cut();
    }
    // The number of groups follows from the header's player count; the stored count serves as a
    // cross-check.
    if (*groups != SimHash::GroupCount(m_header.players.size()))
    {
        frame.ReleaseMessages();
        return fail(fmt::format("{} group hashes for {} players", *groups, m_header.players.size()), groupsAt);
    }
    // Testing the full size first (5 groups need 40 bytes) means the reads in the loop below can
    // not come back empty, and the caller's hashes are not half filled.
    if (in.Left() < std::size_t{*groups} * sizeof(std::uint64_t))
    {
        frame.ReleaseMessages();
        return cut();
    }
    hashes.pair = SimHash::Pair{*shared, *local};
    hashes.groups.resize(*groups);
    for (std::uint64_t& group : hashes.groups)
    {
        group = *in.Get<std::uint64_t>();
    }
    m_offset = in.Offset();
    // Added as unsigned because stepping past the largest signed id would be undefined behaviour.
    m_nextFrameId = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nextFrameId) + 1u);
    m_failed = false;
    return Next::Frame;
}

} // namespace client
