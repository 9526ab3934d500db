#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Singleton.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/pools/PoolPtr.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameBufferTank.hpp"
#include "match/sync/FrameCache.hpp"
#include "match/sync/FrameDebugInfo.hpp"
#include "match/sync/ILocalFrameChannel.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/wire/IChannel.hpp"
#include "net/wire/InputBitstream.hpp"
#include "platform/engine/Clock.hpp"

namespace kest::proto
{
class IProtoMessage;
}

namespace client
{

// The client's end of the lockstep frame stream. On every fixed step of a running match it drains the frame
// channel for at most 5 ms, checks each frame packet's token and checksum, parks the frames in the tank, moves
// them in id order into the cache for at most 6 ms, asks the server to resend 64 frames while it is more than 10
// frames behind, probes the round trip once a second, and sends the local player's commands. A ring of per-step
// records tells what happened to the stream in each step (match/README.md, "Frame synchronisation").
//
// The frames it holds are its own: the tank's, then the cache's; FetchFrame hands one over. Reset and the
// destructor give them back to their pool. Main thread only.
class FrameManager : public Singleton<FrameManager>
{
    MOX_TYPE_NAME(FrameManager, "FrameManager")
public:
    static constexpr std::int32_t FastforwardFrameRange = 10;
    static constexpr float RTTInterval = 1.0f;
    static constexpr std::int32_t THRESHOLD_OUTPUTDEBUG = 30;
    static constexpr std::size_t MAX_DEBUGINFO = 300;
    // Frames beyond the next frame to run (CurrFrame - CacheCount) by more than this are not parked: a packet
    // can hold the tank to at most this many frames. The resend request fetches them again when their turn
    // nears.
    static constexpr std::int32_t MaxFramesAhead = 4096;
    // The width of a resend request: BeginFrame … BeginFrame + 63.
    static constexpr std::int32_t RecoverFrameSpan = 63;
    static constexpr std::uint64_t ReceiveBudgetMs = 5;
    static constexpr std::uint64_t OrderBudgetMs = 6;
    static constexpr float RecoverRepeatSeconds = 0.3f;

    // Set when a game runs on the local channels: no round-trip probes go out. Nothing in the client sets it;
    // Reset() clears it.
    bool IsPVE = false;
    // The frame channel and the match server's channel, set by the game; not owned. The TCP channel is kept
    // and not used.
    kest::network::IChannel* UDPChan = nullptr;
    kest::network::IChannel* TCPChan = nullptr;
    // The token every frame packet must carry; 0 for a local match.
    std::uint32_t UDPToken = 0;
    bool EnableChaseFrameLog = false;
    bool EnableRTT = true;

    FrameManager();
    ~FrameManager() override;

    // The two loop stopwatches read this clock (the steady clock unless set); it must outlive its use.
    void SetStopwatchClock(const engine::IClock& clock) { m_stopwatchClock = &clock; }

    // ---- lifecycle
    // Running from frame 1: RTT and its accumulated time 0, debug counters reset.
    void Start();
    // Stopped (CurrFrame 0): no resend request outstanding, tank and cache emptied (their frames back in their
    // pool), UDPToken 0, IsPVE off, probes forgotten (totalSend 0 too), RTT, the server frame and the
    // accumulated time 0, debug counters reset. FrameDiff keeps its value.
    void Reset();
    void ResetDebugger();
    // Empties tank and cache.
    void ResetByStage();
    // ResetByStage(), then frames from id: a local frame channel's server frame is set to id too.
    void Reset(std::int32_t id);
    void ResetFrameid(std::int32_t id) { frameid = id; }
    // The server's latest frame: FrameDiff = CurrFrame - frameID.
    void UpdateServerFrame(std::int32_t frameID);

    // ---- per fixed step
    // Ticks a local channel by deltaTime; then, unless stopped: the resend check (not on a local channel), the
    // round-trip probe, RecvLoop, ProcessCommand.
    void Update(float deltaTime);
    void RecvLoop();
    // Token check, checksum check (verifyCheckSum and not local), then each frame parked or released. The
    // packet keeps no frame: what is not parked goes back to its pool.
    void RecvCommand(kest::proto::FrameDataACK& framedata, bool verifyCheckSum);
    void ProcessCommand();
    void CheckFrameFastword();
    void OnRecoverFrameACK(const kest::proto::IProtoMessage& message);
    void ParseFrameData(const std::vector<std::uint8_t>& frameData);
    void RTTSender(kest::network::IChannel& channel, float deltaTime);
    void RTTReceiver(const kest::proto::IProtoMessage& message);
    // Sends the command in a FrameDataREQ stamped with CurrFrame (the argument is not used); while stopped the
    // command only goes back to its pool.
    void SendFrame(PoolPtr<kest::proto::IProtoMessage> cmd, std::int32_t FrameID);
    // The oldest cached frame, handed over; null when none is ready.
    PoolPtr<FrameBuffer> FetchFrame() { return frameCache.Dequeue(); }
    // Stall watch, called by the game on every step: a stall of more than 30 steps that ends flushes the ring.
    void CheckNoFrame();

