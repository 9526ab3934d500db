/*
 * Implements the common part of a match game around the owned context in MContext, which may be
 * null. Messages go into the context's queue, while UpdateFixed and LateUpdate drive its systems.
 * Switching logic mode turns the visual systems off or on and uses the same message path to ask
 * for a redraw. Status changes pass through a hook that a derived game can override.
 */
#include "match/flow/Game.hpp"

#include <bit>
#include <string>
#include <typeindex>
#include <typeinfo>

#include <fmt/format.h>

#include "kit/ecs/Systems.hpp"
#include "match/sim/GameMessages.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{
namespace
{
namespace ecs = kest::tessel::ecs;

// The system's exact class and the phases it takes part in, read from the object.
ecs::SystemType TypeOfSystem(ecs::ISystem& system)
{
    // One system may implement several phase interfaces, so each successful cast adds its own bit.
    // typeid on the reference gives the derived class, not ISystem.
    std::uint8_t phases = 0;
    if (dynamic_cast<ecs::IUpdateSystem*>(&system) != nullptr)
    {
        phases |= ecs::PhaseUpdate;
    }
    if (dynamic_cast<ecs::IFixedUpdateSystem*>(&system) != nullptr)
    {
        phases |= ecs::PhaseFixedUpdate;
    }
    if (dynamic_cast<ecs::ILateUpdateSystem*>(&system) != nullptr)
    {
        phases |= ecs::PhaseLateUpdate;
    }
    if (dynamic_cast<ecs::IFixedCleanupSystem*>(&system) != nullptr)
    {
        phases |= ecs::PhaseCleanup;
    }
    return ecs::SystemType{std::type_index(typeid(system)), phases};
}

// The engine's game time in seconds, as the bits of its number.
std::uint32_t EngineTimeBits()
{
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    // For example, 1500 ms becomes 1.5f and is returned as 0x3FC00000. Without a current scene
    // manager the time is 0.
    const float seconds = scenes != nullptr ? static_cast<float>(scenes->GameTimeMs()) / 1000.0f : 0.0f;
    return std::bit_cast<std::uint32_t>(seconds);
}
} // namespace

std::string_view GameStatusName(GameStatus status)
{
    switch (status)
    {
        case GameStatus::Frame:
            return "Frame";
        case GameStatus::Local:
            return "Local";
        case GameStatus::Pause:
            return "Pause";
        case GameStatus::Replay:
            return "Replay";
        case GameStatus::Break:
            return "Break";
    }
    // The returned view points into this string, so the text for an unnamed value holds until the
    // next such call on the same thread.
    static thread_local std::string number;
    number = std::to_string(static_cast<std::int32_t>(status));
    return number;
}

Game::~Game() = default;

void Game::LogicMode(bool value)
{
    if (mLogicMode == value)
    {
        return;
    }
    mLogicMode = value;
    // Without a context just the flag changes; no system is switched and no redraw is queued.
    if (MContext == nullptr)
    {
        return;
    }
    for (const std::shared_ptr<ecs::ISystem>& system : VisualSystems)
    {
        MContext->Systems.SetSystemEnable(*MContext, TypeOfSystem(*system), !value);
    }
    if (!value)
    {
        RedrawMessage* redraw = RedrawMessage::New();
        redraw->ballVisible = true;
        redraw->replayAudio = true;
        SendMessage(redraw);
    }
}

bool Game::Initialize(InitGameParameters& initParameters)
{
    GameID(initParameters.gameId);
    return true;
}

void Game::LateUpdate(float deltaTime)
{
    if (mStatus == GameStatus::Pause || MContext == nullptr)
    {
        return;
    }
    MContext->Systems.LateUpdate(*MContext, deltaTime);
}

// Takes the message over in every case. With no queue to hold it the message is released at once,
// so the caller must not touch it after the call.
void Game::SendMessage(GameMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    if (MContext == nullptr || MContext->Fc == nullptr)
    {
        message->Release();
        return;
    }
    MContext->Fc->queue.AddMessage(message);
}

void Game::Status(GameStatus value)
{
    if (value != mStatus)
    {
        // The hook runs while mStatus still holds the old value, so an override can compare both.
        // Writing the same status again skips the hook but still logs.
        OnGameStatusChanged(value);
    }
    mStatus = value;
    engine::Log::Error(fmt::format("game****{}", GameStatusName(value)));
}

void Game::SpawnGameResultMessage(std::int32_t type)
{
    engine::Log::Info(type != 0 ? "SpawnGameRewardMessage" : "SpawnGameResultMessage");
    GameResultMessage* message = GameResultMessage::New();
    message->type = type != 0 ? GameResultMessage::Type::Reward : GameResultMessage::Type::Result;
    SendMessage(message);
}

void Game::UpdateFixed()
{
    if (MContext == nullptr)
    {
        return;
    }
    // The frame number and time are set before the systems run, so they see the values of the new
    // frame. Adding as unsigned makes 2147483647 wrap to -2147483648 instead of overflowing a
    // signed number.
    MContext->FrameId = static_cast<std::int32_t>(static_cast<std::uint32_t>(MContext->FrameId) + 1u);
    MContext->FrameTime = EngineTimeBits();
    MContext->Systems.FixedUpdate(*MContext);
    MContext->Systems.Cleanup(*MContext);
}

bool Game::IsGameReady() const
{
    return MContext != nullptr && MContext->Match != nullptr && MContext->Match->State != nullptr &&
           MContext->Match->State->MatchBehaviourType == MatchBehaviourType::Init;
}

} // namespace client
