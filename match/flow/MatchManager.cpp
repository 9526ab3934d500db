/*
 * Starts, drives and ends one match at a time. A start clears what is left of the previous match,
 * stores the match data and hands control to a builder, which receives this object as its context
 * and installs the game through it. Engine callbacks then advance that game, while state changes
 * go to the builder. Check codes and uploads are sent only for a networked match that is not
 * chasing frames. Teardown retires the builder, and a later callback frees it.
 */
#include "match/flow/MatchManager.hpp"

#include <utility>

#include "framework/core/Errors.hpp"
#include "match/flow/MatchGameBuilder_Demo.hpp"
#include "match/flow/MatchGameBuilder_PVP.hpp"
#include "match/input/GameInputSystem.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/MessengerClocks.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"
#include "platform/hotload/Host.hpp"

namespace client
{
namespace
{
constexpr float DefaultFixedStep = 0.02f;

// Without a driver the game is still updated, but with no elapsed time; FixedDelta falls back to a
// real step instead.
float FrameDelta()
{
    const engine::FrameDriver* driver = hotload::Host::Driver();
    return driver != nullptr ? driver->DeltaTime() : 0.0f;
}

float FixedDelta()
{
    const engine::FrameDriver* driver = hotload::Host::Driver();
    return driver != nullptr ? driver->FixedDeltaTime() : DefaultFixedStep;
}

kest::messenger::PvpMessenger* MatchMessenger()
{
    kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance();
    return messengers != nullptr ? messengers->PVPMsger() : nullptr;
}
} // namespace

// A set ReportChannel wins over the match messenger. The result can be null, so callers test it
// before sending.
kest::network::IChannel* MatchManager::ReportTo() const
{
    if (ReportChannel != nullptr)
    {
        return ReportChannel;
    }
    return MatchMessenger();
}

void MatchManager::OnInitialize()
{
    Mode = GameMode::None;
    IsPvp = false;
}

FrameManager& MatchManager::Frames()
{
    return m_frames != nullptr ? *m_frames : FrameManager::Instance();
}

void MatchManager::ResetMatchDefines()
{
    // Shared values, put back before the builder runs because GameEnvironment copies MatchTime
    // into the new game's environment.
    Defines::MatchTime = 3600;
    Defines::SyncReportInterval = 90;
}

void MatchManager::PrepareStart()
{
    // Routines stop first so that none resumes against a builder or game being shut down.
    StopAllCoroutines();
    // A start during a networked match: the old builder and game go first, with the frames they left.
    if (builder != nullptr || m_game != nullptr)
    {
        ShutdownBuilderAndGame();
        Frames().Reset();
    }
    ClearCheckMark();
    ResetMatchDefines();
    GameInputSystem::ResetForMatch();
}

void MatchManager::StartPvpMatch(const MatchDataInfo& matchAck, bool gameHasStarted)
{
    m_matchData = MatchDataInfo{};
    if (Mode != GameMode::None)
    {
        engine::Log::Error("StartPVPMatch error,not standby");
        return;
    }
    PrepareStart();
    // Must precede CreateGame, since GameEnvironment reads it.
    IsPvp = true;
    m_matchData.CopyBy(matchAck);
    builder = PvpBuilderFactory ? PvpBuilderFactory() : std::make_unique<MatchGameBuilder_PVP>();
    builder->CreateGame(*this, gameHasStarted);
}

void MatchManager::StartDemoMatch(const MatchDataInfo& matchAck)
{
    if (Mode != GameMode::None)
    {
        engine::Log::Error("StartDemoMatch error,not standby");
        return;
    }
    PrepareStart();
    // Has to follow PrepareStart, whose teardown of a leftover match sets Mode back to None.
    Mode = GameMode::Standard;
    IsPvp = false;
    m_matchData.CopyBy(matchAck);
    m_matchData.SelfIndex = matchAck.SelfIndex;
    builder = DemoBuilderFactory ? DemoBuilderFactory() : std::make_unique<MatchGameBuilder_Demo>();
    builder->CreateGame(*this, false);
}

void MatchManager::Pause()
{
    if (m_game != nullptr)
    {
        m_game->Status(GameStatus::Pause);
    }
}

void MatchManager::Resume()
{
    if (m_game != nullptr)
    {
        m_game->Status(GameStatus::Local);
    }
}

void MatchManager::StopMatchSockets()
{
    kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance();
    if (messengers == nullptr)
    {
        return;
    }
    if (messengers->PVPMsger() != nullptr)
    {
        messengers->PVPMsger()->Stop();
    }
    if (messengers->FSyncMsger() != nullptr)
    {
        messengers->FSyncMsger()->Stop();
    }
}

void MatchManager::ShutdownBuilderAndGame()
{
    if (builder != nullptr)
    {
        builder->Shutdown();
        // Kept alive rather than destroyed: a builder's own routine can reach this point through
        // ExitMatch and still has to return.
        m_retired.push_back(std::move(builder));
    }
    Mode = GameMode::None;
    if (m_game != nullptr)
    {
        // m_game is emptied before the game's Shutdown runs, so Game() returns null meanwhile and
        // a nested call cannot shut the same game down twice.
        std::unique_ptr<IGame> game = std::move(m_game);
        game->Shutdown();
    }
}

void MatchManager::Shutdown()
{
    StopMatchSockets();
    Frames().Reset();
    StopAllCoroutines();
    ShutdownBuilderAndGame();
    ClearCheckMark();
}

void MatchManager::EndMatch()
{
    // Without a game this does nothing, even if a builder is present; ExitMatch shuts down
    // regardless.
    if (m_game != nullptr)
    {
        Shutdown();
    }
}

void MatchManager::OnMatchStateChanged(GameContext& context, GameMessage* message)
{
    // Changes raised while the game shuts down are dropped, as Mode and the builder are already
    // cleared by then.
    if (Mode != GameMode::None && m_game != nullptr && builder != nullptr)
    {
        builder->OnMatchStateChanged(*this, context, message);
    }
}

void MatchManager::OnStageStateChanged(GameContext& context, GameMessage* message)
{
    if (Mode != GameMode::None && m_game != nullptr && builder != nullptr)
    {
        builder->OnStageStateChanged(*this, context, message);
    }
}

void MatchManager::ShowMatchLoadingView()
{
    engine::Log::Info("ShowMatchLoadingView");
}

engine::Coroutine MatchManager::StartRoutine(engine::Routine routine)
{
    return StartCoroutine(std::move(routine));
}

void MatchManager::Game(std::unique_ptr<IGame> game)
{
    // Takes ownership; a game already held is destroyed by the assignment, with no Shutdown call.
    m_game = std::move(game);
}

void MatchManager::SendCheckCode()
{
    if (m_game == nullptr || !IsPvp || m_game->ChasingFrameMode() || m_game->Context() == nullptr)
    {
        return;
    }
    GameContext& context = *m_game->Context();
    const std::int32_t frame = context.FrameId;
    const std::int32_t interval = Defines::SyncReportInterval;
    // With an interval of 90, frames 0, 90 and 180 pass and 91 does not. Testing the interval
    // first keeps the modulo from dividing by zero.
    if (interval <= 0 || frame % interval != 0)
    {
        return;
    }
    // One check a frame id, however many rendered frames it stays current.
    if (m_checkedFrame == frame)
    {
        return;
    }
    // Marked before the channel is looked up, so a frame without a channel is not retried.
    m_checkedFrame = frame;
    PoolPtr<kest::proto::CheckFSyncStateACK> check = GenCheckHash(context);
    if (kest::network::IChannel* channel = ReportTo())
    {
        channel->Send(PoolPtr<kest::proto::IProtoMessage>(check.release()));
    }
}

PoolPtr<kest::proto::CheckFSyncStateACK> MatchManager::GenCheckHash(const GameContext& context)
{
    PoolPtr<kest::proto::CheckFSyncStateACK> check = kest::proto::StableProto::New<kest::proto::CheckFSyncStateACK>();
    check->FrameID = context.FrameId;
    std::uint32_t inputs = 0;
    const std::size_t players = context.Match != nullptr ? context.Match->Players.size() : 0;
    // Bounded by both the players and the inputs; the sum stays 0 when Match or Fc is null.
    for (std::size_t i = 0; i < players && context.Fc != nullptr && i < context.Fc->inputs.size(); ++i)
    {
        // Unsigned, so an overflowing sum wraps instead of being undefined.
        inputs += static_cast<std::uint32_t>(context.Fc->inputs[i].GetHashCode());
    }
    check->CheckSum = {
        static_cast<std::int32_t>(static_cast<std::uint32_t>(context.Random.Seed()) + 1u),
        static_cast<std::int32_t>(context.Random.Step()),
        static_cast<std::int32_t>(inputs),
    };
    return check;
}

void MatchManager::UploadGameState()
{
    if (m_game == nullptr || !IsPvp || m_game->ChasingFrameMode() || m_game->Context() == nullptr)
    {
        return;
    }
    const float now = kest::messenger::MessengerClocks::RealTime();
    // Exactly 90 seconds since the last upload still waits when the interval is 90; 90.5 sends.
    if (!(now - preUploadTime > static_cast<float>(Defines::SyncReportInterval)))
    {
        return;
    }
    preUploadTime = now;
    const GameContext& context = *m_game->Context();
    const std::int32_t remain = context.Match != nullptr ? context.Match->MatchRemainTime : 0;
    PoolPtr<kest::proto::UploadClientStateACK> upload =
        kest::proto::StableProto::New<kest::proto::UploadClientStateACK>();
    // Elapsed match time divided by 30, fraction dropped: 3600 - 2990 = 610 gives 20. Without a
    // Match, remain is 0 and the result is 120.
    upload->GameTime = static_cast<std::int32_t>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(Defines::MatchTime) - static_cast<std::uint32_t>(remain)) /
        30);
    if (kest::network::IChannel* channel = ReportTo())
    {
        channel->Send(PoolPtr<kest::proto::IProtoMessage>(upload.release()));
    }
}

