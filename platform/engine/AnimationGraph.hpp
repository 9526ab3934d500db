#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Animator.hpp"

namespace engine
{

// An animation clip of the engine's built-in resources, by its path.
struct AnimationClip
{
    std::string name;
};

// A body mask for animation layers; headless it holds nothing.
struct AvatarMask
{
};

// The behaviour of a node of an animation graph; the graph calls OnPlayableCreate when it makes the node.
class PlayableBehaviour
{
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnPlayableCreate() {}
};

// A node of an animation graph: its graph and its index there; a default node is no node.
struct AnimationNode
{
    class AnimationGraph* graph = nullptr;
    std::size_t index = 0;

    bool IsValid() const { return graph != nullptr; }
};

// An animation graph, recorded: its nodes, the sources of its outputs, connections, input weights, additive
// layers and whether it plays. The engine owns every graph made (Create); nothing is evaluated headless. Calls
// on a node of another graph, or on an input or layer beyond a mixer's count, throw std::invalid_argument.
// Main thread only.
class AnimationGraph
{
public:
    enum class NodeKind
    {
        LayerMixer,
        Clip,
    };

    struct Node
    {
        NodeKind kind = NodeKind::Clip;
        std::string clip;           // clip nodes
        std::vector<int> inputs;    // the node connected to each input, -1 for none
        std::vector<float> weights; // each input's weight
        std::vector<bool> additive; // mixers: each layer's additive flag
    };

    static AnimationGraph& Create(std::string name);
    // Every graph made since the last DestroyAll, in order.
    static const std::vector<std::unique_ptr<AnimationGraph>>& Graphs();
    static void DestroyAll();
    // Loads a clip of the engine's built-in resources; the paths loaded are recorded in order.
    static AnimationClip LoadBuiltinClip(const std::string& path);
    static const std::vector<std::string>& LoadedClips();

    const std::string& name() const { return m_name; }
    AnimationNode CreateLayerMixer(int inputCount);
    AnimationNode CreateClipNode(const AnimationClip& clip);
    void SetOutputSource(int output, AnimationNode node);
    void Connect(AnimationNode source, AnimationNode target, int input);
    void SetInputWeight(AnimationNode node, int input, float weight);
    void SetLayerAdditive(AnimationNode mixer, int layer, bool additive);
    void Play();

    const std::vector<Node>& nodes() const { return m_nodes; }
    // The node feeding each output, -1 for none.
    const std::vector<int>& outputs() const { return m_outputs; }
    bool playing() const { return m_playing; }
    // The calls made on this graph, in order, as short texts ("mixer 2", "connect 1 -> 0:0", "play").
    const std::vector<std::string>& steps() const { return m_steps; }

private:
    explicit AnimationGraph(std::string name) : m_name(std::move(name)) {}
    Node& At(AnimationNode node);
    static std::size_t Slot(int value, std::size_t count, const char* what);

    std::string m_name;
    std::vector<Node> m_nodes;
    std::vector<int> m_outputs;
    std::vector<std::string> m_steps;
    bool m_playing = false;
};

} // namespace engine
