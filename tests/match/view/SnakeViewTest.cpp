// The snake view on a scene: its object tree, growth, disposal, the follow, the frame's messages and logic mode.
#include <cmath>
#include <vector>

#include "tests/match/view/ViewFixture.hpp"

#include "match/sim/SimHash.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/uikit/Layers.hpp"
#include "tests/support/LogCapture.hpp"

namespace view_tests
{
namespace
{

using client::VisualPlayerComponent;
using engine::GameObject;

float Gap(engine::Vector3 a, engine::Vector3 b)
{
    return engine::Vector3::Distance(a, b);
}

// Both sides of a position check go through the engine's vector type: the simulation's position is
// cast here before Gap measures the distance.
engine::Vector3 Logic(const kest::tessel::DVector3& v)
{
    return static_cast<engine::Vector3>(v);
}

// The error lines but the simulation's own report of the lobby coins (a bare number).
std::vector<std::string> ViewErrors(const testing_support::LogCapture& logs)
{
    std::vector<std::string> errors;
    for (const std::string& line : logs.Errors())
    {
        // A line of digits alone, such as "120", gives npos and is dropped, and so is an empty
        // line; a single other character, as in "-5", keeps the line.
        if (line.find_first_not_of("0123456789") != std::string::npos)
        {
            errors.push_back(line);
        }
    }
    return errors;
}

// Needs a part that has a "Shape" child with a sprite renderer; neither lookup is checked for
// null.
int SortingOf(const GameObject& part)
{
    return part.FindChild("Shape")->GetComponent<engine::SpriteRenderer>()->sortingOrder();
}

TEST(SnakeViewTest, TheTreeNamesItsPartsAndChainsThemFromTheHead)
{
    ViewedMatch match(sim_tests::Players(1, 2));
    VisualPlayerComponent& view = *match.View(0);
    // An assertion and not an expectation, since the lines below dereference the root.
    ASSERT_NE(view.Root(), nullptr);
    EXPECT_EQ(view.Root()->name(), "P0");
    EXPECT_EQ(view.BodyHolder()->name(), "Body_0");
    EXPECT_EQ(view.HeadShape()->spriteName(), "Head0");
    const auto& bodies = view.Bodies();
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(match.Snake(0).BodyLength));
    // Three parts are the least that cover part 0 following the head and more than one part
    // following another part.
    ASSERT_GE(bodies.size(), 3u);
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        GameObject* part = bodies[i].Transform.Get();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->name(), "Body-" + std::to_string(i));
        EXPECT_EQ(part->parent(), view.BodyHolder());
        // The orders run 0, -1, -2 from the head backwards, so no two parts share one.
        EXPECT_EQ(SortingOf(*part), -static_cast<int>(i));
        EXPECT_EQ(part->FindChild("Shape")->GetComponent<engine::SpriteRenderer>()->spriteName(), "Body0");
        // The chain in numbers: part 0 targets the head, part 1 targets part 0, part 2 targets
        // part 1.
        EXPECT_EQ(bodies[i].Target.Get(), i == 0 ? view.Head() : bodies[i - 1].Transform.Get());
        // No frame has run yet, so this checks where creation places the parts, not where the
        // follow moves them.
        EXPECT_LT(Gap(part->transform().position(), Logic(match.Snake(0).Bodies[i].Position)), 1e-6F);
    }
    EXPECT_FALSE(view.HeadGlow()->activeSelf());
    EXPECT_FALSE(view.Magnet()->activeSelf());
    EXPECT_EQ(view.Magnet()->parent(), view.Root());
    EXPECT_NE(match.visual->view.Map(), nullptr);
    EXPECT_EQ(match.visual->view.Map()->name(), "Map3");
}

TEST(SnakeViewTest, ABotsMinimapIconIsRedAndEveryIconIsOnTheMinimapLayer)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    for (int id : {0, 1})
    {
        GameObject* icon = match.View(id)->Root()->FindChild("MinimapIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(uikit::Layers::LayerToName(uikit::Layers::GetLayer(*icon)), "Minimap");
        const engine::Color color = icon->GetComponent<engine::SpriteRenderer>()->color();
        // Red is 1 on both icons, so green alone tells them apart: 1 for player 0, 0 for the bot,
        // which has id 1.
        EXPECT_EQ(color.g, id == 1 ? 0.0F : 1.0F) << "player " << id;
        EXPECT_EQ(color.r, 1.0F);
    }
}

