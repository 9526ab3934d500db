/*
 * Advances all snakes by one frame while the match is in Playing. PlayerSystem takes input, ticks
 * behaviours and switches due states, each in a pass of its own over the snakes, then moves them
 * and decides who dies. Input ends up as a direction in MoveInput, which turns Rotation, which in
 * turn moves Position and pulls the segments along. Boosts, state switches and deaths are reported
 * through the context's message queue. BorderSystem is separate and only logs heads that are far
 * out.
 */
#include "match/sim/PlayerSystem.hpp"

#include <string>

#include "kit/math/DMath.hpp"
#include "kit/math/DQuaternion.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

using kest::tessel::DFloat;
using kest::tessel::DQuaternion;
using kest::tessel::DVector3;
using Math = tessel::DMath;

namespace
{

constexpr std::int32_t TargetMin = GameConfig::MinimumFieldX - GameConfig::BotSnakeTargetRange; // -130
constexpr std::int32_t TargetMax = GameConfig::MaximumFieldX + GameConfig::BotSnakeTargetRange; // 130
// Within takes its range as a template argument, so the two ranges are held as raw float bits.
constexpr std::uint32_t CollisionRangeBits = 0x3F800000u;                                       // 1
constexpr std::uint32_t SafeRangeBits = 0x41200000u;                                            // 10
// Heads beyond ±99 (MaximumField - BorderSize) die.
constexpr DFloat BorderMax = DFloat::FromMem(0x42C60000u); // 99
constexpr DFloat BorderMin = DFloat::FromMem(0xC2C60000u); // -99
// A bot escapes outside x ±80 and y ±120.
constexpr DFloat EscapeX = DFloat::FromMem(0x42A00000u);    // 80
constexpr DFloat EscapeXNeg = DFloat::FromMem(0xC2A00000u); // -80
constexpr DFloat EscapeY = DFloat::FromMem(0x42F00000u);    // 120
constexpr DFloat EscapeYNeg = DFloat::FromMem(0xC2F00000u); // -120
// Marks a state as moving for IsStateMoving. The real step comes from Rotation and speed in
// MoveTowardsInput.
constexpr DVector3 StateVelocity{DFloat::one, DFloat::one, DFloat::zero};

// A head at exactly 99 or -99 is still inside; z is not looked at.
bool OutsideBorder(const DVector3& p)
{
    return p.x < BorderMin || p.x > BorderMax || p.y < BorderMin || p.y > BorderMax;
}

} // namespace

void PlayerSystem::FixedUpdate(kest::tessel::ecs::Context& ctx)
{
    auto* context = dynamic_cast<GameContext*>(&ctx);
    if (context == nullptr || context->Match->State->MatchBehaviourType != MatchBehaviourType::Playing)
    {
        return;
    }
    const std::int32_t frameId = context->FrameId;
    const std::vector<PlayerComponent*>& snakes = context->Match->Players;
    for (PlayerComponent* snake : snakes)
    {
        // Set once, from the first snake with the own index, and kept in later frames.
        if (mainPlayer == nullptr && snake->Data.Idx() == context->Self)
        {
            mainPlayer = snake;
        }
        if (!snake->Dead)
        {
            UpdateInput(*context, *snake);
        }
    }
    // Dead snakes are skipped for input above but still get their behaviour tick and state switch.
    for (PlayerComponent* snake : snakes)
    {
        UpdateBehaviour(*context, frameId, *snake);
    }
    for (PlayerComponent* snake : snakes)
    {
        UpdateState(*context, frameId, *snake);
        // Click flags outlive the frame in which they were set and are dropped only here, on a
        // state switch.
        if (snake->StateChanged)
        {
            snake->ButtonClick.fill(false);
            snake->ButtonClicked.fill(false);
        }
    }
    ProcessMoveAndCollision(*context, snakes);
}

