#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/pools/ObjectPool.hpp"
#include "framework/pools/PooledObject.hpp"
#include "match/sim/Defines.hpp"

namespace client
{

// Every kind of game message, with the id it takes when it is handed out: one row per class. The snake game
// sends the first four and PlayerStateChangedMessage; the game loop queues RedrawMessage; the rest keep the id
// space of the message family complete. CameraShakeMessage's sender sets 10003, 10004 or 10005.
#define CLIENT_GAME_MESSAGE_KINDS(X)                                                                                   \
    X(SnakeDeathMessage, Defines::MsgSnakeDeath)                                                                       \
    X(SnakeBoostMessage, Defines::MsgSnakeBoost)                                                                       \
    X(CameraShakeMessage, Defines::MsgCameraShake)                                                                     \
    X(MagnetMessage, Defines::MsgMagnet)                                                                               \
    X(TimeUpdateMessage, GameMessage::NoId)                                                                            \
    X(PlayerStateChangedMessage, Defines::MSG_PlayerStateChanged)                                                      \
    X(MatchStateChangedMessage, Defines::MSG_MatchStateChanged)                                                        \
    X(ShootAnimationMessage, Defines::MSG_ShootAnimation)                                                              \
    X(PlayerAnimationMessage, Defines::MSG_PlayerAnimation)                                                            \
    X(BallIsAttachableMessage, Defines::MSG_BallIsAttachable)                                                          \
    X(GameResultMessage, Defines::MSG_GameResult)                                                                      \
    X(PlayerNotifyMessage, Defines::MSG_PlayerNotify)                                                                  \
    X(RedrawMessage, Defines::MSG_Redraw)                                                                              \
    X(AIBehaviorsMessage, Defines::MSG_AIBehaviors)                                                                    \
    X(GMCommandMessage, Defines::MSG_GMCommand)                                                                        \
    X(FSStateChangedMessage, Defines::MSG_FSStateChanged)                                                              \
    X(SpectorStateChangedMessage, Defines::MSG_SpectorStateChanged)                                                    \
    X(CameraStateChangedMessage, Defines::MSG_CameraStateChanged)                                                      \
    X(CombatStatisticMessage, Defines::MSG_CombatStatistics)                                                           \
    X(ComboNotifyMessage, Defines::MSG_ComboNotify)                                                                    \
    X(SkillResultMessage, Defines::MSG_SkillResult)                                                                    \
    X(StageNotify, Defines::MSG_StageNotify)                                                                           \
    X(PlayerFocusChangeNotify, Defines::MSG_PlayerFocusChangeNotify)                                                   \
    X(PveAssistMessage, Defines::MSG_PveAssistNotify)                                                                  \
    X(Cross3ptLineMessage, Defines::MSG_PlayerCrossOver3ptLine)                                                        \
    X(ChangeControlMessage, Defines::MSG_ChangeControl)                                                                \
    X(TriggerNotifyMessage, Defines::MSG_TriggerNotify)                                                                \
    X(PlayerStatisticStateNotify, Defines::MSG_StatisticStartFrameNotify)                                              \
    X(PlayerStatisticResetState, Defines::MSG_StatisticResetStateNotify)                                               \
    X(TeamStatisticStateNotify, Defines::MSG_TeamStatisticNotify)                                                      \
    X(MatchEnterNotify, Defines::MSG_MatchEnterNotify)                                                                 \
    X(MatchEnterPanelMessage, Defines::MSG_MatchEnterPanelNotify)                                                      \
    X(FormulaNotifyMessage, Defines::MSG_FormulaNotify)                                                                \
    X(GameTriggerTouchedMessage, Defines::MSG_GameTriggerTouched)                                                      \
    X(AddUltimatePowerMessage, Defines::MSG_AddUltimatePower)                                                          \
    X(UpdateDrawMessage, Defines::MSG_UpdateDraw)

// One event of a logic frame, queued during frame F and read by every system in frame F + 1 (GameMessageQueue).
// Every kind comes from its own plain pool (New); Release gives it back.
class GameMessage : public PooledObject
{
public:
    // The id of a kind without an id constant.
    static constexpr std::int32_t NoId = -1;

    std::int32_t id = NoId;
    std::int32_t frameId = 0; // not written by any code

    // The kind's text; the class name for kinds without one.
    virtual std::string ToString() const = 0;
};

#define CLIENT_GAME_MESSAGE_DECLARE(Class, Id) class Class;
CLIENT_GAME_MESSAGE_KINDS(CLIENT_GAME_MESSAGE_DECLARE)
#undef CLIENT_GAME_MESSAGE_DECLARE

// The row of a kind: its name and the id it takes.
template <class T>
struct GameMessageKind;
#define CLIENT_GAME_MESSAGE_ROW(Class, Id)                                                                             \
    template <>                                                                                                        \
    struct GameMessageKind<Class>                                                                                      \
    {                                                                                                                  \
        static constexpr std::string_view Name = #Class;                                                               \
        static constexpr std::int32_t KindId = Id;                                                                     \
    };
CLIENT_GAME_MESSAGE_KINDS(CLIENT_GAME_MESSAGE_ROW)
#undef CLIENT_GAME_MESSAGE_ROW

// Base of each kind: handing out sets the kind's id and runs Init (by default Clear); giving back runs Clear,
// which puts the fields back to the values of a fresh message and lets go of what the message held.
template <class Self>
class GameMessageOf : public GameMessage
{
public:
    friend constexpr std::string_view MoxFullTypeNameOf(::mox::TypeTag<Self>) { return GameMessageKind<Self>::Name; }

    // A message of this kind from its pool.
    static Self* New() { return ObjectPool<Self>::Get(); }

    void OnCreate() final
    {
        id = GameMessageKind<Self>::KindId;
        static_cast<Self*>(this)->Init();
    }
    void OnRelease() final { static_cast<Self*>(this)->Clear(); }
    std::string ToString() const override { return std::string(GameMessageKind<Self>::Name); }

protected:
    void Init() { static_cast<Self*>(this)->Clear(); }
    void Clear() {}
};

// Calls f.template operator()<Kind>() for every kind, in table order.
template <class F>
void ForEachGameMessageKind(F&& f)
{
#define CLIENT_GAME_MESSAGE_VISIT(Class, Id) f.template operator()<Class>();
    CLIENT_GAME_MESSAGE_KINDS(CLIENT_GAME_MESSAGE_VISIT)
#undef CLIENT_GAME_MESSAGE_VISIT
}

} // namespace client
