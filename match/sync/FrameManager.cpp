/*
 * Turns frame packets that may arrive late, twice or out of order into a gap-free sequence.
 * RecvLoop hands packets to RecvCommand, which filters their frames into the tank, and
 * ProcessCommand moves the frame numbered frameid into the cache and advances frameid, until an id
 * is missing. Recovered frames pass through the same RecvCommand, so both sources obey one set of
 * checks. A frameid of 0 means stopped: Update then only ticks a local channel and SendFrame sends
 * nothing. Probe answers update the server frame, whose distance from frameid decides when
 * CheckFrameFastword asks for a resend.
 */
#include "match/sync/FrameManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "framework/pools/SafeObjectPool.hpp"
#include "match/sync/RenderFrameCount.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/WallClock.hpp"

namespace client
{
namespace
{

using kest::proto::FrameDataACK;
using kest::proto::FrameDataREQ;
using kest::proto::IProtoMessage;
using kest::proto::RecoverFrameACK;
using kest::proto::RecoverFrameREQ;
using kest::proto::RTTConfirmACK;
using kest::proto::StableProto;

// Frame ids move and compare in 32 bits; sums and differences wrap there rather than overflow.
std::int32_t Add(std::int32_t a, std::int32_t b)
{
    // Unsigned arithmetic wraps by definition, whereas signed overflow would be undefined
    // behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Truncation toward zero, clamped to int32 (a peer's time can be anything, NaN included).
std::int32_t TruncateToInt32(float value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    // 2147483648 is exactly representable as a float and the largest int32 is not, so the bound is
    // tested with >=. Casting a value outside the int32 range would be undefined.
    if (value >= 2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f)
    {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

FrameManager::FrameManager() : m_stopwatchClock(&engine::SteadyClock::Instance())
{
    // One place more than MAX_DEBUGINFO, because CurDebugInfo adds the new record before it takes
    // the oldest off; the ring briefly holds 301.
    activeDebugInfos.resize(MAX_DEBUGINFO + 1, nullptr);
    cachedFrameDebugInfo.reserve(MAX_DEBUGINFO + 1);
    m_debugInfos.reserve(MAX_DEBUGINFO + 1);
    lostPacket.reserve(64);
}

FrameManager::~FrameManager() = default;

// ---- lifecycle

void FrameManager::Start()
{
    rttAcculateTime = 0.0f;
    m_rtt = 0;
    frameid = 1;
    ResetDebugCounters();
}

void FrameManager::Reset()
{
    IsPVE = false;
    recoverBeginFrame = -1;
    recoverBeginTime = -1.0f;
    ResetByStage();
    frameid = 0;
    UDPToken = 0;
    lostPacket.clear();
    totalSend = 0;
    rttAcculateTime = 0.0f;
    serverFrameID = 0;
    m_rtt = 0;
    m_farFramesDropped = 0;
    ResetDebugCounters();
}

void FrameManager::ResetDebugger()
{
    ResetDebugCounters();
}

void FrameManager::ResetDebugCounters()
{
    fixedFrameCounter = 0;
    lastFrame = -1;
    noFrameCounter = 0;
    targetFrameID = -1;
    lastDebugInfo = nullptr;
}

void FrameManager::ResetByStage()
{
    fbTank.Clear();
    frameCache.Clear();
}

void FrameManager::Reset(std::int32_t id)
{
    ResetByStage();
    if (ILocalFrameChannel* local = LocalChannel())
    {
        local->SetServerFrame(id);
    }
    frameid = id;
}

void FrameManager::UpdateServerFrame(std::int32_t frameID)
{
    serverFrameID = frameID;
    // Negative when the client is behind: frameid 100 against server frame 120 gives -20.
    m_frameDiff = Sub(frameid, frameID);
}

// ---- per fixed step

void FrameManager::Update(float deltaTime)
{
    ILocalFrameChannel* local = LocalChannel();
    if (local != nullptr)
    {
        // Runs before the stopped check, so a local channel keeps ticking even while frameid is 0.
        local->Tick(deltaTime);
    }
    if (frameid == 0)
    {
        return;
    }
    if (local == nullptr)
    {
        CheckFrameFastword();
    }
    if (UDPChan != nullptr)
    {
        RTTSender(*UDPChan, deltaTime);
    }
    // Receiving comes before ordering, so a frame that arrives in this step can reach the cache in
    // the same step.
    RecvLoop();
    ProcessCommand();
}

void FrameManager::RecvLoop()
{
    m_recvWatch.Restart(*m_stopwatchClock);
    std::int32_t reason = eOperations::NOFRAME;
    if (UDPChan != nullptr)
    {
        // The budget is tested after a message has been handled, so a waiting message is processed
        // in every call, however slow the clock says the step is.
        do
        {
            PoolPtr<IProtoMessage> msg = UDPChan->Receive();
            if (msg == nullptr)
            {
                reason = eOperations::NOFRAME;
                break;
            }
            if (auto* frames = dynamic_cast<FrameDataACK*>(msg.get()))
            {
                RecvCommand(*frames, true);
            }
            // Both handlers see each message and pick theirs by type; others pass through without
            // effect.
            RTTReceiver(*msg);
            OnRecoverFrameACK(*msg);
            msg.reset();
            reason = eOperations::NEXTFRAME;
        } while (m_recvWatch.ElapsedMilliseconds() <= ReceiveBudgetMs);
    }
    NoteOperation(reason);
}

void FrameManager::RecvCommand(FrameDataACK& framedata, bool verifyCheckSum)
{
    if (framedata.Token != UDPToken)
    {
        NoteOperation(eOperations::TOKEN);
        framedata.ReleaseFrames();
        return;
    }
    if (verifyCheckSum && !IsLocal() && !framedata.ValidateCheckSum())
    {
        NoteOperation(eOperations::CHECKSUM);
        framedata.ReleaseFrames();
        return;
    }
    FrameDebugInfo& info = CurDebugInfo();
    // The last id that may wait in the tank, counted from the next frame to run.
    const std::int64_t farthest = static_cast<std::int64_t>(frameid) - CacheCount() + MaxFramesAhead;
    // The count is clamped before it is used as an index, so a negative or oversized value cannot
    // lead outside Buffer.
    const std::int32_t count = std::clamp(framedata.FrameCount, 0, FrameDataACK::MaxFrameBufferCount);
    for (std::int32_t i = 0; i < count; ++i)
    {
        kest::proto::FrameRecord*& slot = framedata.Buffer[static_cast<std::size_t>(i)];
        kest::proto::FrameRecord* record = slot;
        // Takes the record out of the packet first, so that each path below has sole charge of it:
        // it is either released or given to the tank, never both.
        slot = nullptr;
        if (record == nullptr)
        {
            continue;
        }
        auto* frame = dynamic_cast<FrameBuffer*>(record);
        const std::int32_t id = record->FrameID;
        FrameDebugInfo::Note(info.ReceivedIDs, id);
        // An id below frameid has already gone to the cache, and one in the tank is a duplicate.
        // This test keeps ids in the tank unique, as Add does not check.
        if (frame == nullptr || id == 0 || id < frameid || fbTank.Exists(id))
        {
            record->Release();
            continue;
        }
        if (id > farthest)
        {
            record->Release();
            ++m_farFramesDropped;
            continue;
        }
        ++info.LogicFrameCount;
        FrameDebugInfo::Note(info.AcceptedFrameIDs, id);
        info.Operations |= eOperations::ADDFRAME;
        fbTank.Add(frame);
    }
    framedata.FrameCount = 0;
}

void FrameManager::ProcessCommand()
{
    m_processWatch.Restart(*m_stopwatchClock);
    while (fbTank.Count() > 0)
    {
        // Stops at the first gap: with frameid 5 and frames 5, 6 and 8 parked, 5 and 6 move, and 8
        // waits until 7 arrives.
        FrameBuffer* frame = fbTank.FetchFrame(frameid);
        if (frame == nullptr)
        {
            break;
        }
        frameCache.Enqueue(AdoptPooled(frame));
        frameid = Add(frameid, 1);
        // Tested after the move, so a step with a ready frame moves at least one. What is left
        // stays in the tank for the next call.
        if (m_processWatch.ElapsedMilliseconds() >= OrderBudgetMs)
        {
            break;
        }
    }
}

void FrameManager::CheckFrameFastword()
{
    const float now = kest::messenger::MessengerClocks::RealTime();
    // A difference of -10 is still tolerated; -11 leads to a request.
    if (m_frameDiff >= -FastforwardFrameRange)
    {
        return;
    }
    // Holds back a repeat for the same first frame until more than 0.3 seconds have passed. Once
    // frameid has advanced, a new request may go out at once.
    if (recoverBeginFrame == frameid && !(now - recoverBeginTime > RecoverRepeatSeconds && recoverBeginTime > 0.0f))
    {
        return;
    }
    if (UDPChan == nullptr)
    {
        return;
    }
    const std::int32_t begin = frameid;
    const std::int32_t end = Add(frameid, RecoverFrameSpan);
    PoolPtr<RecoverFrameREQ> req = StableProto::New<RecoverFrameREQ>();
    req->Token = UDPToken;
    req->BeginFrame = begin;
    req->EndFrame = end;
    // The request is given away here, which is why the range is kept in locals for the bookkeeping
    // and the log line below.
    UDPChan->Send(std::move(req));
    recoverBeginFrame = begin;
    recoverBeginTime = now;
    engine::Log::Info(fmt::format("{0} Fastforward frameID REQ: {1} ~ {2}  cache:{3} frameDiff: {4}",
                                  engine::WallClock::LocalStamp(), begin, end, CacheCount(), m_frameDiff));
}

void FrameManager::OnRecoverFrameACK(const IProtoMessage& message)
{
    if (const auto* recover = dynamic_cast<const RecoverFrameACK*>(&message))
    {
        ParseFrameData(recover->FrameData);
    }
}

void FrameManager::ParseFrameData(const std::vector<std::uint8_t>& frameData)
{
    if (frameData.empty())
    {
        return;
    }
    m_recoverStream.Init(frameData);
    PoolPtr<FrameDataACK> packet(SafeObjectPool2<FrameDataACK>::Get());
    if (!packet->Unmarshal(m_recoverStream))
    {
        // The failed read has given its frames back already.
        engine::Log::Error("RecoverFrameACK crack");
        return;
    }
    if (packet->FrameCount > 0)
    {
        const std::int32_t first = packet->Buffer[0]->FrameID;
        const std::int32_t last = packet->Buffer[static_cast<std::size_t>(packet->FrameCount - 1)]->FrameID;
        // An answer whose range covers the requested first frame ends the wait. The range must be
        // read before RecvCommand, which empties the packet's buffer and sets its count to 0.
        if (first <= recoverBeginFrame && recoverBeginFrame <= last)
        {
            recoverBeginFrame = -1;
            recoverBeginTime = -1.0f;
        }
        if (EnableChaseFrameLog)
        {
            engine::Log::Info(
                fmt::format("{0} FastforwardACK frame {1} -> {2}", engine::WallClock::LocalStamp(), first, last));
        }
    }
    RecvCommand(*packet, true);
}

void FrameManager::RTTSender(kest::network::IChannel& channel, float deltaTime)
{
    if (!EnableRTT)
    {
        return;
    }
    rttAcculateTime += deltaTime;
    if (!(rttAcculateTime > RTTInterval))
    {
        return;
    }
    // Subtracting keeps the excess, so the average rate holds: 1.25 seconds accumulated sends a
    // probe and leaves 0.25. With IsPVE set, the interval is used up without a probe.
    rttAcculateTime -= RTTInterval;
    if (IsPVE)
    {
        return;
    }
    PoolPtr<RTTConfirmACK> probe = StableProto::New<RTTConfirmACK>();
    probe->Token = UDPToken;
    probe->Time = kest::messenger::MessengerClocks::RealTime();
    probe->ClientFrameID = frameid;
    channel.Send(std::move(probe));
    const auto at = std::lower_bound(lostPacket.begin(), lostPacket.end(), frameid);
    // The list stays sorted and free of duplicates for the binary searches. Several probes sent
    // while frameid stands still count once, in the list and in totalSend.
    if (frameid != 0 && (at == lostPacket.end() || *at != frameid))
    {
        lostPacket.insert(at, frameid);
        ++totalSend;
    }
}

void FrameManager::RTTReceiver(const IProtoMessage& message)
{
    const auto* rtt = dynamic_cast<const RTTConfirmACK*>(&message);
    if (rtt == nullptr || !EnableRTT || rtt->Token != UDPToken)
    {
        return;
    }
    const auto at = std::lower_bound(lostPacket.begin(), lostPacket.end(), rtt->ClientFrameID);
    if (at != lostPacket.end() && *at == rtt->ClientFrameID)
    {
        lostPacket.erase(at);
    }
    // Only an answer with a newer server frame updates the difference and the round trip; a late
    // or repeated one merely clears its entry from lostPacket.
    if (rtt->ServerFrameID > serverFrameID)
    {
        serverFrameID = rtt->ServerFrameID;
        m_frameDiff = Sub(frameid, serverFrameID);
        const float now = kest::messenger::MessengerClocks::RealTime();
        // Time is in seconds and was stamped from RealTime when the probe was sent; the result is
        // in milliseconds.
        m_rtt = TruncateToInt32((now - rtt->Time) * 1000.0f);
    }
}

float FrameManager::UDPLossRate() const
{
    if (totalSend == 0)
    {
        return 0.0f;
    }
    // One unanswered probe is not counted as lost, as it may still be on its way: 3 open out of 20
    // sent gives 2 / 20 = 0.1.
    const auto unanswered = static_cast<std::int32_t>(lostPacket.size()) - 1;
    return static_cast<float>(std::max(unanswered, 0)) / static_cast<float>(totalSend);
}

void FrameManager::SendFrame(PoolPtr<IProtoMessage> cmd, std::int32_t /*FrameID*/)
{
    if (frameid == 0 || UDPChan == nullptr || cmd == nullptr)
    {
        return; // the command goes back to its pool here
    }
    PoolPtr<FrameDataREQ> req = StableProto::New<FrameDataREQ>();
    req->Cmd = std::move(cmd);
    req->Token = UDPToken;
    req->FrameID = frameid;
    // Called last, once the command, token and frame id are in place.
    req->GenerateCheckSum();
    UDPChan->Send(std::move(req));
}

void FrameManager::CheckNoFrame()
{
    if (frameid < 2)
    {
        return;
    }
    fixedFrameCounter = Add(fixedFrameCounter, 1);
    // The first call that sees a new frameid stores it and zeroes the counter; each later call
    // with the same id adds one. So 32 calls at frame 50 give 31, and the call that sees 51
    // flushes the ring.
    if (frameid == targetFrameID)
    {
        noFrameCounter = Add(noFrameCounter, 1);
        return;
    }
    if (noFrameCounter > THRESHOLD_OUTPUTDEBUG)
    {
        OutputDebug();
    }
    targetFrameID = frameid;
    noFrameCounter = 0;
}

// ---- debug ring

FrameDebugInfo& FrameManager::CurDebugInfo()
{
    // Calls within the same fixed step reuse the last record. Otherwise the ring is searched from
    // the newest record back, and only if none carries this counter is a record taken.
    if (lastDebugInfo == nullptr || lastFrame != fixedFrameCounter)
    {
        FrameDebugInfo* found = nullptr;
        for (std::size_t i = m_activeCount; i > 0 && found == nullptr; --i)
        {
            FrameDebugInfo* record = activeDebugInfos[(m_activeHead + i - 1) % activeDebugInfos.size()];
            if (record->FixedFrame == fixedFrameCounter)
            {
                found = record;
            }
        }
        if (found == nullptr)
        {
            // A record is created only when none is free, so at most 301 ever exist; after that
            // the oldest one is recycled. m_debugInfos owns them all, and the other lists hold
            // plain pointers.
            if (cachedFrameDebugInfo.empty())
            {
                m_debugInfos.push_back(std::make_unique<FrameDebugInfo>());
                found = m_debugInfos.back().get();
            }
            else
            {
                found = cachedFrameDebugInfo.back();
                cachedFrameDebugInfo.pop_back();
            }
            found->Reset();
            // Head plus count is the first free place in the ring.
            activeDebugInfos[(m_activeHead + m_activeCount) % activeDebugInfos.size()] = found;
            ++m_activeCount;
            if (m_activeCount > MAX_DEBUGINFO)
            {
                cachedFrameDebugInfo.push_back(PopOldestActive());
            }
        }
        lastDebugInfo = found;
        lastFrame = fixedFrameCounter;
    }
    lastDebugInfo->RenderFrame = RenderFrameCount();
    lastDebugInfo->FixedFrame = fixedFrameCounter;
    lastDebugInfo->NFrame = frameid;
    return *lastDebugInfo;
}

FrameDebugInfo* FrameManager::PopOldestActive()
{
    FrameDebugInfo* oldest = activeDebugInfos[m_activeHead];
    activeDebugInfos[m_activeHead] = nullptr;
    m_activeHead = (m_activeHead + 1) % activeDebugInfos.size();
    --m_activeCount;
    return oldest;
}

void FrameManager::OutputDebug()
{
    while (m_activeCount > 0)
    {
        FrameDebugInfo* record = PopOldestActive();
        record->OutputDebug();
        // The record goes back to the free list with its contents intact; CurDebugInfo resets it
        // when it is taken again.
        cachedFrameDebugInfo.push_back(record);
    }
    m_activeHead = 0;
    // The flushed records are free now: the next step takes a record afresh rather than reuse the last one.
    lastDebugInfo = nullptr;
    lastFrame = -1;
}

std::vector<const FrameDebugInfo*> FrameManager::ActiveDebugInfos() const
{
    std::vector<const FrameDebugInfo*> records;
    records.reserve(m_activeCount);
    for (std::size_t i = 0; i < m_activeCount; ++i)
    {
        // The pointers refer to live records that later steps may reset and refill, so they
        // describe the ring only at the time of the call.
        records.push_back(activeDebugInfos[(m_activeHead + i) % activeDebugInfos.size()]);
    }
    return records;
}

} // namespace client
