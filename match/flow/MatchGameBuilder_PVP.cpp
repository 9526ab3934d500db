/*
 * Runs an online match as one long routine. CoCreateGame joins the server through
 * CoJoinGameServer, builds the game, then steps through mStatus from None over Loading and
 * WaitReady to Playing. When the connection is lost it joins again, and CoReJoinGame brings the
 * game back to the server's frame. The routines share mGameJoinAck, which tells whether the server
 * was joined, mInitGameParameters, which lets the same match be built again, and nStartFrame and
 * nCurrentServerFrame, which position the frame manager.
 */
#include "match/flow/MatchGameBuilder_PVP.hpp"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "match/flow/MatchScreens.hpp"
#include "match/flow/StandardGame.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/sim/MatchState.hpp"
#include "match/sync/FrameManager.hpp"
#include "net/messaging/LobbyServices.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/PvpMessenger.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{
using kest::proto::MatchGameStatus;

// Gives log text for a protocol enum. A value without a name is shown as its number, so an unknown
// 77 reads "77".
template <class E>
std::string NameOf(E value)
{
    const std::string_view name = kest::proto::EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

void PopTopView()
{
    mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().Pop();
}

void Broadcast(std::int32_t eventId)
{
    mox::core::MoxWorld::GetSystem<mox::events::EventSystem>().BroadCast(eventId);
}

// The pending next state of the match starts at frame 90.
void DelayPendingState(GameContext& context)
{
    if (context.Match != nullptr && context.Match->State != nullptr && context.Match->State->Next != nullptr)
    {
        context.Match->State->Next->StartFrame = 90;
    }
}
} // namespace

// Null when there is no messenger manager, so callers test the result before using it.
kest::messenger::PvpMessenger* MatchGameBuilder_PVP::Messenger()
{
    kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance();
    return messengers != nullptr ? messengers->PVPMsger() : nullptr;
}

// The manager owns the game before Initialize is called on it, so a game whose Initialize fails is
// still the manager's current one. The environment is set first, ahead of the initialisation that
// the caller does.
StandardGame& MatchGameBuilder_PVP::NewGame(IMatchManagerContext& ctx, const InitGameParameters& parameters)
{
    auto game = std::make_unique<StandardGame>(0, &ctx.Frames());
    game->SetEnvironment(ctx.GameEnvironment(parameters));
    StandardGame& created = *game;
    ctx.Game(std::move(game));
    return created;
}

// Null when the manager has no game or one of another class. The game can change while a routine
// waits, so the routines ask again after a wait instead of keeping a pointer.
StandardGame* MatchGameBuilder_PVP::CurrentGame(IMatchManagerContext& ctx)
{
    return dynamic_cast<StandardGame*>(ctx.Game());
}

// Returns while the match is still being set up; the routine's first step, which shows the loading
// view, has run by then.
void MatchGameBuilder_PVP::CreateGame(IMatchManagerContext& ctx, bool restart)
{
    ctx.StartRoutine(CoCreateGame(ctx, restart));
}

// GameOver keeps the main loop from treating a missing connection as a reason to join again, and
// ends a running chase at its next check.
void MatchGameBuilder_PVP::Shutdown()
{
    mStatus = MatchGameStatus::GameOver;
}

// Needs both a ready messenger and a stored join reply. The reply may carry an error code, so true
// does not yet mean that the server accepted the join; CoCreateGame checks the code.
bool MatchGameBuilder_PVP::HasJoinedServer() const
{
    const kest::messenger::PvpMessenger* messenger = Messenger();
    return messenger != nullptr && messenger->IsReady() && mGameJoinAck != nullptr;
}

// Progress is dropped silently while the server is not joined.
void MatchGameBuilder_PVP::SendLoadProgress(std::int32_t progress)
{
    if (!HasJoinedServer())
    {
        return;
    }
    PoolPtr<kest::proto::GameLoadProgressREQ> req = kest::proto::StableProto::New<kest::proto::GameLoadProgressREQ>();
    req->Progress = progress;
    // Releasing the typed pointer hands the message over to one of the interface type, so the
    // message has one owner throughout.
    Messenger()->Send(PoolPtr<kest::proto::IProtoMessage>(req.release()));
}

