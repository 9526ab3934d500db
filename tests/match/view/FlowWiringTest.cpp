// The standard game on a running scene: it draws the match and sends the sampled input to its frame manager.
#include <memory>

#include "match/flow/StandardGame.hpp"
#include "match/input/JoystickModule.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "match/view/VisualSystem.hpp"
#include "net/proto/FrameMessages.hpp"
#include "tests/match/flow/MatchFlowFixture.hpp"
#include "tests/match/view/ViewFixture.hpp"

namespace view_tests
{
namespace
{

// A whole game on a scene, with a scripted channel in place of the network. The game holds a
// pointer to `frames`, and `frames` one to `channel`, so TearDown() takes the game down before it
// empties the channel.
class FlowWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        client::FrameBuffer::InstallFrameSource();
        game = std::make_unique<client::StandardGame>(0, &frames);
        game->SetEnvironment(scenario.Environment());
        parameters = scenario.Parameters();
        // A failure here skips the test body, but TearDown() still runs.
        ASSERT_TRUE(game->Initialize(parameters));
        frames.UDPChan = &channel;
        // The input test passes the same 7 to Frames().
        frames.UDPToken = 7;
    }
    void TearDown() override
    {
        // A static value that would otherwise carry over into the next test.
        client::JoystickModule::horizontal = 0.0F;
        // EverySnakeIsDrawnOnTheMatchsMap has already called this once, so a second Shutdown()
        // must do no harm.
        game->Shutdown();
        game.reset();
        // Done last, when the game can no longer send.
        channel.ClearPending();
        channel.ClearSent();
    }

    testing_support::LogCapture log;
    MatchResources resources;
    engine::SceneManager manager;
    testing_support::Scenario scenario = sim_tests::Players(1, 3);
    client::InitGameParameters parameters;
    client::FrameManager frames;
    testing_support::ScriptedChannel channel;
    std::unique_ptr<client::StandardGame> game;
};

TEST_F(FlowWiringTest, EverySnakeIsDrawnOnTheMatchsMap)
{
    client::GameContext& context = *game->Context();
    // Players(1, 3) makes four snakes, with ids 0 to 3.
    for (int id = 0; id < 4; ++id)
    {
        const client::VisualPlayerComponent* view = client::VisualPlayerComponent::Of(*context.GetPlayer(id));
        ASSERT_NE(view, nullptr) << id;
        EXPECT_NE(view->Root(), nullptr);
    }
    EXPECT_NE(manager.Find("Map3"), nullptr);
    game->Shutdown();
    // The map and the first snake's object are looked up by name and must be gone although the
    // scene manager lives on.
    EXPECT_EQ(manager.Find("Map3"), nullptr);
    EXPECT_EQ(manager.Find("P0"), nullptr);
}

TEST_F(FlowWiringTest, TheSampledInputGoesToTheGamesFrameManager)
{
    channel.Feed(flow_tests::Frames(1, 1, 7));
    // This step takes the frame fed above. What it sends is thrown away, so that the count below
    // covers only the step with the stick pushed over.
    game->FixedUpdate(1.0F / 30.0F);
    channel.ClearSent();
    client::JoystickModule::horizontal = 1.0F;
    game->FixedUpdate(1.0F / 30.0F);
    const auto sent = channel.SentOf<kest::proto::FrameDataREQ>();
    ASSERT_EQ(sent.size(), 1u);
    // A cast to a reference throws if the command is of another type, which fails the test without
    // a separate check.
    const auto& cmd = dynamic_cast<const kest::proto::PlayerActionACK&>(*sent[0]->Cmd);
    EXPECT_EQ(cmd.Dir, 54);
}

// A rejoin's chase and the logic mode run the match unheard and unseen; back in play the sounds come again.
TEST_F(FlowWiringTest, NoSoundOrEffectPlaysWhileTheGameChasesFramesOrRunsLogicOnly)
{
    testing_support::RecordingMatchAssets assets;
    client::IMatchPresentation& presentation = game->Context()->Presentation();
    const auto play = [&]
    {
        presentation.PlaySfx("Sfx_Eat");
        presentation.PlayEffect("Effect_ScoreFx", kest::tessel::DVector3::zero, 2);
    };
    game->ChasingFrameMode(true);
    play();
    // Ended before the logic mode begins, so each mode has to silence the calls by itself.
    game->ChasingFrameMode(false);
    game->LogicMode(true);
    play();
    EXPECT_TRUE(assets.Calls.empty());
    game->LogicMode(false);
    // The same calls now arrive, once each: the muted ones were dropped, not kept for later, and
    // the empty list above was not just a recorder that hears nothing.
    play();
    EXPECT_EQ(assets.Calls, (std::vector<std::string>{"PlaySfx Sfx_Eat", "PlayEffect Effect_ScoreFx 2"}));
}

} // namespace
} // namespace view_tests
