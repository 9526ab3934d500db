/*
 * Plays a match from a stream of numbered frames. Initialize builds the context, adds the view
 * systems and gives the frame manager its channels; after that FixedUpdate feeds the frame
 * manager, sends the local input and executes waiting frames in the order of their ids.
 * mAccumulatedTime is the clock that both the Frame and the Local mode spend. The input sender and
 * the frame manager's channel pointers live outside the game, so Shutdown and the destructor both
 * take them back. Update and FixedUpdate do nothing while there is no context.
 */
#include "match/flow/StandardGame.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "match/flow/FrameObservers.hpp"
#include "match/flow/MatchManager.hpp"
#include "match/input/GameInputSystem.hpp"
#include "match/input/GameUtility.hpp"
#include "match/input/InputSampler.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "match/sync/FrameManager.hpp"
#include "match/sync/LocalUDPChannel.hpp"
#include "match/sync/TickCount.hpp"
#include "match/view/CameraSystem.hpp"
#include "match/view/ScenePresentation.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "match/view/VisualSystem.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{

// An id of zero or below sets isGame: 0 gives true, 42 gives false.
StandardGame::StandardGame(std::int64_t gameID, FrameManager* frameManager_)
    : frameManager(frameManager_), isGame(gameID <= 0), mGameID(gameID)
{
}

StandardGame::~StandardGame()
{
    DetachChannels();
    ReleaseInputSender();
}

void StandardGame::ReleaseInputSender()
{
    // FrameSender is static and outlives the game. The flag limits the clearing to a game that
    // installed a sender, and makes a second call, as from the destructor after Shutdown, do
    // nothing.
    if (m_sendsInput)
    {
        InputSampler::FrameSender = nullptr;
        m_sendsInput = false;
    }
}

void StandardGame::OnGameStatusChanged(GameStatus newStatus)
{
    engine::Log::Error(fmt::format("GameStatus = {}", GameStatusName(newStatus)));
    mAccumulatedTime = 0.0f;
}

bool StandardGame::Initialize(InitGameParameters& initParameters)
{
    GameID(initParameters.gameId);
    Status(GameStatus::Frame);
    if (!m_environment.IsChasing)
    {
        // The flag is read at each call, so a later change of mode is seen without installing this
        // again. It captures this, so the callback must not be called after the game is gone.
        m_environment.IsChasing = [this] { return bChasingFrame; };
    }
    // On a running scene the match is drawn: the scene-backed presentation (sounds and effects only while the
    // view runs and the game does not chase frames) and a view per snake.
    if (!m_environment.Presentation && engine::SceneManager::Current() != nullptr)
    {
        auto presentation = std::make_shared<ScenePresentation>();
        presentation->Audible = [this] { return !LogicMode() && !bChasingFrame; };
        m_environment.Presentation = presentation;
    }
    // The environment must be filled in before this call, because the context is made from it.
    MContext = GameContext::CreateContext(initParameters, m_environment);
    if (MContext == nullptr)
    {
        return false;
    }
    // The type is tested rather than whether one was made above, so a ScenePresentation given
    // through SetEnvironment gets its player views too.
    if (std::dynamic_pointer_cast<ScenePresentation>(m_environment.Presentation) != nullptr)
    {
        VisualPlayerComponent::CreateAll(*MContext);
    }
    // Players are walked by list position, but the input record is chosen by the player's ID: a
    // player at position 0 with ID 3 switches off the AI of inputs[3]. The walk covers no more
    // entries than the init parameters list, and IDs outside the input records are skipped.
    for (std::size_t i = 0; i < initParameters.players.size(); ++i)
    {
        if (MContext->Match == nullptr || i >= MContext->Match->Players.size())
        {
            break;
        }
        const PlayerComponent* player = MContext->Match->Players[i];
        const std::size_t slot = static_cast<std::size_t>(player->ID);
        if (player->ID >= 0 && slot < MContext->Fc->inputs.size())
        {
            MContext->Fc->inputs[slot].enableAI = false;
        }
    }
    VisualSystems.clear();
    VisualSystems.push_back(std::make_shared<VisualSystem>());
    VisualSystems.push_back(std::make_shared<CameraSystem>());
    VisualSystems.push_back(std::make_shared<GameInputSystem>());
    for (const std::shared_ptr<kest::tessel::ecs::ISystem>& system : VisualSystems)
    {
        MContext->Systems.Add(system);
    }
    InitFrameManager(initParameters);
    MContext->Systems.Initialize(*MContext);
    // Observers are told last, when the systems are initialised and the context can be read in
    // full.
    FrameObservers::GameCreated(initParameters, *MContext);
    return true;
}

