#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/ecs/Component.hpp"
#include "kit/math/DFloat.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DVector3.hpp"
#include "match/flow/MatchRecords.hpp"
#include "match/sim/CombatSystem.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/PlayerState.hpp"

namespace client
{

class GameContext;
class PlayerComponent;
struct Prop;

// One body segment: where it is and the segment it follows (-1: the head).
struct Body
{
    kest::tessel::DVector3 Position = kest::tessel::DVector3::zero;
    std::int32_t Target = -1;
};

// What a snake does in one kind of state. Only Move's start operation has an effect in the snake game.
class PlayerBehaviour
{
public:
    using Type = PlayerBehaviourType;

    virtual ~PlayerBehaviour() = default;

    virtual Type BehaviourType() const = 0;
    // The start operation: Idle and Dead report true; Move makes a Move state pending.
    virtual bool Start() = 0;
    virtual void OnCollisionEnter(PlayerComponent& other) { static_cast<void>(other); }
    virtual void OnCollisionStay(PlayerComponent& other) { static_cast<void>(other); }
    virtual void OnCollisionExit(PlayerComponent& other) { static_cast<void>(other); }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnStateChanged() {}
    virtual void OnFrameTick() {}
    virtual bool IsMoving() const { return false; }
    // Looks up its own behaviour; no effect.
    virtual void RestartState();

    // The snake entity's combat component, looked up on first use (no match adds one).
    CombatComponent* Combat();

    bool ButtonA() const;
    bool ButtonB() const;
    bool ButtonC() const;
    bool ButtonD() const;
    bool ButtonE() const;
    bool ButtonF() const;
    bool ButtonClickedA() const;
    bool ButtonDownA() const;
    bool& ButtonClickA();
    bool MoveInputChanged() const;
    const kest::tessel::DVector3& MoveInput() const;
    bool IsMoveInputZero() const;
    std::int32_t StateDuration() const;
    PlayerState* State() const;

    // A StartFrame of 0 becomes the current frame; then the state becomes the pending one (the previous pending
    // state goes back to its pool), or the current one when the snake has none.
    void SetNextState(PlayerState* state);
    void StateChangeAction(PlayerState* state) { static_cast<void>(state); }
    // Looks the behaviour up and reports true; no other effect.
    bool TryStartBehaviour(Type type);
    template <class T>
    T* GetBehaviour(Type type);
    // Reads buttons A to D and reports false; no other effect.
    bool HandleMoveInput();

    PlayerComponent* Component = nullptr;
    GameContext* Context = nullptr;

protected:
    bool IsStateMoving() const;

private:
    CombatComponent* combat = nullptr;
};

class PlayerIdleBehaviour final : public PlayerBehaviour
{
public:
    Type BehaviourType() const override { return Type::Idle; }
    bool Start() override { return true; }
    // Writes the error line "Idle Active".
    void OnActivate() override;
    void DoMove(bool moving) { static_cast<void>(moving); }
};

class PlayerMoveBehaviour final : public PlayerBehaviour
{
public:
    Type BehaviourType() const override { return Type::Move; }
    // Makes a Move state, starting at the current frame, the snake's pending state.
    bool Start() override;
    void OnFrameTick() override { HandleMoveInput(); }
    bool IsMoving() const override { return IsStateMoving(); }
    void DoMove(bool moving) { static_cast<void>(moving); }
};

class PlayerDeadBehaviour final : public PlayerBehaviour
{
public:
    Type BehaviourType() const override { return Type::Dead; }
    bool Start() override { return true; }
    void OnFrameTick() override { HandleMoveInput(); }
    bool IsMoving() const override { return IsStateMoving(); }
    void DoMove(bool moving) { static_cast<void>(moving); }
};

// A snake of the match, on an entity of its own. Segments 0 … BodyLength - 1 of Bodies are filled, the others
// empty. Main thread only.
class PlayerComponent final : public kest::tessel::ecs::Component
{
public:
    using DFloat = kest::tessel::DFloat;
    using DVector3 = kest::tessel::DVector3;
    static constexpr std::int32_t MaxBodies = 1024;
    static constexpr std::size_t ButtonCount = Defines::ButtonCount;

    explicit PlayerComponent(const PlayerData& data);
    ~PlayerComponent() override;
    PlayerComponent(const PlayerComponent&) = delete;
    PlayerComponent& operator=(const PlayerComponent&) = delete;

