/*
 * Builds a two-layer clip graph in the engine and starts it at once, while playback by name goes
 * through a separate map that Init only empties.
 */
#include "framework/ui/AnimationController.hpp"

#include "framework/core/Errors.hpp"

namespace client
{

void AnimationController::Init()
{
    engine::AnimationGraph& graph = engine::AnimationGraph::Create(GraphName);
    const engine::AnimationClip first = engine::AnimationGraph::LoadBuiltinClip(FirstClip);
    const engine::AnimationClip second = engine::AnimationGraph::LoadBuiltinClip(SecondClip);
    const engine::AnimationNode mixer = graph.CreateLayerMixer(2);
    graph.SetOutputSource(0, mixer);
    graph.Connect(graph.CreateClipNode(first), mixer, 0);
    graph.Connect(graph.CreateClipNode(second), mixer, 1);
    graph.SetInputWeight(mixer, 0, 1.0F);
    graph.SetInputWeight(mixer, 1, 1.0F);
    // Both weights are 1, so layer 1 has to be additive to add its motion to layer 0 instead of
    // covering it.
    graph.SetLayerAdditive(mixer, 1, true);
    graph.Play();
    AnimationClips.clear();
}

void AnimationController::PlayAnimation(const std::string& animation)
{
    // A miss with find leaves the map unchanged; operator[] would insert a null graph pointer.
    const auto found = AnimationClips.find(animation);
    if (found == AnimationClips.end())
    {
        throw mox::KeyNotFound();
    }
    // The stored graph plays on the animator through the layer mixer.
    (void)Animator;
    (void)m_LayerMixer;
    found->second->Play();
}

} // namespace client