// The main loop of the match. Each turn first makes sure that the server is joined, then pumps the
// messenger and does one step for mStatus, then waits. Joining, loading and chasing are nested
// routines, so this loop stands still while they run. The restart flag affects nothing but the log
// text.
engine::Routine MatchGameBuilder_PVP::CoCreateGame(IMatchManagerContext& ctx, bool restart)
{
    kest::messenger::PvpMessenger* messenger = Messenger();
    ctx.ShowMatchLoadingView();
    isSceneLoaded = false;
    if (messenger == nullptr)
    {
        engine::Log::Error("Exit Game While");
        co_return;
    }
    for (;;)
    {
        // Covers the first join and every later loss of the connection alike. isSceneLoaded tells
        // them apart: once it is set there is a game to pause while reconnecting.
        if (mStatus != MatchGameStatus::GameOver && !HasJoinedServer())
        {
            std::string text = "try to connect PVP Server";
            if (isSceneLoaded)
            {
                if (ctx.Game() != nullptr)
                {
                    ctx.Game()->Status(GameStatus::Pause);
                }
                text = "disconnected, try to reconnect PVP Server";
            }
            engine::Log::Error(text + ",restart=" + (restart ? "True" : "False"));
            // The status starts over at None, so a reconnected session goes through loading again.
            // Both frame numbers hold 1 until the server's load reply replaces them.
            mStatus = MatchGameStatus::None;
            nStartFrame = 1;
            nCurrentServerFrame = 1;
            co_yield CoJoinGameServer(ctx, 3, 2.0f);
            if (HasJoinedServer())
            {
                // A refused join is final: it leaves the main loop without asking the player. Only
                // a join that got no reply leads to the reconnect window.
                if (mGameJoinAck->Code != kest::proto::ErrCode::Common_OK)
                {
                    engine::Log::Error("reconnect error" + NameOf(mGameJoinAck->Code));
                    break;
                }
                messenger->PingDuration = PING_INTERVAL;
                messenger->PingTimeout(PING_TIMEOUT);
                // Goes on without a wait: the next turn finds the server joined and enters the
                // switch with status None.
                continue;
            }
            kest::messenger::LobbyServices::HideLoading();
            // Shared ownership lets the callback write the answer even though it is moved into
            // another routine. It starts as false, which counts as a refusal.
            auto answer = std::make_shared<bool>(false);
            // The routine is made first and then yielded: no temporary of the yield expression is shared with
            // the nested routine's frame.
            std::function<void(bool)> onAnswer = [answer](bool yes) { *answer = yes; };
            engine::Routine window = CoShowConnectMessageBox(std::move(onAnswer));
            co_yield std::move(window);
            if (*answer)
            {
                kest::messenger::LobbyServices::ShowLoading();
                engine::Log::Error("confirm reconnect");
                // Agreeing starts the join again with a fresh set of three tries.
                continue;
            }
            engine::Log::Error("confirm do not reconnect");
            // The reconnect window has already popped itself when it was answered, so this pops
            // the view that was under it.
            PopTopView();
            Broadcast(kest::Events::EVENT_GAME_FORCE_EXIT);
            MatchScreens::OpenLobbyView();
            break;
        }
        messenger->PvpUpdate();
        // A break inside the switch leaves only the switch, so this flag carries the wish to end
        // the match out to the loop.
        bool exit = false;
        switch (mStatus)
        {
            case MatchGameStatus::None:
            {
                engine::Log::Error("PVPStatus=> None");
                // The game is built on the first pass only. After a reconnect the old game is kept
                // and paused here, and CoReJoinGame decides later whether to replace it.
                if (!isSceneLoaded)
                {
                    co_yield CoStartLoadMatchScene(ctx);
                    if (!mInitGameParameters.has_value())
                    {
                        engine::Log::Error("game init error.");
                        exit = true;
                        break;
                    }
                    if (!NewGame(ctx, *mInitGameParameters).Initialize(*mInitGameParameters))
                    {
                        engine::Log::Error("game init error.");
                        exit = true;
                        break;
                    }
                    isSceneLoaded = true;
                    MatchScreens::OpenGameView();
                }
                if (ctx.Game() != nullptr)
                {
                    ctx.Game()->Status(GameStatus::Pause);
                }
                // If the connection dropped during the load, the status stays None and the next
                // turn joins again before progress is sent.
                if (messenger->IsReady())
                {
                    SendLoadProgress(100);
                    mStatus = MatchGameStatus::Loading;
                }
                break;
            }
            case MatchGameStatus::Loading:
            {
                engine::Log::Error("PVPStatus=> Loading");
                PoolPtr<kest::proto::GameLoadCompletedACK> reply;
                co_yield messenger->WaitMessage<kest::proto::GameLoadCompletedACK>(
                    LoadCompletedTimeout,
                    [&reply](PoolPtr<kest::proto::GameLoadCompletedACK> msg) { reply = std::move(msg); });
                // No reply within the timeout stops the messenger. The status stays Loading, and
                // the join check at the top of the loop resets it once the messenger is no longer
                // ready.
                if (reply == nullptr)
                {
                    engine::Log::Error("Enter_PVP_TimeOut");
                    messenger->Stop();
                    break;
                }
                engine::Log::Error("Match.LoadCompletedACK: " + NameOf(reply->Status) + "," +
                                   std::to_string(reply->StartFrameId));
                // The server chooses the next step. A first join can go on to LoadCompleted, while
                // a player who returns to a running match can be sent straight to Playing.
                mStatus = reply->Status;
                nStartFrame = reply->StartFrameId;
                nCurrentServerFrame = reply->CurrentFrameId;
                // Gives the message back before the rejoin below, which can wait for a long time.
                reply.reset();
                // When this is not the player's first join, the game must be brought to the
                // server's state before the loading view is hidden.
                if (mGameJoinAck != nullptr && !mGameJoinAck->IsFirst)
                {
                    co_yield CoReJoinGame(ctx);
                    restart = false;
                }
                if (messenger->IsReady())
                {
                    ctx.HideMatchLoadingView();
                }
                break;
            }
            case MatchGameStatus::LoadCompleted:
                engine::Log::Error("PVPStatus=> LoadCompleted");
                if (ctx.Game() != nullptr)
                {
                    ctx.Game()->Status(GameStatus::Pause);
                }
                mStatus = MatchGameStatus::WaitReady;
                break;
            case MatchGameStatus::WaitReady:
            {
                engine::Log::Error("PVPStatus=> WaitReady");
                StandardGame* game = CurrentGame(ctx);
                // Without a context there is nothing to start, so the match ends here.
                if (game == nullptr || game->Context() == nullptr)
                {
                    exit = true;
                    break;
                }
                GameContext& context = *game->Context();
                game->LogicMode(false);
                engine::Log::Error("Send GameReady: seed=" + std::to_string(context.Random.Seed()));
                DelayPendingState(context);
                // UpdateFixed raises FrameId before it runs the systems, so the context is set one
                // lower: with nStartFrame 1 it holds 0 and the first executed frame is 1. The
                // frame manager is reset to the same start so that both count alike.
                context.FrameId = nStartFrame - 1;
                ctx.Frames().Reset(nStartFrame);
                ctx.Frames().UpdateServerFrame(nCurrentServerFrame);
                // Frame numbers may begin again below the last one checked, so the old mark is
                // dropped before frames run.
                ctx.ClearCheckMark();
                game->Status(GameStatus::Frame);
                if (kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance())
                {
                    messengers->SendMsg(PoolPtr<kest::proto::IProtoMessage>(
                        kest::proto::StableProto::New<kest::proto::GameReadyACK>().release()));
                }
                kest::messenger::LobbyServices::HideLoading();
                mStatus = MatchGameStatus::Playing;
                break;
            }
            case MatchGameStatus::Playing:
                // State is reported only while frames drive the game. During a chase the local
                // state is behind the server's, so nothing is sent.
                if (ctx.Game() != nullptr && ctx.Game()->Status() == GameStatus::Frame &&
                    !ctx.Game()->ChasingFrameMode())
                {
                    ctx.SendCheckCode();
                    ctx.UploadGameState();
                }
                break;
            // Idles without reconnecting; this step does not leave the loop by itself.
            case MatchGameStatus::GameOver:
                break;
        }
        if (exit)
        {
            break;
        }
        co_yield nullptr;
    }
    engine::Log::Error("Exit Game While");
    if (messenger->IsReady())
    {
        messenger->Stop();
    }
    co_yield engine::WaitForSeconds{1.0f};
    // The manager's Shutdown stops this routine and retires this builder: nothing of either is touched after.
    ctx.ExitMatch();
}

