#pragma once

#include <map>
#include <string>

#include "platform/engine/AnimationGraph.hpp"

namespace client
{

// A sample animation player: Init builds the graph "示例图" that mixes two built-in clips on two layers, the
// second additive, and plays it. The graph and its mixer belong to the engine; the fields stay empty, so
// PlayAnimation always fails with the missing-key error.
class AnimationController
{
public:
    static constexpr const char* GraphName = "示例图";
    static constexpr const char* FirstClip = "f/base/f_move_dash";
    static constexpr const char* SecondClip = "f/base/f_askball";

    void Init();
    // Plays the graph stored under `animation`; throws mox::KeyNotFound when there is none.
    void PlayAnimation(const std::string& animation);

    engine::Animator* Animator = nullptr;
    std::map<std::string, engine::AnimationGraph*> AnimationClips;
    engine::AvatarMask* avatarMask = nullptr;

private:
    engine::AnimationNode m_LayerMixer;
};

} // namespace client