void MatchManager::SendGameResultREQ(GameContext& context)
{
    static_cast<void>(context);
    throw mox::NotImplemented();
}

bool MatchManager::CheckMemory(GameContext& context)
{
    static_cast<void>(context);
    return true;
}

MatchEnvironment MatchManager::GameEnvironment(const InitGameParameters& parameters) const
{
    // Works on a copy, so one match's values never reach the template.
    MatchEnvironment environment = EnvironmentTemplate;
    environment.IsPvp = IsPvp;
    environment.LeaderTeamId = parameters.leaderTeamId;
    environment.MatchTime = Defines::MatchTime;
    environment.DeathLost = DeathLost;
    // Kept for later matches once loaded, hence mutable in this const method. If still empty after
    // the load, the template's content stays.
    if (!Content.has_value())
    {
        Content = MatchContent::LoadFromResources();
    }
    if (Content.has_value())
    {
        environment.Content = *Content;
    }
    return environment;
}

void MatchManager::FreeRetired()
{
    m_retired.clear();
}

void MatchManager::FixedUpdate()
{
    // Runs before the game's step, so a builder retired during that step lasts until the next
    // FixedUpdate or Update; LateUpdate frees none.
    FreeRetired();
    if (m_game != nullptr)
    {
        m_game->FixedUpdate(FixedDelta());
    }
}

void MatchManager::Update()
{
    FreeRetired();
    if (m_game != nullptr)
    {
        m_game->Update(FrameDelta());
    }
}

void MatchManager::LateUpdate()
{
    if (m_game != nullptr)
    {
        m_game->LateUpdate(FrameDelta());
    }
}

} // namespace client
