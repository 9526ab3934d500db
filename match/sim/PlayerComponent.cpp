/*
 * Holds a snake's data and the operations on it: segments, timers, props, death and state changes.
 * Create binds the behaviours to the snake and its context, then Initialize puts it in Idle. From
 * then on a behaviour hands over a state through SetNextState, and PlayerSystem::UpdateState makes
 * it current once its frame has come. Behaviours keep no input of their own but read the snake's
 * fields through Component. Simulation results leave as messages on the context's queue, while the
 * own snake's sounds and match events go out directly.
 */
#include "match/sim/PlayerComponent.hpp"

#include <string>

#include "framework/core/Errors.hpp"
#include "match/sim/FoodSystem.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

using kest::tessel::DFloat;
using kest::tessel::DVector3;

// ---- PlayerBehaviour ----

void PlayerBehaviour::RestartState()
{
    static_cast<void>(Component->GetBehaviour(BehaviourType()));
}

// Only a component that was found is cached. While the snake has no entity, or the entity no such
// component, the result is null and the next call looks again.
CombatComponent* PlayerBehaviour::Combat()
{
    if (combat == nullptr && Component != nullptr && Component->entity != nullptr)
    {
        combat = Component->entity->GetComponent<CombatComponent>();
    }
    return combat;
}

bool PlayerBehaviour::ButtonA() const
{
    return Component->Button[Defines::ButtonA];
}
bool PlayerBehaviour::ButtonB() const
{
    return Component->Button[Defines::ButtonB];
}
bool PlayerBehaviour::ButtonC() const
{
    return Component->Button[Defines::ButtonC];
}
bool PlayerBehaviour::ButtonD() const
{
    return Component->Button[Defines::ButtonD];
}
bool PlayerBehaviour::ButtonE() const
{
    return Component->Button[Defines::ButtonE];
}
bool PlayerBehaviour::ButtonF() const
{
    return Component->Button[Defines::ButtonF];
}
// UpdateInput sets this flag when button A is released, and ButtonClick when it is pressed.
// PlayerSystem clears both on a state change, not at the end of the frame.
bool PlayerBehaviour::ButtonClickedA() const
{
    return Component->ButtonClicked[Defines::ButtonA];
}
bool PlayerBehaviour::ButtonDownA() const
{
    return Component->ButtonDown[Defines::ButtonA];
}
// Returned by reference, so a caller can clear the press once it has acted on it.
bool& PlayerBehaviour::ButtonClickA()
{
    return Component->ButtonClick[Defines::ButtonA];
}
bool PlayerBehaviour::MoveInputChanged() const
{
    return Component->MoveInputChanged;
}
const DVector3& PlayerBehaviour::MoveInput() const
{
    return Component->MoveInput;
}
bool PlayerBehaviour::IsMoveInputZero() const
{
    return Component->IsMoveInputZero();
}
// UpdateState rewrites StartFrame at the switch, so a state that took over in frame 50 reports 0
// in frame 50 and 10 in frame 60. The snake must have a state.
std::int32_t PlayerBehaviour::StateDuration() const
{
    return Context->FrameId - Component->State->StartFrame;
}
PlayerState* PlayerBehaviour::State() const
{
    return Component->State;
}

// There is a single pending slot, so a second call before the switch replaces the first state. The
// argument must not be the state already pending: it would be released and then stored again.
void PlayerBehaviour::SetNextState(PlayerState* state)
{
    if (state->StartFrame == 0)
    {
        state->StartFrame = Context->FrameId;
    }
    PlayerComponent& snake = *Component;
    if (snake.State == nullptr)
    {
        snake.State = state;
        return;
    }
    if (snake.State->Next != nullptr)
    {
        snake.State->Next->Release();
    }
    snake.State->Next = state;
}

bool PlayerBehaviour::TryStartBehaviour(Type type)
{
    static_cast<void>(Component->GetBehaviour(type));
    return true;
}

bool PlayerBehaviour::HandleMoveInput()
{
    static_cast<void>(ButtonA());
    static_cast<void>(ButtonB());
    static_cast<void>(ButtonC());
    static_cast<void>(ButtonD());
    return false;
}

// PlayerSystem::UpdateMovement writes a fixed non-zero Velocity into the current state, so this
// turns true with the state's first movement step.
bool PlayerBehaviour::IsStateMoving() const
{
    const PlayerState* state = Component->State;
    return state != nullptr && state->Velocity != DVector3::zero;
}

void PlayerIdleBehaviour::OnActivate()
{
    engine::Log::Error("Idle Active");
}

bool PlayerMoveBehaviour::Start()
{
    SetNextState(PlayerState::Create(PlayerBehaviourType::Move));
    return true;
}

// ---- PlayerComponent ----

