#pragma once

#include <cstdint>
#include <string>

#include "framework/core/TypeName.hpp"
#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"
#include "match/sim/StateChain.hpp"

namespace client
{

// The kinds of snake behaviour; None is "no behaviour".
enum class PlayerBehaviourType : std::int32_t
{
    None = -1,
    Idle = 0,
    Move = 1,
    Dead = 2,
};

// A link of a snake's state chain; Next is the pending state.
class PlayerState final : public StateChain<PlayerState>
{
    MOX_TYPE_NAME(PlayerState, "PlayerState")
public:
    PlayerBehaviourType BehaviourType = PlayerBehaviourType::None;
    std::int32_t StartFrame = 0;
    kest::tessel::DVector3 StartPosition = kest::tessel::DVector3::zero;
    kest::tessel::DFloat Yaw = kest::tessel::DFloat::zero;
    kest::tessel::DFloat Roll = kest::tessel::DFloat::zero;
    std::string StateName;
    kest::tessel::DVector3 Velocity = kest::tessel::DVector3::zero;
    std::int32_t FromPlayer = -1;
    PlayerBehaviourType FromAction = PlayerBehaviourType::None;

    // From the pool, with the given type.
    static PlayerState* Create(PlayerBehaviourType type);
    // Everything but Roll and Next.
    void CopyTo(PlayerState& target) const;

    void OnCreate() override;
};

} // namespace client
