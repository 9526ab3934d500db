#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/pools/PoolPtr.hpp"
#include "match/replay/ReplayFile.hpp"
#include "match/sync/ILocalFrameChannel.hpp"
#include "match/sync/LocalUDPChannel.hpp"

namespace client
{

// The frame server of a replay: a local frame channel (token 0) that hands out the file's frames in order, one per
// 1/30 s of ticks (RealTime), or every frame at once as far as the frame manager keeps them (AllAtOnce: up to
// AheadLimit frames beyond the last executed one). The game's own commands are dropped, round-trip probes answered
// with server frame = client frame. It keeps the recorded hashes of every frame it has read. Main thread.
class ReplayChannel final : public ILocalFrameChannel
{
public:
    enum class Pace : std::uint8_t
    {
        RealTime,
        AllAtOnce,
    };
    static constexpr std::int32_t AheadLimit = 2048;
    static constexpr std::int32_t FramesPerPacket = 63;

    // The reader has read the header; it outlives the channel.
    ReplayChannel(ReplayReader& reader, Pace pace);
    ~ReplayChannel() override = default;
    ReplayChannel(const ReplayChannel&) = delete;
    ReplayChannel& operator=(const ReplayChannel&) = delete;

    void Send(PoolPtr<kest::proto::IProtoMessage> msg) override;
    PoolPtr<kest::proto::IProtoMessage> Receive() override;
    void Tick(float elapse) override;
    void SetServerFrame(std::int32_t frame) override { static_cast<void>(frame); }

    // The game has executed up to this frame (AllAtOnce keeps AheadLimit beyond it).
    void SetExecuted(std::int32_t frameId) { m_executed = frameId; }
    // Every frame of the file handed out (or a fault).
    bool Finished() const { return m_ended || !m_error.empty(); }
    // The reader's fault, or empty.
    const std::string& Error() const { return m_error; }
    // The recorded hashes of frame id (from 1), or null when it has not been read.
    const ReplayHashes* Recorded(std::int32_t frameId) const;
    std::int32_t FramesRead() const { return static_cast<std::int32_t>(m_recorded.size()); }

private:
    // Reads up to `count` frames into one packet queued for Receive.
    void Produce(std::int32_t count);

    ReplayReader& m_reader;
    Pace m_pace;
    LocalUDPChannel::MessageQueue m_queue;
    std::vector<ReplayHashes> m_recorded;
    std::int32_t m_due = 0;
    std::int32_t m_executed = 0;
    float m_accumulated = 0.0F;
    bool m_ended = false;
    std::string m_error;
};

} // namespace client