TEST(SnakeViewTest, GrowthWithTheViewOffAddsThePartAtItsLogicPosition)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    // With the view steps disabled and no frame run afterwards, the new parts have to be in place
    // by the time Grow returns.
    match.SetViewOn(false);
    client::PlayerComponent& snake = match.Snake(0);
    snake.Grow();
    snake.Grow();
    const auto& bodies = match.View(0)->Bodies();
    ASSERT_EQ(bodies.size(), static_cast<std::size_t>(snake.BodyLength));
    const std::size_t last = bodies.size() - 1;
    EXPECT_EQ(bodies[last].Transform->name(), "Body-" + std::to_string(last));
    // Nothing has moved the part since it was added, so it must have been created on its logic
    // position rather than eased towards it.
    EXPECT_LT(Gap(bodies[last].Transform->transform().position(), Logic(snake.Bodies[last].Position)), 1e-6F);
    EXPECT_EQ(bodies[last].Target.Get(), bodies[last - 1].Transform.Get());
}

TEST(SnakeViewTest, UpdateSizeScalesTheHeadAndEveryPartAlike)
{
    ViewedMatch match(sim_tests::Players(1, 0));
    VisualPlayerComponent& view = *match.View(0);
    view.UpdateSize(50);
    EXPECT_FLOAT_EQ(view.Root()->transform().localScale().x, 1.5F);
    for (const client::VisualBody& body : view.Bodies())
    {
        EXPECT_FLOAT_EQ(body.Transform->transform().localScale().y, 1.5F);
    }
}

TEST(SnakeViewTest, DisposeTwiceDestroysEachObjectOnceAndLogsNothingTheSecondTime)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    VisualPlayerComponent& view = *match.View(1);
    const std::size_t objects = match.manager.ObjectCount();
    // This is a lower bound: children such as a part's "Shape" are left out, which is why the
    // count below is compared with at most and not with equality.
    const std::size_t own = view.Bodies().size() + 1 + 1; // the parts, the holder, the head root
    // The capture covers both Dispose calls, so the first one has to be silent too.
    testing_support::LogCapture logs;
    view.Dispose();
    EXPECT_LE(match.manager.ObjectCount(), objects - own);
    EXPECT_EQ(view.Root(), nullptr);
    EXPECT_TRUE(view.disposed);
    view.Dispose();
    EXPECT_TRUE(ViewErrors(logs).empty());
}

TEST(SnakeViewTest, APartDestroyedByOthersIsReportedAndTheRestStillGoes)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    VisualPlayerComponent& view = *match.View(1);
    // Part 1 is destroyed behind the view's back while its entry stays in Bodies, so Dispose comes
    // upon a dead object in the middle of its walk.
    match.manager.DestroyImmediate(view.Bodies()[1].Transform.Get());
    testing_support::LogCapture logs;
    view.Dispose();
    EXPECT_EQ(ViewErrors(logs),
              std::vector<std::string>{"VisualPlayerComponent: a body part has already been destroyed"});
    // A null holder shows that Dispose went on after reporting the part instead of stopping there.
    EXPECT_EQ(view.BodyHolder(), nullptr);
}

TEST(SnakeViewTest, ADeathRemovesTheViewAndTheFollowPassesItOver)
{
    ViewedMatch match(sim_tests::Players(1, 2));
    client::PlayerComponent& bot = match.Snake(2);
    bot.Dead = true;
    bot.Die();
    // The view goes when the frame's messages are read, so the checks wait for a whole frame after
    // Die.
    match.Frame();
    // View still finds the component after its disposal; only its scene objects are gone, which is
    // why the flag can be read here.
    EXPECT_TRUE(match.View(2)->disposed);
    EXPECT_EQ(match.View(2)->Root(), nullptr);
    // More frames run the follow while snake 2 has no objects left; it must skip that snake and
    // leave the others' views standing.
    match.Frames(3);
    EXPECT_FALSE(match.View(1)->disposed);
}

