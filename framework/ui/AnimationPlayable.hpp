#pragma once

#include "platform/engine/AnimationGraph.hpp"

namespace client
{

// A sample behaviour of an animation graph node; its fields are never set and its creation does nothing.
class AnimationPlayable : public engine::PlayableBehaviour
{
public:
    void OnPlayableCreate() override {}

    engine::AnimationGraph* Graph = nullptr;
    engine::AnimationNode mixer;
};

} // namespace client
