/*
 * Checks the snake that previews a skin in the lobby: it grows a tail over several frames, wears
 * the player's or the previewed skin, and lets its segments trail the head. The fixture prepares
 * what the preview reads, namely registered components, loaded skins and a login session with a
 * current skin. Each test then instantiates the template and steps frames, as the tail exists only
 * after frames have run. Segments form a chain in which each one follows the part in front of it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "framework/ui/ControllerSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/skins/DemoBodypart.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "tests/lobby/systems/SystemsFixture.hpp"

namespace
{

using client::DemoSnake;
using mox::core::MoxWorld;

class DemoSnakeTest : public systems_tests::SystemsFixture
{
protected:
    // Runs after the base constructor, which clears the component factories and fills the SkinShop
    // rows. Registering the components or loading the skins any earlier would be undone or find no
    // rows.
    DemoSnakeTest()
    {
        DemoSnake::RegisterComponents();
        MoxWorld::GetSystem<client::SkinSystem>().LoadAllSkins();
        auto& controllers = MoxWorld::GetSystem<mox::ui::ControllerSystem>();
        // The cast to a reference throws if the controller is of another type, so a wrong
        // registration ends the test here.
        auto& session = dynamic_cast<client::LoginController&>(
            controllers.AddController(mox::ui::ControllerTypeKey::Of<client::LoginController>()));
        // TeamInfo is given a value before the skin id is written through it. Skin 4 differs from
        // the first row's, so a fallback to skin 1 would show up as Head_1.
        session.TeamInfo = kest::proto::TeamInfo{};
        session.TeamInfo->CurrentSkinId = 4;
    }

    // The preview at the lobby's place for it, (3, 3, 0).
    DemoSnake& Preview()
    {
        engine::GameObject* made =
            scenes.Instantiate(DemoSnake::TemplatePath, nullptr, engine::Vector3{3.0F, 3.0F, 0.0F});
        EXPECT_NE(made, nullptr);
        return *made->GetComponent<DemoSnake>();
    }
    static std::string HeadSprite(const DemoSnake& snake) { return snake.headShape->spriteName(); }
    static std::string BodySprite(engine::GameObject& segment)
    {
        return segment.GetComponent<client::DemoBodypart>()->bodyShape->spriteName();
    }
};

// Follows the growth of the tail frame by frame, then checks the place, turn, skin and links of
// all ten segments.
TEST_F(DemoSnakeTest, TenSegmentsOnePerFrameBehindThePreviewInThePlayersSkin)
{
    DemoSnake& snake = Preview();
    std::vector<std::size_t> counts;
    // The tenth segment arrives in frame 9; frames 10 and 11 are there to show that the growth
    // stops.
    for (int i = 0; i < 11; ++i)
    {
        Frames(1);
        counts.push_back(snake.bodyParts.size());
    }
    // The first at the start and the second at the end of the first frame, then one at the end of each frame.
    EXPECT_EQ(counts, (std::vector<std::size_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    EXPECT_EQ(HeadSprite(snake), "Head_4") << "the player's current skin";
    ASSERT_EQ(snake.totalBodyParts, 10);
    const engine::Transform& preview = snake.gameObject().transform();
    for (std::size_t i = 0; i < 10; ++i)
    {
        engine::GameObject& segment = *snake.bodyParts[i].Get();
        SCOPED_TRACE(i);
        EXPECT_EQ(segment.name(), "Body-" + std::to_string(i));
        EXPECT_EQ(segment.parent(), snake.bodyPartsHolder.Get());
        const engine::Vector3 at = segment.transform().position();
        // The tail runs to the left at 0.75 per segment: with the preview at x = 3, segment 0
        // stands at 2.25 and segment 9 at -4.5. The small step in local z, 0.0001 for the first
        // and 0.001 for the last, gives each segment a depth of its own.
        EXPECT_NEAR(at.x - preview.position().x, -0.75F * static_cast<float>(i + 1), 1e-5F);
        EXPECT_EQ(at.y, 3.0F);
        EXPECT_NEAR(segment.transform().localPosition().z, 0.0001F * static_cast<float>(i + 1), 1e-7F);
        // Turned 90 degrees about x: up becomes forward, right stays.
        const engine::Quaternion turn = segment.transform().localRotation();
        const engine::Vector3 up = turn * engine::Vector3::up;
        const engine::Vector3 right = turn * engine::Vector3::right;
        EXPECT_NEAR(up.z, 1.0F, 1e-5F);
        EXPECT_NEAR(right.x, 1.0F, 1e-5F);
        // The sprite child, authored at -90 degrees about x, faces the camera.
        const engine::Vector3 facing = segment.FindChild("Shape")->transform().rotation() * engine::Vector3::forward;
        EXPECT_NEAR(facing.z, 1.0F, 1e-5F);
        EXPECT_EQ(BodySprite(segment), "Body_4");
        auto* part = segment.GetComponent<client::DemoBodypart>();
        EXPECT_EQ(part->partIndex, static_cast<std::int32_t>(i));
        EXPECT_EQ(part->owner.Get(), &snake.gameObject());
        // Segment 0 follows the head and segment i follows segment i - 1, so movement reaches the
        // end of the tail link by link.
        EXPECT_EQ(part->target.Get(), i == 0 ? snake.headPart.Get() : snake.bodyParts[i - 1].Get());
    }
    EXPECT_FALSE(snake.bodyPart->activeSelf()) << "the segment template stays hidden";
    EXPECT_TRUE(log.Entries().empty());
}

// Previews a skin once before any frame has run and once while the tail is growing. The head
// changes at once in both cases.
TEST_F(DemoSnakeTest, AnEarlyPreviewChangesTheHeadAndLaterSegmentsFollowIt)
{
    DemoSnake& snake = Preview();
    snake.PreviewSkin(7);
    EXPECT_EQ(HeadSprite(snake), "Head_7");
    EXPECT_TRUE(snake.bodyParts.empty());
    Frames(3);
    // Four segments stand after three frames, by the counts in the test above. They too must show
    // Body_9 at the end, like the six that are made afterwards.
    snake.PreviewSkin(9);
    EXPECT_EQ(HeadSprite(snake), "Head_9");
    Frames(10);
    ASSERT_EQ(snake.bodyParts.size(), 10U);
    for (const auto& segment : snake.bodyParts)
    {
        EXPECT_EQ(BodySprite(*segment.Get()), "Body_9") << segment->name();
    }
}

TEST_F(DemoSnakeTest, SegmentsEaseToTheHeightInFrontAndNeverPassIt)
{
    DemoSnake& snake = Preview();
    // Twelve frames complete the tail, so that no segment is still being added while heights are
    // compared.
    Frames(12);
    engine::Transform& head = snake.headPart->transform();
    // Lifts the head alone, from y = 3 to 5. The segments have to get there by their own easing.
    head.SetPosition(head.position() + engine::Vector3{0.0F, 2.0F, 0.0F});
    engine::GameObject& first = *snake.bodyParts[0].Get();
    const engine::Vector3 start = first.transform().position();
    float last = start.y;
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        const engine::Vector3 at = first.transform().position();
        // The height may only rise and must stop at 5, so an overshoot that swings back fails
        // here. x and z are compared exactly because the easing must not touch them.
        EXPECT_GE(at.y, last);
        EXPECT_LE(at.y, 5.0F) << "never past the head";
        EXPECT_EQ(at.x, start.x);
        EXPECT_EQ(at.z, start.z);
        last = at.y;
    }
    EXPECT_NEAR(last, 5.0F, 1e-4F);
    // The tolerance is wider than for the first segment, since the lag of each link adds to that
    // of the links before it.
    EXPECT_NEAR(snake.bodyParts[9]->transform().position().y, 5.0F, 0.05F) << "the last follows the chain";
}

} // namespace