// Makes up to tryCount attempts to connect and join. It returns nothing: the caller reads the
// outcome from HasJoinedServer and the code in mGameJoinAck. An attempt that fails to connect or
// gets no join reply waits for the interval before the next one, so CoCreateGame's values give
// three attempts with 2 seconds after each failure.
engine::Routine MatchGameBuilder_PVP::CoJoinGameServer(IMatchManagerContext& ctx, std::int32_t tryCount, float interval)
{
    kest::messenger::PvpMessenger* messenger = Messenger();
    if (messenger == nullptr)
    {
        co_return;
    }
    const MatchDataInfo& data = ctx.MatchData();
    messenger->Stop();
    messenger->Address(data.PVPAddress);
    messenger->SessionToken(data.Token);
    messenger->SessionEnv(data.GameID);
    // An old reply would make HasJoinedServer true as soon as the new connection is ready, before
    // the server has answered this join.
    mGameJoinAck.reset();
    for (;;)
    {
        // Tested before each attempt, so a tryCount of 0 or less makes none. Running out of tries
        // leaves mGameJoinAck null.
        if (messenger->IsReady() || tryCount <= 0)
        {
            co_return;
        }
        --tryCount;
        bool connected = false;
        co_yield messenger->StartConnect([&connected](bool ok) { connected = ok; }, ConnectTimeout);
        if (connected)
        {
            messenger->StartPing();
            engine::Log::Error("pvp server is connected");
        }
        if (!messenger->IsReady())
        {
            co_yield engine::WaitForSeconds{interval};
            continue;
        }
        PoolPtr<kest::proto::GameJoinREQ> req = kest::proto::StableProto::New<kest::proto::GameJoinREQ>();
        req->GameID = data.GameID;
        req->Token = data.Token;
        req->ClientVersion = 1;
        if (kest::messenger::MessengerManager* messengers = kest::messenger::MessengerManager::Instance())
        {
            messengers->SendMsg(PoolPtr<kest::proto::IProtoMessage>(req.release()));
        }
        PoolPtr<kest::proto::GameJoinACK> reply;
        co_yield messenger->WaitMessage<kest::proto::GameJoinACK>(
            JoinTimeout, [&reply](PoolPtr<kest::proto::GameJoinACK> msg) { reply = std::move(msg); });
        if (reply == nullptr)
        {
            messenger->Stop();
            co_yield engine::WaitForSeconds{interval};
            continue;
        }
        mGameJoinAck = std::move(reply);
        const kest::proto::GameJoinACK& join = *mGameJoinAck;
        // The refused reply stays stored so that the caller can read its code. The match settings
        // below are left as they were.
        if (join.Code != kest::proto::ErrCode::Common_OK)
        {
            co_return;
        }
        // Turns the server's match time into frames at 30 to a unit, so 180 becomes 5400.
        // Multiplying as unsigned makes a huge value wrap instead of overflowing.
        Defines::MatchTime =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(join.MatchTime) * static_cast<std::uint32_t>(30));
        // Zero or a negative interval from the server leaves the current setting in place.
        if (join.FSyncReportIntervalFrame > 0)
        {
            Defines::SyncReportInterval = join.FSyncReportIntervalFrame;
        }
        // Filled by the first accepted join alone; ReInitGame builds replacement games from these
        // same parameters.
        if (!mInitGameParameters.has_value())
        {
            engine::Log::Error("initGameParameters");
            InitGameParameters parameters;
            parameters.gameId = data.GameID;
            parameters.seed = join.Seed;
            parameters.self = join.SelfPlayerIndex;
            parameters.leaderTeamId = join.LeaderTeamId;
            parameters.MapId = join.MapId;
            parameters.FoodTypeId = join.FoodTypeId;
            for (std::size_t i = 0; i < data.Players.size(); ++i)
            {
                parameters.players.emplace_back(static_cast<std::int32_t>(i), data.Players[i]);
            }
            mInitGameParameters = std::move(parameters);
        }
        // The match stays the first join's (seed, players, leader, map, food: the simulation must match); the frame
        // server's token and address are the latest reply's, or its packets would be dropped.
        mInitGameParameters->udpToken = join.UDPToken;
        mInitGameParameters->udpAddress = join.UDPAddress;
        ctx.Frames().IsPVE = false;
        co_return;
    }
}