TEST(SnakeViewTest, TheHeadClosesTenDeltaOfTheGapAndTheFollowConverges)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    client::PlayerComponent& snake = match.Snake(0);
    VisualPlayerComponent& view = *match.View(0);
    engine::Transform& head = view.Root()->transform();
    // The head starts (8, -4, 0) away from its logic position. Follow closes 10 * 0.05 = 0.5 of
    // that, which leaves the (4, -2, 0) expected below.
    head.SetPosition(Logic(snake.Position) + engine::Vector3{8, -4, 0});
    // All the parts are put on one distant point, so only the follow can bring them back to their
    // separate places.
    for (const client::VisualBody& body : view.Bodies())
    {
        body.Transform->transform().SetPosition(engine::Vector3{20, 20, 0});
    }
    view.Follow(0.05F, snake);
    EXPECT_LT(Gap(head.position(), Logic(snake.Position) + engine::Vector3{4, -2, 0}), 1e-5F) << "half the gap";
    // Here 10 * 0.5 = 5, which is limited to 1. Without the limit the head would overshoot from
    // (4, -2, 0) to (-16, 8, 0).
    view.Follow(0.5F, snake);
    EXPECT_LT(Gap(head.position(), Logic(snake.Position)), 1e-6F) << "clamped to the whole gap";
    // Follow is called directly and the simulation is not stepped, so the targets stand still for
    // these four seconds. At 1/60 s the head closes a sixth of its gap per call.
    for (int frame = 0; frame < 240; ++frame)
    {
        view.Follow(1.0F / 60.0F, snake);
    }
    for (std::size_t i = 0; i < view.Bodies().size(); ++i)
    {
        // The tolerance is wider than for the head, since the parts approach their places step by
        // step and are not set on them.
        EXPECT_LT(Gap(view.Bodies()[i].Transform->transform().position(), Logic(snake.Bodies[i].Position)), 1e-3F)
            << "part " << i;
    }
}

TEST(SnakeViewTest, AnotherSnakesBoostShowsItsGlowAndPlaysNoSound)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    for (bool on : {true, false})
    {
        // Each pass queues a message of its own; one that has been queued is not used again.
        client::SnakeBoostMessage* boost = client::SnakeBoostMessage::New();
        boost->PlayerComponent = &match.Snake(1);
        boost->Boost = on;
        match.Queue(boost);
        match.Frame();
        EXPECT_EQ(match.View(1)->HeadGlow()->activeSelf(), on);
    }
    EXPECT_TRUE(match.assets.With("PlaySfx Sfx_Boost").empty());
    EXPECT_TRUE(match.assets.With("StopSfx").empty());

    client::SnakeBoostMessage* own = client::SnakeBoostMessage::New();
    own->PlayerComponent = &match.Snake(0);
    own->Boost = true;
    match.Queue(own);
    match.Frame();
    // The same recorder does see the sound for player 0, so the empty results above mean silence
    // and not a query that matches nothing. The query is only the beginning of the recorded line,
    // which also holds "loop".
    EXPECT_EQ(match.assets.With("PlaySfx Sfx_Boost"), std::vector<std::string>{"PlaySfx Sfx_Boost loop"});
}

TEST(SnakeViewTest, ADeathAndABoostOffInLogicModeAreShownWhenItEnds)
{
    ViewedMatch match(sim_tests::Players(1, 2));
    client::SnakeBoostMessage* boost = client::SnakeBoostMessage::New();
    boost->PlayerComponent = &match.Snake(0);
    boost->Boost = true;
    // The message alone is enough to light the glow. The snake's own field is set as well so that
    // state and message agree, because the state is what counts when the view comes back.
    match.Snake(0).Boost = true;
    match.Queue(boost);
    match.Frame();
    ASSERT_TRUE(match.View(0)->HeadGlow()->activeSelf());

    match.SetViewOn(false);
    client::SnakeBoostMessage* off = client::SnakeBoostMessage::New();
    off->PlayerComponent = &match.Snake(0);
    match.Snake(0).Boost = false;
    match.Queue(off);
    match.Snake(2).Dead = true;
    match.Snake(2).Die();
    match.Frames(3);
    EXPECT_FALSE(match.View(2)->disposed) << "nothing is read in logic mode";

    // Turning the view on queues a redraw message, so the missed death and the cleared boost show
    // only after the next frame.
    match.SetViewOn(true);
    match.Frame();
    EXPECT_TRUE(match.View(2)->disposed);
    EXPECT_FALSE(match.View(0)->HeadGlow()->activeSelf());
    // The whole list is compared: the sound is stopped exactly once, although the boost ended
    // while the view was off.
    EXPECT_EQ(match.assets.With("StopSfx"), std::vector<std::string>{"StopSfx Sfx_Boost"});
}

