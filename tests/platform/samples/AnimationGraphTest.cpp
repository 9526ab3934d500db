/*
 * Checks that an animation graph refuses bad input numbers, layers and nodes by throwing, and that
 * refused calls leave its recorded steps alone.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/engine/AnimationGraph.hpp"

namespace
{

class AnimationGraphTest : public ::testing::Test
{
protected:
    // Graphs come from a static Create and outlive the test body, so they are cleared here.
    void TearDown() override { engine::AnimationGraph::DestroyAll(); }
};

TEST_F(AnimationGraphTest, RefusesInputsLayersAndNodesOutsideTheGraph)
{
    engine::AnimationGraph& graph = engine::AnimationGraph::Create("a");
    engine::AnimationGraph& other = engine::AnimationGraph::Create("b");
    const auto mixer = graph.CreateLayerMixer(2);
    const auto clip = graph.CreateClipNode(engine::AnimationClip{"c"});
    const auto foreign = other.CreateClipNode(engine::AnimationClip{"d"});
    // The mixer has two inputs, 0 and 1, so 2 is the first number past the end.
    EXPECT_THROW(graph.Connect(clip, mixer, 2), std::invalid_argument);
    EXPECT_THROW(graph.Connect(clip, mixer, -1), std::invalid_argument);
    EXPECT_THROW(graph.SetInputWeight(mixer, 5, 1.0F), std::invalid_argument);
    EXPECT_THROW(graph.SetLayerAdditive(mixer, 2, true), std::invalid_argument);
    EXPECT_THROW(graph.Connect(foreign, mixer, 0), std::invalid_argument);
    EXPECT_THROW(graph.SetOutputSource(0, engine::AnimationNode{}), std::invalid_argument);
    EXPECT_THROW(graph.CreateLayerMixer(-1), std::invalid_argument);
    EXPECT_EQ(graph.steps().size(), 2U) << "a refused call records nothing";
    graph.SetOutputSource(1, mixer);
    // Output 0 was never given a source and reads -1; output 1 holds 0, the mixer, the first node
    // made.
    EXPECT_EQ(graph.outputs(), (std::vector<int>{-1, 0}));
}

} // namespace