    // A snake on a new entity of the context: constructed, behaviours bound, initialised.
    static PlayerComponent& Create(GameContext& context, const PlayerData& data);
    void InitBehaviours(GameContext& context);
    // At the origin in Idle, with the coins of the lobby record in a networked match and 200 otherwise.
    void Initialize();

    PlayerBehaviour* GetBehaviour(PlayerBehaviourType type) const;
    PlayerBehaviour* CurrentBehaviour() const;
    PlayerBehaviour* NextBehaviour() const;

    // One segment more, one unit from the old last segment toward the one before it. A snake with fewer than 2
    // segments (a released one) or with 1,024 only restarts its food count.
    void Grow();
    // Each segment moves a quarter of the way to the one it follows (segment 0: to the head), in order.
    void SmoothBodies();
    // The per-frame step: the magnet and zoom timers run out.
    void UpdateTimers();
    // Sounds and effects of the own snake's death, then the death message for everyone. Dead is already set.
    void Die();
    // The dead snake's segments go: Dead, no boost, no segments.
    void Release();
    // The own snake's coins to the match server in a networked match, unless the game chases frames.
    void ReportMatchCoin();
    void EatProp(const Prop& prop);
    void RestartState();
    void SetBehaviour(GameContext& context, PlayerBehaviour& behaviour);
    // A new snake of the same Data, in a new Move state, whose behaviours still point at this snake.
    std::unique_ptr<PlayerComponent> Clone() const;
    // The wrapping sum of the head's and every segment's position hash.
    std::int32_t GetHashCode() const;
    std::int32_t CompareTo(const PlayerComponent& other) const;

    std::int32_t Score() const { return BodyLength; }
    const std::string& Name() const { return Data.Data.Name; }
    bool IsMoveInputZero() const { return MoveInputID < 0; }
    bool IsLocal() const;

    std::int32_t ID = 0;
    PlayerData Data;
    PlayerState* State = nullptr;
    DVector3 Position = DVector3::zero;
    kest::tessel::DQuaternion Rotation = kest::tessel::DQuaternion::identity;
    DFloat Yaw = DFloat::zero;
    DFloat Roll = DFloat::zero;
    DFloat TurnSpeed = DFloat::zero;
    bool EnableInput = false;
    DVector3 MoveInput = DVector3::zero;
    std::int32_t MoveInputID = -1;
    bool MoveInputChanged = false;
    std::int32_t MoveInputChangedFrame = 0;
    DVector3 LastMoveInput = DVector3::zero;
    std::int32_t NoInputFrame = 0;
    std::int32_t FindTargetCd = 0;
    std::int32_t FindSafeCd = 0;
    std::int32_t BoostCd = 0;
    bool Dead = false;
    std::array<bool, ButtonCount> Button{};
    std::array<bool, ButtonCount> ButtonClicked{};
    std::array<bool, ButtonCount> ButtonDown{};
    std::array<bool, ButtonCount> ButtonClick{};
    std::array<std::int32_t, ButtonCount> ButtonDownFrame{};
    std::array<std::int32_t, ButtonCount> ButtonUpFrame{};
    std::array<std::int32_t, ButtonCount> ButtonClickInterval{};
    DVector3 DeltaMovement = DVector3::zero;
    bool StateChanged = false;
    std::array<Body, MaxBodies> Bodies{};
    std::int32_t BodyLength = 0;
    std::int32_t EatFoodCounter = 0;
    std::int32_t Coin = 0;
    std::optional<std::int32_t> CoinAtDeath;
    bool Boost = false;
    bool Magnet = false;
    std::int32_t MagnetStartFrame = 0;
    bool Zoom = false;
    std::int32_t ZoomStartFrame = 0;
    bool Moveable = false;
    GameContext* context = nullptr;

private:
    PlayerIdleBehaviour m_idle;
    PlayerMoveBehaviour m_move;
    PlayerDeadBehaviour m_dead;
    std::array<PlayerBehaviour*, 3> behaviours{&m_idle, &m_move, &m_dead};
};

template <class T>
T* PlayerBehaviour::GetBehaviour(Type type)
{
    return Component == nullptr ? nullptr : dynamic_cast<T*>(Component->GetBehaviour(type));
}

} // namespace client