TEST(SnakeViewTest, ARefusedHeadTemplateLeavesASnakeWithoutAHead)
{
    // The entry must be there before the match is built, because the heads are made in its
    // constructor. The fixture clears memory entries when it is destroyed, so the broken template
    // does not reach the next test.
    engine::Resources::AddMemoryEntry("Prefabs/PlayerHead.json", "{ not json");
    testing_support::LogCapture logs;
    ViewedMatch match(sim_tests::Players(1, 1));
    VisualPlayerComponent& view = *match.View(0);
    EXPECT_EQ(view.Root(), nullptr);
    EXPECT_EQ(view.Bodies().size(), static_cast<std::size_t>(match.Snake(0).BodyLength));
    EXPECT_EQ(ViewErrors(logs), (std::vector<std::string>(2, "Prefabs/PlayerHead: not valid JSON")))
        << "one line a snake";
    // Boost, magnet, growth and the follow each have to cope with a head that is absent, while the
    // body parts exist as usual.
    view.ShowBoost(true);
    view.ShowMagnet(true);
    match.Snake(0).Grow();
    match.Frames(5);
    // The template errors were checked above; clearing them leaves only what Dispose logs.
    logs.Clear();
    view.Dispose();
    EXPECT_TRUE(ViewErrors(logs).empty());
}

TEST(SnakeViewTest, AHeadTemplateWithoutTheGlowNamesTheChildOnce)
{
    engine::Resources::AddMemoryEntry(
        "Prefabs/PlayerHead.json",
        R"({"name": "PlayerHead", "children": [{"name": "Head", "children": [{"name": "Shape", "sprite": {}}]},
            {"name": "MinimapIcon"}]})");
    testing_support::LogCapture logs;
    ViewedMatch match(sim_tests::Players(1, 0));
    EXPECT_EQ(ViewErrors(logs), std::vector<std::string>{"VisualPlayerComponent: \"Prefabs/PlayerHead/Head/Shape\" has "
                                                         "no child \"HeadGlow\"; the snake is drawn without it"});
    // The looped sound still starts for player 0, so it does not depend on the glow object being
    // there.
    match.View(0)->ShowBoost(true);
    EXPECT_EQ(match.View(0)->HeadGlow(), nullptr);
    EXPECT_EQ(match.assets.With("PlaySfx"), std::vector<std::string>{"PlaySfx Sfx_Boost loop"});
}

TEST(SnakeViewTest, ABodyTemplateWithoutItsShapeIsReportedOnce)
{
    engine::Resources::AddMemoryEntry("Prefabs/PlayerBody.json", R"({"name": "PlayerBody"})");
    testing_support::LogCapture logs;
    ViewedMatch match(sim_tests::Players(1, 0));
    // Growth builds further parts from the same template, yet the single line expected below must
    // not be repeated for them.
    match.Snake(0).Grow();
    EXPECT_EQ(ViewErrors(logs), std::vector<std::string>{"VisualPlayerComponent: \"Prefabs/PlayerBody\" has no child "
                                                         "\"Shape\"; the snake is drawn without it"});
    EXPECT_EQ(match.View(0)->Bodies().size(), static_cast<std::size_t>(match.Snake(0).BodyLength));
}

TEST(SnakeViewTest, TheViewNeverFeedsBackIntoTheSimulation)
{
    const testing_support::Scenario scenario =
        testing_support::Scenario::FromSourceFile("tests/match/sim/golden/scripted_match.scenario");
    std::vector<std::uint64_t> withView;
    std::vector<std::uint64_t> without;
    {
        // Each match has its own block, so the first one restores the static resource root before
        // the second one sets it.
        ViewedMatch match(scenario, true);
        for (int frame = 0; frame < 500; ++frame)
        {
            // Every third frame takes 0.2 s and the others 1/60 s. The time goes to the view's
            // late update and not to the simulation step, so the uneven frames must leave the
            // hashes unchanged.
            match.Frame(frame % 3 == 0 ? 0.2F : 1.0F / 60.0F);
            withView.push_back(client::SimHash::Shared(match.C()));
        }
    }
    {
        ViewedMatch match(scenario, false);
        for (int frame = 0; frame < 500; ++frame)
        {
            match.Frame();
            without.push_back(client::SimHash::Shared(match.C()));
        }
    }
    // All 500 hashes are compared in order, so a difference that later evens out still fails.
    EXPECT_EQ(withView, without);
}

} // namespace
} // namespace view_tests