// Waits a fixed time and then reports full progress; the game itself is built by the caller
// afterwards.
engine::Routine MatchGameBuilder_PVP::CoStartLoadMatchScene(IMatchManagerContext& ctx)
{
    static_cast<void>(ctx);
    co_yield engine::WaitForSeconds{SceneLoadSeconds};
    SendLoadProgress(100);
}

// Opens the window and polls once per resume until one of its two callbacks has answered. There is
// no timeout, so the calling routine waits as long as the window stays open. An empty onResult is
// allowed.
engine::Routine MatchGameBuilder_PVP::CoShowConnectMessageBox(std::function<void(bool)> onResult)
{
    struct Answer
    {
        bool answered = false;
        bool yes = false;
    };
    // The window may outlive this routine: its answers share this state, not the routine's frame.
    auto answer = std::make_shared<Answer>();
    ReconnectParam param;
    param.OnReconnect = [answer]
    {
        engine::Log::Error("ReconnectWindow OnReconnect");
        PopTopView();
        answer->yes = true;
        answer->answered = true;
    };
    param.OnDisconnect = [answer]
    {
        answer->yes = false;
        answer->answered = true;
        PopTopView();
    };
    MatchScreens::OpenReconnectWindow(std::move(param));
    while (!answer->answered)
    {
        co_yield nullptr;
    }
    if (onResult)
    {
        onResult(answer->yes);
    }
}

