/*
 * Creates, copies and resets the pooled states of the match and of the players. Create takes an
 * object from the type's pool, and StateChain::Clone calls CopyTo to fill a pooled copy.
 */
#include "match/sim/MatchState.hpp"
#include "match/sim/PlayerState.hpp"

namespace client
{

MatchState* MatchState::Create(client::MatchBehaviourType type)
{
    MatchState* state = ObjectPool<MatchState>::Get();
    // A pooled object may have been used before, so the link and the start frame are reset here
    // before the type is set.
    state->Next = nullptr;
    state->StartFrame = 0;
    state->MatchBehaviourType = type;
    return state;
}

// Next is not copied here; Clone follows the chain itself when asked for a deep copy.
void MatchState::CopyTo(MatchState& target) const
{
    target.MatchBehaviourType = MatchBehaviourType;
    target.StartFrame = StartFrame;
}

PlayerState* PlayerState::Create(PlayerBehaviourType type)
{
    PlayerState* state = ObjectPool<PlayerState>::Get();
    state->BehaviourType = type;
    return state;
}

void PlayerState::CopyTo(PlayerState& target) const
{
    target.BehaviourType = BehaviourType;
    target.StartFrame = StartFrame;
    target.StartPosition = StartPosition;
    target.Yaw = Yaw;
    target.StateName = StateName;
    target.Velocity = Velocity;
    target.FromPlayer = FromPlayer;
    target.FromAction = FromAction;
}

void PlayerState::OnCreate()
{
    BehaviourType = PlayerBehaviourType::None;
    StartFrame = 0;
    Yaw = kest::tessel::DFloat::zero;
    Roll = kest::tessel::DFloat::zero;
    StateName.clear();
    Velocity = kest::tessel::DVector3::zero;
    // Only drops the link. Releasing a pending state is the work of StateChain::OnRelease.
    Next = nullptr;
    FromPlayer = -1;
    FromAction = PlayerBehaviourType::None;
}

} // namespace client