// ID doubles as the index into the frame's inputs, so there must be a record for each snake's ID.
// Bots steer themselves, yet their buttons come from the record like everyone else's.
void PlayerSystem::UpdateInput(GameContext& context, PlayerComponent& snake)
{
    const PlayerInput& input = context.Fc->inputs[static_cast<std::size_t>(snake.ID)];
    if (snake.Data.Data.IsBot)
    {
        if (snake.FindSafeCd > 0)
        {
            snake.FindSafeCd -= 1;
        }
        if (snake.FindTargetCd > 0)
        {
            snake.FindTargetCd -= 1;
        }
        else
        {
            const DVector3 target = GetTargetForBot(context);
            // Only the direction is kept, not the target, so the bot runs straight on until the
            // next pick or an escape. With a cooldown of N, N frames count down to 0 and the frame
            // after them picks again.
            snake.MoveInput = (target - snake.Position).normalized();
            snake.FindTargetCd = GameConfig::BotFindTargetCd;
        }
    }
    else
    {
        const std::int32_t dir = input.moveDir;
        // With no direction (-1) the snake keeps its last MoveInput and MoveInputID and goes on
        // that way. MoveInputChanged is then true in each such frame once a direction has been
        // given: -1 differs from a kept 5.
        snake.MoveInputChanged = dir != snake.MoveInputID;
        if (dir != -1)
        {
            snake.MoveInputID = dir;
            snake.MoveInputChangedFrame = context.FrameId;
            snake.MoveInput = DVector3::FromDirectionID(dir, Defines::MoveInputDivAngle);
        }
    }
    for (std::size_t i = 0; i < PlayerInput::ButtonCount; ++i)
    {
        const bool b = input.button[i];
        snake.ButtonDown[i] = b;
        // Presses and releases are found by comparing with Button[i], which still holds the
        // previous frame's value; it must not be overwritten before these checks.
        if (b && !snake.Button[i])
        {
            snake.ButtonClick[i] = true;
        }
        if (!b && snake.Button[i])
        {
            snake.ButtonClicked[i] = true;
        }
        if (b != snake.Button[i])
        {
            if (b)
            {
                // The interval runs from press to press and has to be taken before ButtonDownFrame
                // is replaced: presses in frames 100 and 130 give 30.
                snake.ButtonClickInterval[i] = context.FrameId - snake.ButtonDownFrame[i];
                snake.ButtonDownFrame[i] = context.FrameId;
            }
            else
            {
                snake.ButtonUpFrame[i] = context.FrameId;
            }
        }
        snake.Button[i] = b;
        // Boost is set to button A right after this check, so the message goes out on a change and
        // not for each of the six buttons or each frame held.
        if (snake.Boost != snake.Button[Defines::ButtonA])
        {
            SnakeBoostMessage* message = SnakeBoostMessage::New();
            message->PlayerComponent = &snake;
            message->Boost = snake.Button[Defines::ButtonA];
            context.Fc->queue.AddMessage(message);
        }
        snake.Boost = snake.Button[Defines::ButtonA];
    }
}

DVector3 PlayerSystem::GetTargetForBot(GameContext& context)
{
    return context.RandomPosition(TargetMin, TargetMax);
}

void PlayerSystem::UpdateBehaviour(GameContext& context, std::int32_t frameId, PlayerComponent& snake)
{
    static_cast<void>(context);
    static_cast<void>(frameId);
    if (PlayerBehaviour* behaviour = snake.CurrentBehaviour())
    {
        behaviour->OnFrameTick();
    }
}

// A pending state with StartFrame 50 takes over in frame 50 or at the first later update, and its
// StartFrame becomes that actual frame. The snake must have a current state.
void PlayerSystem::UpdateState(GameContext& context, std::int32_t frameId, PlayerComponent& snake)
{
    snake.StateChanged = false;
    PlayerState* current = snake.State;
    PlayerState* pending = current->Next;
    if (pending == nullptr || frameId < pending->StartFrame)
    {
        return;
    }
    // A switch between states of the same type, such as Move to Move, does not deactivate the
    // behaviour. This has to happen before State changes, because CurrentBehaviour reads it.
    if (current->BehaviourType != pending->BehaviourType && snake.GetBehaviour(pending->BehaviourType) != nullptr)
    {
        if (PlayerBehaviour* leaving = snake.CurrentBehaviour())
        {
            leaving->OnDeactivate();
        }
    }
    snake.State = pending;
    pending->StartFrame = frameId;
    snake.StateChanged = true;
    // Cutting the link keeps the old state from reaching the one now in use. The old state is not
    // released here but travels in the message as prevState, while the new one is sent as a clone,
    // so the receiver does not get the live state.
    current->Next = nullptr;
    PlayerStateChangedMessage* message = PlayerStateChangedMessage::New();
    message->who = snake.ID;
    message->prevState = current;
    message->state = pending->Clone(false);
    context.Fc->queue.AddMessage(message);
}

void PlayerSystem::ProcessMoveAndCollision(GameContext& context, const std::vector<PlayerComponent*>& snakes)
{
    // All living snakes move before any collision is tested, so the tests compare positions of the
    // same frame whatever the order of the list.
    for (PlayerComponent* snake : snakes)
    {
        if (!snake->Dead)
        {
            UpdateMovement(context, 0, *snake);
        }
    }
    for (PlayerComponent* snake : snakes)
    {
        if (snake->Dead)
        {
            continue;
        }
        snake->UpdateTimers();
        // Only the head is tested, against the segments of the others; its own segments and other
        // heads do not count. A dead snake's segments still kill until Release empties them,
        // because the test goes by BodyLength and not by Dead.
        for (const PlayerComponent* other : snakes)
        {
            if (snake->Dead)
            {
                break;
            }
            if (other->Data.Idx() == snake->Data.Idx())
            {
                continue;
            }
            // The filled slots are exactly 0 … BodyLength - 1.
            for (std::int32_t j = 0; j < other->BodyLength; ++j)
            {
                if (context.Within<CollisionRangeBits>(snake->Position,
                                                       other->Bodies[static_cast<std::size_t>(j)].Position))
                {
                    snake->Dead = true;
                    snake->Die();
                    // This leaves only the segment loop; the Dead check at the top then ends the
                    // loop over the other snakes, so Die runs once.
                    break;
                }
            }
        }
    }
    for (PlayerComponent* snake : snakes)
    {
        // Snakes that died in a collision are passed over, so none dies twice in a frame.
        if (!snake->Dead && OutsideBorder(snake->Position))
        {
            snake->Dead = true;
            snake->Die();
        }
    }
}