// Brings the game into line with the status that the server gave on a rejoin. For Playing it
// builds the match anew and runs it from nStartFrame with the visual systems off until it has
// caught up; for WaitReady it only rebuilds the game; for LoadCompleted it keeps the game it has.
// The outcome stays in the manager's game and mStatus, since the routine returns nothing.
engine::Routine MatchGameBuilder_PVP::CoReJoinGame(IMatchManagerContext& ctx)
{
    kest::messenger::PvpMessenger* messenger = Messenger();
    switch (mStatus)
    {
        case MatchGameStatus::Playing:
        {
            // Read from the old game before ReInitGame drops it. Comparing with them after the
            // chase shows whether the death or the time-up is new, so one that the old game had
            // already reached is not broadcast again. Without an old game both stay false.
            bool wasDead = false;
            bool wasTimeUp = false;
            if (StandardGame* old = CurrentGame(ctx); old != nullptr && old->Context() != nullptr)
            {
                GameContext& context = *old->Context();
                const PlayerComponent* self = context.GetPlayer(context.Self);
                wasDead = self != nullptr && self->Dead;
                wasTimeUp = context.Match != nullptr && context.Match->MatchRemainTime <= 0;
            }
            if (!ReInitGame(ctx, true))
            {
                break;
            }
            StandardGame& game = *CurrentGame(ctx);
            game.Status(GameStatus::Frame);
            // Set after ReInitGame, because the flag and the disabled systems belong to the new
            // game and its context.
            game.LogicMode(true);
            game.ChasingFrameMode(true);
            FrameManager& frames = ctx.Frames();
            frames.Reset(nStartFrame);
            frames.UpdateServerFrame(nCurrentServerFrame);
            // The difference can have either sign; the absolute value serves the log line alone.
            const std::int32_t framesNeedChase = std::abs(frames.FrameDiff());
            engine::Log::Error("Start chasing frame： " + std::to_string(framesNeedChase));
            kest::messenger::LobbyServices::ShowLoading();
            for (;;)
            {
                co_yield engine::WaitForSeconds{ChaseCheckSeconds};
                // A lost connection or a Shutdown ends the wait early. The code after the loop
                // still runs, so the game does not stay in chasing mode.
                if (mStatus != MatchGameStatus::Playing || messenger == nullptr || !messenger->IsReady())
                {
                    break;
                }
                // The main loop is suspended during the chase, so the messenger has to be pumped
                // here.
                messenger->PvpUpdate();
                if (!frames.CaughtUp())
                {
                    continue;
                }
                const GameContext* context = CurrentGame(ctx) != nullptr ? CurrentGame(ctx)->Context() : nullptr;
                engine::Log::Warning(
                    fmt::format("[{0}] Chasing frame sucess!", context != nullptr ? context->FrameId : 0));
                break;
            }
            // Looked up again because the game may have been replaced or dropped while the routine
            // waited.
            StandardGame* chased = CurrentGame(ctx);
            if (chased == nullptr || chased->Context() == nullptr)
            {
                break;
            }
            chased->ChasingFrameMode(false);
            // Enables the visual systems and queues a redraw, so the view shows the state that was
            // reached without it.
            chased->LogicMode(false);
            GameContext& context = *chased->Context();
            if (messenger != nullptr && messenger->IsReady())
            {
                if (PlayerComponent* self = context.GetPlayer(context.Self))
                {
                    self->ReportMatchCoin();
                    // Death goes first: if the player died and the time also ran out during the
                    // chase, only the death is broadcast.
                    if (self->Dead && !wasDead)
                    {
                        mox::core::MoxWorld::GetSystem<mox::events::EventSystem>().BroadCast<std::int32_t>(
                            kest::Events::EVENT_GAME_MAIN_PLAYER_DEAD, self->Score());
                    }
                    else if (context.Match != nullptr && context.Match->MatchRemainTime <= 0 && !wasTimeUp)
                    {
                        Broadcast(kest::Events::EVENT_GAME_TIMEUP);
                    }
                }
            }
            kest::messenger::LobbyServices::HideLoading();
            engine::Log::Warning(fmt::format("[{0}]Exit Chasing frame", context.FrameId));
            break;
        }
        case MatchGameStatus::WaitReady:
            // The result can be ignored, since the WaitReady step of CoCreateGame looks for the
            // game and its context itself.
            ReInitGame(ctx, true);
            mStatus = MatchGameStatus::WaitReady;
            break;
        case MatchGameStatus::LoadCompleted:
        {
            const StandardGame* game = CurrentGame(ctx);
            // A match still in its Init state can start as it is, which skips the LoadCompleted
            // step and its pause. Otherwise the status stays and the main loop runs that step
            // next.
            if (game != nullptr && game->IsGameReady())
            {
                mStatus = MatchGameStatus::WaitReady;
            }
            break;
        }
        default:
            engine::Log::Error("CoReJoinGame error.unexpect state:" + NameOf(mStatus));
            break;
    }
    const StandardGame* game = CurrentGame(ctx);
    const GameContext* context = game != nullptr ? game->Context() : nullptr;
    const bool hasState = context != nullptr && context->Match != nullptr && context->Match->State != nullptr;
    engine::Log::Error(fmt::format("Rejoin is completed: {0}, ",
                                   hasState ? MatchBehaviourTypeName(context->Match->State->MatchBehaviourType) : "") +
                       fmt::format("{0} ", context != nullptr ? std::to_string(context->FrameId) : std::string()));
}

