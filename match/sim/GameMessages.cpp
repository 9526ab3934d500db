/*
 * Gives the message kinds their log texts and releases the pooled states that the two state-change
 * kinds own. The helpers at the top turn enum values, flags and record pointers into words; the
 * ToString bodies format those with the message's fields and change nothing. The two Clear bodies
 * sit here because calling Release needs the full state types, which the header only declares.
 */
#include "match/sim/GameMessages.hpp"

#include <string_view>

#include <fmt/format.h>

#include "match/sim/MatchState.hpp"
#include "match/sim/PlayerState.hpp"

namespace client
{

namespace
{

// A value without a case leaves the switch and reads "?", so the text can still be built.
std::string_view NameOf(PlayerBehaviourType type)
{
    switch (type)
    {
        case PlayerBehaviourType::None:
            return "None";
        case PlayerBehaviourType::Idle:
            return "Idle";
        case PlayerBehaviourType::Move:
            return "Move";
        case PlayerBehaviourType::Dead:
            return "Dead";
    }
    return "?";
}

std::string_view NameOf(MatchBehaviourType type)
{
    switch (type)
    {
        case MatchBehaviourType::Init:
            return "Init";
        case MatchBehaviourType::Playing:
            return "Playing";
        case MatchBehaviourType::MatchEnd:
            return "MatchEnd";
        case MatchBehaviourType::MatchResult:
            return "MatchResult";
    }
    return "?";
}

// Spells flags with a capital letter, where fmt would print a bool as "true" or "false".
std::string_view BoolText(bool value)
{
    return value ? "True" : "False";
}

// Takes an untyped pointer so that records of incomplete types can be passed; the pointer is
// compared with null and not followed.
std::string_view SetText(const void* record)
{
    return record != nullptr ? "(record)" : "null";
}

} // namespace

// Runs at release and, through the base Init, also when the message is handed out. The pointers
// must be nulled after the release: otherwise the Clear of the next hand-out would release the
// same states again. Both states are released separately, so they must be two different objects.
void PlayerStateChangedMessage::Clear()
{
    if (prevState != nullptr)
    {
        prevState->Release();
    }
    if (state != nullptr)
    {
        state->Release();
    }
    prevState = nullptr;
    state = nullptr;
    who = -1;
}

// A missing state reads "None", the same word as the None behaviour: who 2 with no previous state
// and a new Move state gives "PlayerStateChangedMessage: 2,None=>Move".
std::string PlayerStateChangedMessage::ToString() const
{
    return fmt::format("PlayerStateChangedMessage: {0},{1}=>{2}", who,
                       NameOf(prevState != nullptr ? prevState->BehaviourType : PlayerBehaviourType::None),
                       NameOf(state != nullptr ? state->BehaviourType : PlayerBehaviourType::None));
}

// Follows the same rule as the player version: release the owned state, then null the pointer, so
// that a second Clear finds nothing to release.
void MatchStateChangedMessage::Clear()
{
    if (state != nullptr)
    {
        state->Release();
    }
    state = nullptr;
    StageScores.clear();
    stage = 0;
}

// A missing state reads "null" here, so it can be told apart from a real behaviour.
std::string MatchStateChangedMessage::ToString() const
{
    return fmt::format("MatchStateChangedMessage: {0}",
                       state != nullptr ? NameOf(state->MatchBehaviourType) : std::string_view("null"));
}

std::string ShootAnimationMessage::ToString() const
{
    return fmt::format("ShootAnimationMessage: {0} {1}", SetText(anim), SetText(ev));
}

// A freshly cleared message reads "PlayerAnimationMessage: Player(-1) null null".
std::string PlayerAnimationMessage::ToString() const
{
    return fmt::format("PlayerAnimationMessage: Player({0}) {1} {2}", who, SetText(anim), SetText(ev));
}

std::string BallIsAttachableMessage::ToString() const
{
    return fmt::format("BallIsAttachableMessage: {0}", BoolText(isAttachable));
}

// Tests for Result alone; another value reads "Reward".
std::string GameResultMessage::ToString() const
{
    return fmt::format("GameResultMessage: {0}", type == Type::Result ? "Result" : "Reward");
}

// Leaves out arg1 and arg2, so two notifications that differ just in their arguments give the same
// text.
std::string PlayerNotifyMessage::ToString() const
{
    return fmt::format("PlayerMessage: {0},{1}", who, type);
}

std::string GMCommandMessage::ToString() const
{
    return fmt::format("GMCommandMessage: [{0}: {1}, {2}]", command, arg1, arg2);
}

std::string SpectorStateChangedMessage::ToString() const
{
    return fmt::format("SpectorMessage: [{0}]", type);
}

std::string CameraStateChangedMessage::ToString() const
{
    return fmt::format("CameraMessage: [{0}]", type);
}

// Shows the player alone; msgType and bStart do not appear.
std::string ComboNotifyMessage::ToString() const
{
    return fmt::format("ComboNotify [Playerid : {0}]", playerid);
}

std::string SkillResultMessage::ToString() const
{
    return fmt::format("SkillResultMessage [Playerid : {0}]", playerid);
}

std::string StageNotify::ToString() const
{
    return fmt::format("StageNotify type : {0}.", type == Type::ScoreResult ? "ScoreResult" : "NewStage");
}

std::string PlayerFocusChangeNotify::ToString() const
{
    return fmt::format("PlayerFocusChangeNotify  PlayerID: {0}.", playerid);
}

std::string PveAssistMessage::ToString() const
{
    return fmt::format("PlayerCollisionStayNotify  PlayerID: {0}, AssistType: {1}.", playerId, assistType);
}

std::string Cross3ptLineMessage::ToString() const
{
    return fmt::format("Cross3ptLineMessage  who: {0}, type: {1}.", who, type);
}

std::string ChangeControlMessage::ToString() const
{
    return fmt::format("Cross3ptLineMessage  team: {0}, ctrl: {1}.", team, next);
}

// The placeholders follow the argument order here, which differs from the order of the fields in
// the class.
std::string PlayerStatisticStateNotify::ToString() const
{
    return fmt::format("PlayerStatisticStartFrameNotify  playerId: {0}, param: {1}, statisticType:{2}, clearState:{3}",
                       playerId, param, statisticType, clearState);
}

std::string PlayerStatisticResetState::ToString() const
{
    return fmt::format("PlayerStatisticResetState  playerId: {0}, statisticType: {1}, clearState: {2}", playerId,
                       statisticType, clearState);
}

std::string TeamStatisticStateNotify::ToString() const
{
    return fmt::format("TeamStatisticStateNotify  teamId: {0}, statisticType: {1}, reset:{2}", teamId, statisticType,
                       BoolText(reset));
}

// A freshly cleared message reads "MatchEnterNotify  type: Init, param =-1".
std::string MatchEnterNotify::ToString() const
{
    return fmt::format("MatchEnterNotify  type: {0}, param ={1}", type == Type::Init ? "Init" : "CloseUp", param);
}

// Prints how many entries the two lists hold, not the entries, which keeps the text short.
std::string MatchEnterPanelMessage::ToString() const
{
    return fmt::format("MatchEnterPanelMessage visible={0}, position.count: {1}, offset.count:{2}", BoolText(visible),
                       position.size(), offset.size());
}

std::string FormulaNotifyMessage::ToString() const
{
    return fmt::format("FormulaNotifyMessage type={0}", formulaType);
}

} // namespace client