void StandardGame::InitFrameManager(InitGameParameters& initParameters)
{
    if (frameManager == nullptr)
    {
        frameManager = &FrameManager::Instance();
    }
    FrameManager& frames = *frameManager;
    // The sender captures the frame manager's pointer, not the game, so it depends only on the
    // frame manager staying alive.
    InputSampler::FrameSender = [target = frameManager](PoolPtr<kest::proto::IProtoMessage> cmd, std::int32_t frameId)
    { target->SendFrame(std::move(cmd), frameId); };
    InputSampler::Tick = [] { return TickCount::Now(); };
    m_sendsInput = true;
    // On a repeated initialisation the frame manager may still point at the earlier local
    // channels; they are detached before new ones replace and destroy them.
    DetachChannels();
    kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance();
    if (frames.IsPVE || initParameters.udpAddress.empty())
    {
        frames.UDPToken = 0;
        m_localUdp = std::make_unique<LocalUDPChannel>();
        m_localTcp = std::make_unique<LocalTCPChannel>();
        // The frame manager gets plain pointers while the game keeps ownership, hence the need for
        // DetachChannels before these objects die.
        frames.UDPChan = m_localUdp.get();
        frames.TCPChan = m_localTcp.get();
    }
    else if (messengers == nullptr || messengers->FSyncMsger() == nullptr)
    {
        engine::Log::Error("StandardGame: no frame socket for " + initParameters.udpAddress);
        frames.UDPToken = initParameters.udpToken;
        // Without a socket the match still starts, with both channels null and only the log line
        // to tell of it.
        frames.UDPChan = nullptr;
        frames.TCPChan = nullptr;
    }
    else
    {
        kest::network::UDPSocket& socket = *messengers->FSyncMsger();
        if (socket.Started() && socket.Address() != initParameters.udpAddress)
        {
            // A rejoin names another frame server: the socket keeps the address it started with.
            socket.Stop();
        }
        socket.Address(initParameters.udpAddress);
        frames.UDPToken = initParameters.udpToken;
        frames.UDPChan = &socket;
        frames.TCPChan = messengers->PVPMsger();
        socket.Start();
    }
    // Started after the branches, so the token and channels are already in place whichever way was
    // taken.
    frames.Start();
}

void StandardGame::DetachChannels()
{
    if (frameManager != nullptr && m_localUdp != nullptr)
    {
        // Only pointers that still name this game's own channels are cleared; a socket or another
        // game's channel set since then stays. After the resets below a second call finds nothing
        // to do.
        if (frameManager->UDPChan == m_localUdp.get())
        {
            frameManager->UDPChan = nullptr;
        }
        if (frameManager->TCPChan == m_localTcp.get())
        {
            frameManager->TCPChan = nullptr;
        }
    }
    m_localUdp.reset();
    m_localTcp.reset();
}

void StandardGame::Shutdown()
{
    // Each step tolerates an absent context or frame manager, so this can run after a failed
    // Initialize or a second time. The context is disposed while the channels still exist and is
    // released last.
    if (MContext != nullptr)
    {
        MContext->Dispose();
    }
    if (frameManager != nullptr)
    {
        frameManager->Reset();
    }
    DetachChannels();
    ReleaseInputSender();
    VisualSystems.clear();
    MContext.reset();
}

void StandardGame::Update(float deltaTime)
{
    if (mStatus == GameStatus::Pause || MContext == nullptr)
    {
        return;
    }
    MContext->Systems.Update(*MContext, deltaTime);
}

void StandardGame::FixedUpdate(float elapse)
{
    if (MContext == nullptr)
    {
        return;
    }
    switch (mStatus)
    {
        case GameStatus::Frame:
            UpdateFixedNormal(elapse);
            break;
        case GameStatus::Local:
            mAccumulatedTime += elapse;
            // Several steps may run in one call, and the rest is carried over: at 1/30 s per step,
            // 0.08 s gathered gives two steps and leaves about 0.013 s.
            while (mAccumulatedTime > GameUtility::RealFrameInterval)
            {
                mAccumulatedTime -= GameUtility::RealFrameInterval;
                UpdateFixed();
            }
            break;
        default:
            break;
    }
}