// Prepares a game to run from nStartFrame, replacing the current one first when create is set. It
// returns false when there are no stored parameters, when the initialisation fails or when there
// is no context. On true the manager holds a StandardGame with a context, which CoReJoinGame
// relies on when it uses the pointer unchecked.
bool MatchGameBuilder_PVP::ReInitGame(IMatchManagerContext& ctx, bool create)
{
    if (create)
    {
        engine::Log::Error("New Game");
        if (StandardGame* old = CurrentGame(ctx))
        {
            // Shut down explicitly, because the manager drops a replaced game without doing so.
            old->Shutdown();
            ctx.Game(nullptr);
        }
        if (!mInitGameParameters.has_value())
        {
            engine::Log::Error("ReCreateGame error.");
            return false;
        }
        if (!NewGame(ctx, *mInitGameParameters).Initialize(*mInitGameParameters))
        {
            engine::Log::Error("ReCreateGame error.");
            return false;
        }
    }
    StandardGame* game = CurrentGame(ctx);
    if (game == nullptr || game->Context() == nullptr)
    {
        return false;
    }
    GameContext& context = *game->Context();
    game->Status(GameStatus::Local);
    // Runs one logic frame outside the server's count, under status Local, before the start frame
    // is set. The frame number it adds is overwritten below, so it does not shift the match.
    game->UpdateFixed();
    DelayPendingState(context);
    context.FrameId = nStartFrame - 1;
    ctx.Frames().Reset(nStartFrame);
    ctx.Frames().UpdateServerFrame(nCurrentServerFrame);
    ctx.ClearCheckMark();
    game->Status(GameStatus::Frame);
    RedrawMessage* redraw = RedrawMessage::New();
    redraw->bGray = true;
    game->SendMessage(redraw);
    kest::messenger::LobbyServices::HideLoading();
    return true;
}

// Queues the MatchEnd state and runs one logic frame at once, so the systems can act on it without
// waiting for a server frame. This also raises FrameId by one. The log then shows the state the
// match is really in after that frame.
void MatchGameBuilder_PVP::SetMatchEnd(IMatchManagerContext& ctx)
{
    StandardGame* game = CurrentGame(ctx);
    if (game == nullptr || game->Context() == nullptr || game->Context()->Match == nullptr)
    {
        return;
    }
    MatchComponent& match = *game->Context()->Match;
    match.SetNextState(MatchState::Create(MatchBehaviourType::MatchEnd));
    game->UpdateFixed();
    engine::Log::Error(
        std::string("SetMatchEnd: ") +
        std::string(match.State != nullptr ? MatchBehaviourTypeName(match.State->MatchBehaviourType) : ""));
}

} // namespace client