    // ---- views
    const FrameCache& RecvBuffer() const { return frameCache; }
    std::int32_t CacheCount() const { return frameCache.Count(); }
    // A chase is over: within a frame of the server's latest, at most one frame cached.
    bool CaughtUp() const { return FrameDiff() >= -1 && CacheCount() <= 1; }
    std::int32_t CurrFrame() const { return frameid; }
    std::int32_t ServerFrameID() const { return serverFrameID; }
    std::int32_t RTT() const { return m_rtt; }
    std::int32_t FrameDiff() const { return m_frameDiff; }
    float UDPLossRate() const;
    bool IsLocal() const { return LocalChannel() != nullptr; }
    const FrameBufferTank& Tank() const { return fbTank; }
    // The outstanding resend request's first frame (-1: none) and when it went out (seconds, -1: none).
    std::int32_t RecoverBeginFrame() const { return recoverBeginFrame; }
    float RecoverBeginTime() const { return recoverBeginTime; }
    // Frame ids of the probes not yet answered, ascending.
    const std::vector<std::int32_t>& LostPacket() const { return lostPacket; }
    std::int32_t TotalSend() const { return totalSend; }
    float RttAccumulatedTime() const { return rttAcculateTime; }
    // Frames released because they lay more than MaxFramesAhead beyond the next frame to run.
    std::uint64_t FarFramesDropped() const { return m_farFramesDropped; }
    // Does nothing.
    template <class... Args>
    void Log(const char* /*format*/, const Args&... /*args*/) const
    {
    }

    // ---- debug ring
    // The record of the current fixed-step counter, its render frame, fixed frame and next frame refreshed.
    FrameDebugInfo& CurDebugInfo();
    // Every active record back to the free list.
    void OutputDebug();
    // Records in use, oldest first; free records.
    std::vector<const FrameDebugInfo*> ActiveDebugInfos() const;
    std::size_t FreeDebugInfoCount() const { return cachedFrameDebugInfo.size(); }
    std::int32_t FixedFrameCounter() const { return fixedFrameCounter; }
    std::int32_t NoFrameCounter() const { return noFrameCounter; }

private:
    class Stopwatch
    {
    public:
        void Restart(const engine::IClock& clock)
        {
            m_clock = &clock;
            m_start = clock.NowMs();
        }
        std::uint64_t ElapsedMilliseconds() const { return m_clock->NowMs() - m_start; }

    private:
        const engine::IClock* m_clock = nullptr;
        std::uint64_t m_start = 0;
    };

    ILocalFrameChannel* LocalChannel() const { return dynamic_cast<ILocalFrameChannel*>(UDPChan); }
    void ResetDebugCounters();
    void NoteOperation(std::int32_t operation) { CurDebugInfo().Operations |= operation; }
    // The oldest active record, taken off the ring.
    FrameDebugInfo* PopOldestActive();

    FrameBufferTank fbTank{32};
    std::int32_t frameid = 0;
    FrameCache frameCache;
    const engine::IClock* m_stopwatchClock;
    Stopwatch m_recvWatch;
    Stopwatch m_processWatch;
    std::int32_t recoverBeginFrame = -1;
    float recoverBeginTime = -1.0f;
    kest::InputBitstream m_recoverStream;
    std::int32_t m_rtt = 0;
    std::int32_t m_frameDiff = 0;
    float rttAcculateTime = 0.0f;
    std::int32_t serverFrameID = 0;
    std::vector<std::int32_t> lostPacket; // sorted: a flat map of id to id
    std::int32_t totalSend = 0;
    std::uint64_t m_farFramesDropped = 0;

    // Debug ring: every record ever made, the free ones, and the active ones in a ring, oldest first.
    std::vector<std::unique_ptr<FrameDebugInfo>> m_debugInfos;
    std::vector<FrameDebugInfo*> cachedFrameDebugInfo;
    std::vector<FrameDebugInfo*> activeDebugInfos; // ring of MAX_DEBUGINFO + 1
    std::size_t m_activeHead = 0;
    std::size_t m_activeCount = 0;
    std::int32_t lastFrame = -1;
    FrameDebugInfo* lastDebugInfo = nullptr;
    std::int32_t noFrameCounter = 0;
    std::int32_t targetFrameID = -1;
    std::int32_t fixedFrameCounter = 0;
};

} // namespace client