PlayerComponent::PlayerComponent(const PlayerData& data) : ID(data.Idx()), Data(data)
{
    // Magnet starts on with no frames left: the first UpdateTimers takes the count from 0 to -1,
    // switches it off and queues a MagnetMessage with Active false.
    Magnet = true;
    MagnetStartFrame = 0;
    BodyLength = GameConfig::DefaultBodyLength;
    // All starting segments share one point, BodyOffset from the head along negative x; they
    // spread out as SmoothBodies pulls them after the moving head.
    const DVector3 placed = Position + DVector3(-GameConfig::BodyOffset, DFloat::zero, DFloat::zero);
    for (std::int32_t i = 0; i < BodyLength; ++i)
    {
        Body& body = Bodies[static_cast<std::size_t>(i)];
        body.Position = placed;
        body.Target = i - 1;
    }
}

PlayerComponent::~PlayerComponent()
{
    if (State != nullptr)
    {
        State->Release();
        State = nullptr;
    }
}

// The order matters: Initialize reads the environment through context, which InitBehaviours sets,
// and the entity receives the snake only when it is complete.
PlayerComponent& PlayerComponent::Create(GameContext& context, const PlayerData& data)
{
    PlayerComponent& snake = context.Create<PlayerComponent>(data);
    snake.InitBehaviours(context);
    snake.Initialize();
    context.CreateEntity().AddComponent(snake);
    return snake;
}

void PlayerComponent::InitBehaviours(GameContext& owner)
{
    for (PlayerBehaviour* behaviour : behaviours)
    {
        behaviour->Component = this;
        behaviour->Context = &owner;
    }
    context = &owner;
}

void PlayerComponent::Initialize()
{
    EnableInput = false;
    Position = DVector3(DFloat::zero, DFloat::zero, DFloat::zero);
    // A repeated Initialize gives the old state back before the new Idle state takes its place.
    if (State != nullptr)
    {
        State->Release();
    }
    State = PlayerState::Create(PlayerBehaviourType::Idle);
    engine::Log::Error(std::to_string(Data.Data.Coin));
    Coin = context->Environment().IsPvp ? Data.Data.Coin : GameConfig::PveSnakeDefaultCoin;
}

// The behaviours array must stay in the order of the enum. None (-1) turns into a huge unsigned
// index, fails the range check and gives null.
PlayerBehaviour* PlayerComponent::GetBehaviour(PlayerBehaviourType type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < behaviours.size() ? behaviours[index] : nullptr;
}

PlayerBehaviour* PlayerComponent::CurrentBehaviour() const
{
    return GetBehaviour(State->BehaviourType);
}

PlayerBehaviour* PlayerComponent::NextBehaviour() const
{
    return State->Next == nullptr ? nullptr : GetBehaviour(State->Next->BehaviourType);
}

bool PlayerComponent::IsLocal() const
{
    return Data.Idx() == context->Self;
}

void PlayerComponent::Grow()
{
    const std::int32_t n = BodyLength;
    if (n < 2 || n >= MaxBodies)
    {
        EatFoodCounter = 0;
        return;
    }
    const Body& last = Bodies[static_cast<std::size_t>(n - 1)];
    const DVector3 d = Bodies[static_cast<std::size_t>(n - 2)].Position - last.Position;
    BodyLength = n + 1;
    EatFoodCounter = 0;
    Body& grown = Bodies[static_cast<std::size_t>(n)];
    // With the last segment at x = 0 and the one before it at x = 3, d is (3, 0, 0), its unit
    // vector (1, 0, 0), and the new segment lands at x = 1. A length of 5 fills slot 5, which
    // follows segment 4.
    grown.Position = last.Position + d.normalized();
    grown.Target = n - 1;
    context->Presentation().AddBodyPartMain(*this, -1);
}

void PlayerComponent::SmoothBodies()
{
    // Lerp clamps its factor to [0, 1]; the constant 0.25 is inside, so the unclamped form gives the same bits.
    for (std::int32_t i = 0; i < BodyLength; ++i)
    {
        Body& body = Bodies[static_cast<std::size_t>(i)];
        const DVector3& target = body.Target < 0 ? Position : Bodies[static_cast<std::size_t>(body.Target)].Position;
        // The loop works in place, so a segment follows the position its target has just reached.
        // With the head at x = 4 and all segments at 0, segment 0 moves to 1 and segment 1 to
        // 0.25. Another loop order would change the positions and with them GetHashCode.
        body.Position = DVector3::LerpUnclamped(body.Position, target, GameConfig::BodySmoothSpeed);
    }
}

