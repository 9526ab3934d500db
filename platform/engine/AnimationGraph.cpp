/*
 * Keeps a written record of animation graphs in place of running them. The create calls append a
 * node and hand back its index, the wiring calls look that node up again, and a call that succeeds
 * adds one text to the graph's step list. Arguments are checked before anything is stored, so a
 * call that throws std::invalid_argument leaves neither a change nor a step. The graphs and the
 * loaded clip paths live in two process-wide lists that DestroyAll empties together.
 */
#include "platform/engine/AnimationGraph.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace engine
{
namespace
{

// Holding pointers keeps each graph at its address when the vector grows, so the references from
// Create and the graph pointers inside nodes stay good until DestroyAll.
std::vector<std::unique_ptr<AnimationGraph>>& AllGraphs()
{
    static std::vector<std::unique_ptr<AnimationGraph>> graphs;
    return graphs;
}

std::vector<std::string>& AllLoads()
{
    static std::vector<std::string> loads;
    return loads;
}

} // namespace

AnimationGraph& AnimationGraph::Create(std::string name)
{
    AllGraphs().push_back(std::unique_ptr<AnimationGraph>(new AnimationGraph(std::move(name))));
    return *AllGraphs().back();
}

const std::vector<std::unique_ptr<AnimationGraph>>& AnimationGraph::Graphs()
{
    return AllGraphs();
}

void AnimationGraph::DestroyAll()
{
    AllGraphs().clear();
    AllLoads().clear();
}

AnimationClip AnimationGraph::LoadBuiltinClip(const std::string& path)
{
    AllLoads().push_back(path);
    return AnimationClip{path};
}

const std::vector<std::string>& AnimationGraph::LoadedClips()
{
    return AllLoads();
}

// Tests for a negative value before the cast, which would otherwise turn -1 into a huge index.
// With a count of 2, 0 and 1 pass. A clip node has no inputs, so every index on it is refused.
std::size_t AnimationGraph::Slot(int value, std::size_t count, const char* what)
{
    if (value < 0 || static_cast<std::size_t>(value) >= count)
    {
        throw std::invalid_argument(fmt::format("AnimationGraph: {} {} out of range", what, value));
    }
    return static_cast<std::size_t>(value);
}

// The reference points into m_nodes and is good only until the next node is added.
AnimationGraph::Node& AnimationGraph::At(AnimationNode node)
{
    if (node.graph != this || node.index >= m_nodes.size())
    {
        throw std::invalid_argument("AnimationGraph: node of another graph");
    }
    return m_nodes[node.index];
}

AnimationNode AnimationGraph::CreateLayerMixer(int inputCount)
{
    if (inputCount < 0)
    {
        throw std::invalid_argument("AnimationGraph: negative input count");
    }
    Node node;
    node.kind = NodeKind::LayerMixer;
    const auto count = static_cast<std::size_t>(inputCount);
    node.inputs.assign(count, -1);
    node.weights.assign(count, 0.0F);
    node.additive.assign(count, false);
    m_nodes.push_back(std::move(node));
    m_steps.push_back(fmt::format("mixer {}", inputCount));
    // Nodes are only ever appended, so this index keeps naming the same node.
    return AnimationNode{this, m_nodes.size() - 1};
}

AnimationNode AnimationGraph::CreateClipNode(const AnimationClip& clip)
{
    Node node;
    node.clip = clip.name;
    m_nodes.push_back(std::move(node));
    m_steps.push_back("clip " + clip.name);
    return AnimationNode{this, m_nodes.size() - 1};
}

void AnimationGraph::SetOutputSource(int output, AnimationNode node)
{
    At(node);
    if (output < 0)
    {
        throw std::invalid_argument("AnimationGraph: negative output");
    }
    const auto slot = static_cast<std::size_t>(output);
    if (m_outputs.size() <= slot)
    {
        // Outputs skipped over read as unconnected: setting output 2 first gives -1, -1, node.
        m_outputs.resize(slot + 1, -1);
    }
    m_outputs[slot] = static_cast<int>(node.index);
    m_steps.push_back(fmt::format("output {} <- {}", output, node.index));
}

void AnimationGraph::Connect(AnimationNode source, AnimationNode target, int input)
{
    At(source);
    Node& to = At(target);
    to.inputs[Slot(input, to.inputs.size(), "input")] = static_cast<int>(source.index);
    m_steps.push_back(fmt::format("connect {} -> {}:{}", source.index, target.index, input));
}

void AnimationGraph::SetInputWeight(AnimationNode node, int input, float weight)
{
    Node& to = At(node);
    to.weights[Slot(input, to.weights.size(), "input")] = weight;
    m_steps.push_back(fmt::format("weight {}:{} = {}", node.index, input, weight));
}

void AnimationGraph::SetLayerAdditive(AnimationNode mixer, int layer, bool additive)
{
    Node& to = At(mixer);
    to.additive[Slot(layer, to.additive.size(), "layer")] = additive;
    m_steps.push_back(fmt::format("additive {}:{} = {}", mixer.index, layer, additive));
}

void AnimationGraph::Play()
{
    m_playing = true;
    m_steps.push_back("play");
}

} // namespace engine
