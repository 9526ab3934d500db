/*
 * Defines the payload of each kind in the message table and the values a fresh message starts
 * with. Each class passes itself to GameMessageOf, whose OnCreate and OnRelease reach the class's
 * own Init and Clear by a static cast. These are not virtual: a version declared here hides the
 * base one, and it must stay public because the base calls it from outside the class. A new field
 * therefore needs a line in Clear, or its old value reaches the next user of the pooled object.
 * Pointers are borrowed, except the states of the two state-change kinds, which Clear releases.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"
#include "match/sim/GameMessage.hpp"

namespace basketball::game
{
// The basketball animation records; only pointed at here (match/ never includes legacy/).
class ShootAnimation;
class PlayerAnimation;
} // namespace basketball::game

namespace client
{

// Declared, not included: the messages hold pointers to it, which need no full type.
class PlayerComponent;
// The full types of both states are needed just where Release is called, so the Clear bodies of
// their messages are in the .cpp file.
class PlayerState;
class MatchState;

// ---- The snake game's kinds ----

// A snake died (sent at every death); read by the match system, the food system and the snake view.
class SnakeDeathMessage final : public GameMessageOf<SnakeDeathMessage>
{
public:
    // The type carries its namespace because the member has the same name and hides it inside the
    // class. The snake is borrowed, so it must outlive the frame in which the message is read.
    client::PlayerComponent* PlayerComponent = nullptr;
    void Clear() { PlayerComponent = nullptr; }
};

// A snake's boost switched (button A changed).
class SnakeBoostMessage final : public GameMessageOf<SnakeBoostMessage>
{
public:
    client::PlayerComponent* PlayerComponent = nullptr;
    bool Boost = false;
    // Drops the pointer without releasing the snake, which the message does not own.
    void Clear()
    {
        PlayerComponent = nullptr;
        Boost = false;
    }
};

// Shake (10003), zoom out (10004) or zoom back (10005) the camera; the sender sets the id.
class CameraShakeMessage final : public GameMessageOf<CameraShakeMessage>
{
};

// A snake's magnet started or ended.
class MagnetMessage final : public GameMessageOf<MagnetMessage>
{
public:
    bool Active = false;
    client::PlayerComponent* PlayerComponent = nullptr;
    void Clear()
    {
        Active = false;
        PlayerComponent = nullptr;
    }
};

// Never sent.
class TimeUpdateMessage final : public GameMessageOf<TimeUpdateMessage>
{
};

// A snake's state switched. Owns both states while queued and gives them back to their pool on release.
class PlayerStateChangedMessage final : public GameMessageOf<PlayerStateChangedMessage>
{
public:
    // -1 stands for no player, since 0 is a valid player index.
    std::int32_t who = -1;
    // Whoever fills prevState and state hands both over and must not release them as well.
    PlayerState* prevState = nullptr;
    PlayerState* state = nullptr;
    void Clear();
    // "PlayerStateChangedMessage: {0},{1}=>{2}": who, the previous and the new behaviour type.
    std::string ToString() const override;
};

// ---- Kinds of the message family that the snake game never sends ----

class MatchStateChangedMessage final : public GameMessageOf<MatchStateChangedMessage>
{
public:
    MatchState* state = nullptr; // given back to its pool on release
    // Clearing empties the list but keeps its capacity, so a reused message can often be filled
    // without a new allocation.
    std::vector<std::int32_t> StageScores;
    std::int32_t stage = 0;
    void Clear();
    std::string ToString() const override;
};

// Points at an animation and one of its events without owning either; both must stay alive until
// the message is released.
class ShootAnimationMessage final : public GameMessageOf<ShootAnimationMessage>
{
public:
    const basketball::game::ShootAnimation* anim = nullptr;
    // A ShootAnimation::Event of anim (a nested type, which cannot be declared here).
    const void* ev = nullptr;
    void Clear()
    {
        anim = nullptr;
        ev = nullptr;
    }
    // The records are read by the legacy code only: the text says whether each is set.
    std::string ToString() const override;
};

// Works like the shoot version, with the index of the player added; Clear drops both pointers and
// releases nothing.
class PlayerAnimationMessage final : public GameMessageOf<PlayerAnimationMessage>
{
public:
    std::int32_t who = -1;
    const basketball::game::PlayerAnimation* anim = nullptr;
    // A PlayerAnimation::Event of anim (a nested type, which cannot be declared here).
    const void* ev = nullptr;
    void Clear()
    {
        who = -1;
        anim = nullptr;
        ev = nullptr;
    }
    std::string ToString() const override;
};

class BallIsAttachableMessage final : public GameMessageOf<BallIsAttachableMessage>
{
public:
    bool isAttachable = false;
    void Clear() { isAttachable = false; }
    std::string ToString() const override;
};

class GameResultMessage final : public GameMessageOf<GameResultMessage>
{
public:
    // The first value is also the one Clear restores, so a message whose type is left alone is a
    // Result.
    enum class Type : std::int32_t
    {
        Result = 0,
        Reward = 1,
    };
    Type type = Type::Result;
    void Clear() { type = Type::Result; }
    std::string ToString() const override;
};

// A general notification: type decides what the two arguments mean, so a reader has to check type
// before using them.
class PlayerNotifyMessage final : public GameMessageOf<PlayerNotifyMessage>
{
public:
    std::int32_t who = -1;
    std::int32_t type = 0; // one of 17 basketball notification kinds, 0 … 16
    std::int32_t arg1 = 0;
    std::int32_t arg2 = 0;
    void Clear()
    {
        who = -1;
        type = 0;
        arg1 = 0;
        arg2 = 0;
    }
    std::string ToString() const override;
};

// Queued by the game when logic-only mode ends and after a rejoin.
class RedrawMessage final : public GameMessageOf<RedrawMessage>
{
public:
    struct PlayerVisibility
    {
        bool visible = true;
        bool ballVisible = false;
    };
    // A fixed array of six, so an index from 0 to 5 is valid however many players take part.
    std::array<PlayerVisibility, 6> players{};
    bool ballVisible = true;
    bool bGray = true;
    bool skipScale = false;
    bool replayAudio = false;
    // The fresh values are not all false: players are visible without the ball, and ballVisible
    // and bGray are true. A sender therefore sets just what differs, and Clear must repeat the
    // initializers exactly.
    void Clear()
    {
        players.fill(PlayerVisibility{});
        ballVisible = true;
        bGray = true;
        skipScale = false;
        replayAudio = false;
    }
    std::string ToString() const override { return "RedrawMessage"; }
};

class AIBehaviorsMessage final : public GameMessageOf<AIBehaviorsMessage>
{
public:
    // Held by value, so the text stays valid after the sender's own string is gone.
    std::string name;
    void Clear() { name.clear(); }
    std::string ToString() const override { return "AIBehaviorsMessage"; }
};

// Carries a command number with one numeric and one text argument; both arguments are reset, so an
// unused one reads as 0 or as empty text.
class GMCommandMessage final : public GameMessageOf<GMCommandMessage>
{
public:
    std::int32_t command = 0;
    std::int32_t arg1 = 0;
    std::string arg2;
    void Clear()
    {
        command = 0;
        arg1 = 0;
        arg2.clear();
    }
    std::string ToString() const override;
};

class FSStateChangedMessage final : public GameMessageOf<FSStateChangedMessage>
{
public:
    std::int32_t playerId = 0;
    void Clear() { playerId = 0; }
    std::string ToString() const override { return "RedrawMessage"; }
};

class SpectorStateChangedMessage final : public GameMessageOf<SpectorStateChangedMessage>
{
public:
    // -1 marks a type that was not set, which leaves 0 free as a real value.
    std::int32_t type = -1;
    void Clear() { type = -1; }
    std::string ToString() const override;
};

class CameraStateChangedMessage final : public GameMessageOf<CameraStateChangedMessage>
{
public:
    // A text here, unlike the numeric type of the message above; an empty one means it was not
    // set.
    std::string type;
    void Clear() { type.clear(); }
    std::string ToString() const override;
};

// Has no text of its own, so ToString falls back to the base and returns the class name.
class CombatStatisticMessage final : public GameMessageOf<CombatStatisticMessage>
{
public:
    std::int32_t statisticType = 0;
    std::int32_t playerId = -1;
    // Starts at 1, so a sender that counts a single event can leave it alone. Clear has to restore
    // 1, not 0, or such a sender would add nothing.
    std::int32_t delta = 1;
    void Clear()
    {
        statisticType = 0;
        playerId = -1;
        delta = 1;
    }
};

class ComboNotifyMessage final : public GameMessageOf<ComboNotifyMessage>
{
public:
    // Tells which step of a combo the message reports; None is the value of a message that nobody
    // has filled in yet.
    enum class MsgType : std::int32_t
    {
        None = 0,
        ComboState = 1,
        ComboSequence = 2,
        Success = 3,
    };
    MsgType msgType = MsgType::None;
    bool bStart = false;
    std::int32_t playerid = -1;
    void Clear()
    {
        msgType = MsgType::None;
        bStart = false;
        playerid = -1;
    }
    std::string ToString() const override;
};

class SkillResultMessage final : public GameMessageOf<SkillResultMessage>
{
public:
    std::int32_t playerid = -1;
    std::int32_t groupID = 0;
    std::int32_t result = 0;
    std::int32_t useType = 5;
    // Replaces the base Init, which would run Clear alone. Clear leaves useType untouched, so a
    // message released with useType 2 keeps the 2 in the pool and gets its 5 back here, at the
    // next hand-out.
    void Init()
    {
        Clear();
        useType = 5;
    }
    void Clear()
    {
        playerid = -1;
        groupID = 0;
        result = 0;
    }
    std::string ToString() const override;
};

class StageNotify final : public GameMessageOf<StageNotify>
{
public:
    enum class Type : std::int32_t
    {
        ScoreResult = 0,
        NewStage = 1,
    };
    Type type = Type::ScoreResult;
    std::optional<std::array<std::int32_t, 2>> StageScores; // two scores while handed out, none when back
    std::int32_t Stage = 0;
    std::int32_t TeamWinner = 0;
    std::int32_t StartFrame = 0;
    // The order matters: Clear empties StageScores, so the two zero scores must be set after it.
    // The other way round, the message would be handed out without scores.
    void Init()
    {
        Clear();
        StageScores = std::array<std::int32_t, 2>{};
    }
    // Runs alone at release, so a message lying in the pool has no scores, and reading them
    // through the optional requires a message that is handed out.
    void Clear()
    {
        type = Type::ScoreResult;
        StageScores.reset();
        Stage = 0;
        TeamWinner = 0;
        StartFrame = 0;
    }
    std::string ToString() const override;
};

class PlayerFocusChangeNotify final : public GameMessageOf<PlayerFocusChangeNotify>
{
public:
    // The fresh value is 0, not -1 as in some other kinds, so an id left unset looks the same as
    // player 0.
    std::int32_t playerid = 0;
    void Clear() { playerid = 0; }
    std::string ToString() const override;
};

// Pairs a player with an assist kind; both start at 0, so the sender has to set both for the
// message to say something definite.
class PveAssistMessage final : public GameMessageOf<PveAssistMessage>
{
public:
    std::int32_t playerId = 0;
    std::int32_t assistType = 0;
    void Clear()
    {
        playerId = 0;
        assistType = 0;
    }
    std::string ToString() const override;
};

// Here who starts at 0 instead of -1, so a test for a negative value does not detect an unset
// player.
class Cross3ptLineMessage final : public GameMessageOf<Cross3ptLineMessage>
{
public:
    std::int32_t who = 0;
    std::int32_t type = 0;
    void Clear()
    {
        who = 0;
        type = 0;
    }
    std::string ToString() const override;
};

class ChangeControlMessage final : public GameMessageOf<ChangeControlMessage>
{
public:
    // The team and next fields appear in the text; type does not, so it has to be read from the
    // message itself.
    std::int32_t team = 0;
    std::int32_t next = 0;
    std::int32_t type = 0; // an action kind
    void Clear()
    {
        team = 0;
        next = 0;
        type = 0;
    }
    std::string ToString() const override;
};

// One class serves both directions: remove tells whether a trigger goes away or is added. The ids
// start at -1 for unset, and the positions are held by value in a list that Clear empties.
class TriggerNotifyMessage final : public GameMessageOf<TriggerNotifyMessage>
{
public:
    bool remove = false;
    std::int32_t from = -1;
    std::int32_t removeID = -1;
    std::vector<kest::tessel::DVector3> position;
    void Clear()
    {
        remove = false;
        from = -1;
        removeID = -1;
        position.clear();
    }
};

// Carries four plain numbers and owns nothing, so resetting them to 0 is all that a release needs.
class PlayerStatisticStateNotify final : public GameMessageOf<PlayerStatisticStateNotify>
{
public:
    std::int32_t playerId = 0;
    std::int32_t statisticType = 0;
    std::int32_t clearState = 0;
    std::int32_t param = 0;
    void Clear()
    {
        playerId = 0;
        statisticType = 0;
        clearState = 0;
        param = 0;
    }
    std::string ToString() const override;
};

// Has the same fields as the state message above, except param.
class PlayerStatisticResetState final : public GameMessageOf<PlayerStatisticResetState>
{
public:
    std::int32_t playerId = 0;
    std::int32_t statisticType = 0;
    std::int32_t clearState = 0;
    void Clear()
    {
        playerId = 0;
        statisticType = 0;
        clearState = 0;
    }
    std::string ToString() const override;
};

class TeamStatisticStateNotify final : public GameMessageOf<TeamStatisticStateNotify>
{
public:
    std::int32_t teamId = 0;
    std::int32_t statisticType = 0;
    // False unless the sender asks for a reset; Clear must restore it, or a reused message would
    // carry a reset nobody asked for.
    bool reset = false;
    void Clear()
    {
        teamId = 0;
        statisticType = 0;
        reset = false;
    }
    std::string ToString() const override;
};

class MatchEnterNotify final : public GameMessageOf<MatchEnterNotify>
{
public:
    enum class Type : std::int32_t
    {
        Init = 0,
        CloseUp = 1,
    };
    Type type = Type::Init;
    // -1 marks a missing parameter, so 0 can be passed as a real one.
    std::int32_t param = -1;
    void Clear()
    {
        type = Type::Init;
        param = -1;
    }
    std::string ToString() const override;
};

class MatchEnterPanelMessage final : public GameMessageOf<MatchEnterPanelMessage>
{
public:
    bool visible = false;
    // The two lists are separate and nothing here keeps them the same length, so a reader that
    // walks them together must check both sizes.
    std::vector<std::int32_t> position;
    std::vector<std::int32_t> offset;
    void Clear()
    {
        visible = false;
        position.clear();
        offset.clear();
    }
    std::string ToString() const override;
};

class FormulaNotifyMessage final : public GameMessageOf<FormulaNotifyMessage>
{
public:
    std::int32_t formulaType = 0; // three kinds, 0 … 2
    // Borrowed like the other snake pointers, and null in a fresh message, so it needs a check
    // before use.
    client::PlayerComponent* player = nullptr;
    void Clear()
    {
        formulaType = 0;
        player = nullptr;
    }
    std::string ToString() const override;
};

class GameTriggerTouchedMessage final : public GameMessageOf<GameTriggerTouchedMessage>
{
public:
    client::PlayerComponent* toucher = nullptr;
    client::PlayerComponent* src = nullptr;
    std::int32_t fromSkill = 0;
    // Forgets both snakes at release, so a message in the pool does not keep pointers to snakes
    // that may be gone by the next match.
    void Clear()
    {
        toucher = nullptr;
        src = nullptr;
        fromSkill = 0;
    }
    std::string ToString() const override { return "GameTriggerTouchedMessage"; }
};

class AddUltimatePowerMessage final : public GameMessageOf<AddUltimatePowerMessage>
{
public:
    client::PlayerComponent* src = nullptr;
    // Uses the kit's own number type with its named zero, both here and in Clear, so the amount
    // never passes through a built-in float.
    kest::tessel::DFloat power = kest::tessel::DFloat::zero;
    void Clear()
    {
        src = nullptr;
        power = kest::tessel::DFloat::zero;
    }
    std::string ToString() const override { return "AddUltimatePowerMessage"; }
};

class UpdateDrawMessage final : public GameMessageOf<UpdateDrawMessage>
{
public:
    // Starts as true, so a sender outside practice has to set it to false explicitly.
    bool isPractice = true;
    void Clear() { isPractice = true; }
    std::string ToString() const override { return "UpdateDrawMessage"; }
};

} // namespace client