void PlayerSystem::UpdateMovement(GameContext& context, std::int32_t frameId, PlayerComponent& snake)
{
    static_cast<void>(frameId);
    snake.State->Velocity = StateVelocity;
    // FindSafeCd keeps a bot that has just turned round from turning back at once while it is
    // still near the danger. UpdateInput counts it down, and no new check is made until it reaches
    // 0.
    if (snake.Data.Data.IsBot && snake.FindSafeCd <= 0)
    {
        const DVector3& p = snake.Position;
        bool escape = p.x < EscapeXNeg || p.x > EscapeX || p.y < EscapeYNeg || p.y > EscapeY;
        if (!escape)
        {
            bool safe = true;
            for (const PlayerComponent* other : context.Match->Players)
            {
                if (!safe || escape)
                {
                    break;
                }
                if (other->Data.Idx() == snake.Data.Idx())
                {
                    continue;
                }
                // A head within range and a segment within range lead to the same escape; the two
                // flags only end the loops early.
                if (context.Within<SafeRangeBits>(p, other->Position))
                {
                    escape = true;
                    break;
                }
                // Once one segment is too near the rest of this snake's segments change nothing.
                for (std::int32_t j = 0; j < other->BodyLength; ++j)
                {
                    if (context.Within<SafeRangeBits>(p, other->Bodies[static_cast<std::size_t>(j)].Position))
                    {
                        safe = false;
                        break;
                    }
                }
            }
            escape = escape || !safe;
        }
        if (escape)
        {
            snake.FindSafeCd = GameConfig::BotSafePointRadio;
            // The draws still advance the context's random sequence, so leaving them out would
            // shift the targets bots get later.
            static_cast<void>(GetTargetForBot(context)); // two draws, the target unused
            snake.MoveInput = -snake.MoveInput;
        }
    }
    RotateTowardsInput(snake);
    MoveTowardsInput(snake);
}

// A MoveInput of (0, 1) gives Atan2(1, 0), a target of 90 degrees about z. The heading moves only
// part of the way there each frame, so the snake turns in a curve. MoveInput itself is left
// normalised.
void PlayerSystem::RotateTowardsInput(PlayerComponent& snake)
{
    snake.MoveInput.Normalize();
    const DFloat target = Math::Atan2(snake.MoveInput.y, snake.MoveInput.x) * Math::Rad2Deg;
    const DFloat angle = Math::LerpAngle(snake.Rotation.eulerAngles().z, target, GameConfig::SnakeRotateSpeed);
    snake.Rotation = DQuaternion::Euler(DFloat::zero, DFloat::zero, angle);
}

// The step follows Rotation and not MoveInput, so RotateTowardsInput has to run first: at 90
// degrees the snake moves along +y. The segments come last so that they follow the new head
// position.
void PlayerSystem::MoveTowardsInput(PlayerComponent& snake)
{
    DFloat speed = GameConfig::MoveSpeed;
    if (snake.Boost)
    {
        speed = GameConfig::MoveSpeed * GameConfig::BoostSpeed;
    }
    snake.Position = snake.Position + ((snake.Rotation * DVector3::right) * speed);
    snake.SmoothBodies();
}

void BorderSystem::Initialize(kest::tessel::ecs::Context& ctx)
{
    m_context = dynamic_cast<GameContext*>(&ctx);
}

// Works on the context stored by Initialize and does nothing without one. The limit lies one unit
// beyond the 99 at which PlayerSystem lets a snake die, and looking up the Dead behaviour changes
// nothing on the snake.
void BorderSystem::FixedUpdate(kest::tessel::ecs::Context& ctx)
{
    static_cast<void>(ctx);
    if (m_context == nullptr)
    {
        return;
    }
    constexpr DFloat Min = DFloat::FromMem(0xC2C80000u); // -100
    constexpr DFloat Max = DFloat::FromMem(0x42C80000u); // 100
    for (PlayerComponent* snake : m_context->Match->Players)
    {
        const DVector3& p = snake->Position;
        if (p.x < Min || p.x > Max || p.y < Min || p.y > Max)
        {
            engine::Log::Error("dead" + std::to_string(snake->ID));
            static_cast<void>(snake->GetBehaviour(PlayerBehaviourType::Dead));
        }
    }
}

} // namespace client