// Despite their names, MagnetStartFrame and ZoomStartFrame hold the frames left: a value of 3 runs
// out on the third call. A dead snake loses both effects without a message.
void PlayerComponent::UpdateTimers()
{
    if (Dead)
    {
        Magnet = false;
        Zoom = false;
        MagnetStartFrame = 0;
        ZoomStartFrame = 0;
        return;
    }
    if (Magnet)
    {
        MagnetStartFrame -= 1;
        if (MagnetStartFrame <= 0)
        {
            Magnet = false;
            MagnetMessage* message = MagnetMessage::New();
            message->Active = false;
            message->PlayerComponent = this;
            context->Fc->queue.AddMessage(message);
        }
    }
    if (Zoom)
    {
        ZoomStartFrame -= 1;
        if (ZoomStartFrame <= 0)
        {
            Zoom = false;
            if (IsLocal())
            {
                engine::Log::Error("send unzoom" + std::to_string(Data.Idx()));
                CameraShakeMessage* message = CameraShakeMessage::New();
                message->id = Defines::MsgCameraUnZoom;
                context->Fc->queue.AddMessage(message);
            }
        }
    }
}

void PlayerComponent::EatProp(const Prop& prop)
{
    // Eating a prop again sets the full duration anew instead of adding to the rest. Zoom is set
    // on the own snake alone, so game clients disagree on it; GetHashCode covers positions only
    // and does not see it.
    switch (prop.PropType)
    {
        case PropType::Magnet:
        {
            Magnet = true;
            MagnetStartFrame = GameConfig::MagnetDuration;
            MagnetMessage* message = MagnetMessage::New();
            message->Active = true;
            message->PlayerComponent = this;
            context->Fc->queue.AddMessage(message);
            return;
        }
        case PropType::Zoom:
            if (ID == context->Self)
            {
                CameraShakeMessage* message = CameraShakeMessage::New();
                message->id = Defines::MsgCameraZoom;
                context->Fc->queue.AddMessage(message);
                Zoom = true;
                ZoomStartFrame = GameConfig::ZoomDuration;
            }
            return;
    }
    throw mox::ArgumentOutOfRange();
}

// While the game chases frames the sounds and effects are left out, but the death message is still
// queued, since it belongs to the simulation. The segments stay until Release, so BodyLength is
// still the final length here.
void PlayerComponent::Die()
{
    if (IsLocal() && !context->IsChasing())
    {
        context->Presentation().PlaySfx("Sfx_Death");
        context->Presentation().PlayEffect("Effect_Ouch", Position, 2);
        CameraShakeMessage* shake = CameraShakeMessage::New();
        shake->id = Defines::MsgCameraShake;
        context->Fc->queue.AddMessage(shake);
        context->Events().MainPlayerDead(BodyLength);
    }
    SnakeDeathMessage* death = SnakeDeathMessage::New();
    death->PlayerComponent = this;
    context->Fc->queue.AddMessage(death);
}

// With BodyLength 0, the collision tests, SmoothBodies and GetHashCode pass over the snake's
// segments, and Grow adds none.
void PlayerComponent::Release()
{
    Dead = true;
    Boost = false;
    Bodies.fill(Body{});
    BodyLength = 0;
}

void PlayerComponent::ReportMatchCoin()
{
    if (!context->Match->IsPvp || !IsLocal() || context->IsChasing())
    {
        return;
    }
    // Coins recorded at death take precedence over the running count. A dead snake without such a
    // record reports nothing.
    if (CoinAtDeath.has_value())
    {
        context->Events().PlayerDead(*CoinAtDeath);
    }
    else if (!Dead)
    {
        context->Events().CoinUpdate(Coin);
    }
}

void PlayerComponent::RestartState()
{
    if (PlayerBehaviour* behaviour = CurrentBehaviour())
    {
        behaviour->RestartState();
    }
}

void PlayerComponent::SetBehaviour(GameContext& owner, PlayerBehaviour& behaviour)
{
    static_cast<void>(owner);
    static_cast<void>(behaviour);
}

// The position and segments are not carried over but are those of the constructor. The caller owns
// the copy.
std::unique_ptr<PlayerComponent> PlayerComponent::Clone() const
{
    auto copy = std::make_unique<PlayerComponent>(Data);
    for (std::size_t i = 0; i < behaviours.size(); ++i)
    {
        copy->behaviours[i]->Context = behaviours[i]->Context;
        copy->behaviours[i]->Component = behaviours[i]->Component;
    }
    copy->context = context;
    copy->State = PlayerState::Create(PlayerBehaviourType::Move);
    return copy;
}

std::int32_t PlayerComponent::GetHashCode() const
{
    // The sum is unsigned because signed overflow would be undefined. Being a sum, it does not
    // depend on the order of the segments.
    std::uint32_t hash = static_cast<std::uint32_t>(Position.GetHashCode());
    for (std::int32_t i = 0; i < BodyLength; ++i)
    {
        hash += static_cast<std::uint32_t>(Bodies[static_cast<std::size_t>(i)].Position.GetHashCode());
    }
    return static_cast<std::int32_t>(hash);
}

std::int32_t PlayerComponent::CompareTo(const PlayerComponent& other) const
{
    if (BodyLength > other.BodyLength)
    {
        return 1;
    }
    return BodyLength < other.BodyLength ? -1 : 0;
}

} // namespace client