// Needs a context and a frame manager; FixedUpdate checks only the context. Input is sent before
// frames execute, so the command carries the frame id reached by the previous step.
void StandardGame::UpdateFixedNormal(float elapse)
{
    FrameManager& frames = *frameManager;
    frames.Update(elapse);
    GameInputSystem::SendInput(*MContext, elapse);
    mAccumulatedTime += elapse;
    const std::int32_t cached = frames.CacheCount();
    // The frame about to run is not counted as backlog: five waiting frames give an argument of 4.
    // With none waiting the argument is -1, but then the loop does not run and the interval goes
    // unused.
    float interval = GameUtility::CalcChaseFrameInterval(cached - 1);
    // While frames are being chased, the logic mode stays as it was set elsewhere.
    if (!bChasingFrame)
    {
        LogicMode(cached > 100);
    }
    frames.CheckNoFrame();
    // Time goes on gathering while no frame waits, so late frames run in a burst until it is
    // spent.
    while (frames.CacheCount() > 0 && interval <= mAccumulatedTime)
    {
        mAccumulatedTime -= interval;
        PoolPtr<FrameBuffer> frame = frames.FetchFrame();
        // The addition is done unsigned so that it wraps at the largest id instead of overflowing
        // a signed integer.
        const std::int32_t expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(MContext->FrameId) + 1u);
        if (frame->FrameID == expected)
        {
            // The frame's inputs must be in the context before the simulation step reads them.
            // Observers come after the step but before the frame is released, so they see both the
            // frame and its result.
            ExecuteFrame(*frame);
            UpdateFixed();
            FrameObservers::FrameExecuted(*frame, *MContext);
            frame.reset();
            interval = GameUtility::CalcChaseFrameInterval(frames.CacheCount());
            continue;
        }
        engine::Log::Error(fmt::format("frame error. expect frameId: {0}, msg={1}", expected, frame->FrameID));
        // The id is copied first, because the frame may not be read once it is released.
        const std::int32_t received = frame->FrameID;
        frame.reset();
        // An id ahead of the expected one means a gap, so the frame manager is set back: expecting
        // 42 and receiving 45 resets it to 42. An older id, such as 40, is just dropped and the
        // loop goes on.
        if (received > expected)
        {
            frames.ResetFrameid(expected);
            engine::Log::Error(fmt::format("Revert frame: {}", expected));
        }
    }
}

void StandardGame::ExecuteFrame(FrameBuffer& frame)
{
    frame.Execute(*MContext->Fc, MContext->FrameId, MContext->Self);
}

// Counts distinct non-zero hashes and stops at the second. Hashes 0, 7, 7 agree; 7, 9 do not. An
// empty report or one of zeros alone ends with a count of 0 and also returns false.
bool StandardGame::HashesAgree(const kest::proto::ReportFSyncHashACK& msg)
{
    std::int32_t distinct = 0;
    std::int32_t first = 0;
    for (const std::int32_t hash : msg.AllHash)
    {
        if (hash == 0 || (distinct > 0 && hash == first))
        {
            continue;
        }
        if (distinct == 0)
        {
            first = hash;
        }
        ++distinct;
        if (distinct > 1)
        {
            return false;
        }
    }
    return distinct == 1;
}

void StandardGame::OnReportFSyncHashACK(kest::proto::ReportFSyncHashACK* msg)
{
    MatchManager* manager = MatchManager::HasInstance() ? MatchManager::Instance() : nullptr;
    auto* game = manager != nullptr ? dynamic_cast<StandardGame*>(manager->Game()) : nullptr;
    // A report that arrives when no StandardGame is running is ignored.
    if (game == nullptr || msg == nullptr)
    {
        return;
    }
    if (!HashesAgree(*msg))
    {
        // In Pause, FixedUpdate falls to its default case, so frames, input sending and frame
        // manager updates all stop, not just the view.
        game->Status(GameStatus::Pause);
        engine::Log::Error("Hash not match");
    }
}

} // namespace client
