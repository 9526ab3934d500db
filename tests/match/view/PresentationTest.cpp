// The scene-backed presentation: the content it loads, the pickup sprites, food, ghost food and props.
#include <memory>
#include <vector>

#include "tests/match/view/ViewFixture.hpp"

#include "match/sim/FoodSystem.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "tests/support/LogCapture.hpp"

namespace view_tests
{
namespace
{

using client::ScenePresentation;
using engine::Vector3;

// A sprite with its pivot in the middle. Its size in the world is pixels divided by `ppu`: 64
// pixels at 100 are 0.64 units.
std::shared_ptr<const engine::Sprite> Sprite(const char* name, float w, float h, float ppu = 100.0F)
{
    return std::make_shared<const engine::Sprite>(name, engine::Vector2{w, h}, engine::Vector2{0.5F, 0.5F}, ppu);
}

TEST(PresentationTest, TheContentLoadedMatchesTheContentFile)
{
    MatchResources resources;
    ScenePresentation presentation;
    const std::optional<client::LoadedContent> loaded = presentation.LoadContent(2);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->FoodTemplates, 4);
    // One more than the ten coin sprites checked below; the two counts are separate.
    EXPECT_EQ(loaded->CoinPickups, 11);
    ASSERT_EQ(presentation.CoinSprites().size(), 10u);
    EXPECT_EQ(presentation.CoinSprites().front()->name(), "Coin-Circle");
    EXPECT_EQ(presentation.CoinSprites().back()->name(), "Coin-Triangle");
}

TEST(PresentationTest, AFoodFamilyThatDiffersFromTheContentFileRefusesTheMatch)
{
    MatchResources resources;
    // A fifth template beside the four that the content file declares. The counts must agree
    // exactly, so one too many is refused just as the message says.
    engine::Resources::AddMemoryEntry("Foods/2/Food9.json", R"({"name": "Extra"})");
    engine::SceneManager manager;
    testing_support::LogCapture logs;
    testing_support::Scenario scenario = sim_tests::Players(1, 1);
    client::MatchEnvironment environment = scenario.Environment();
    environment.Presentation = std::make_shared<ScenePresentation>();
    client::InitGameParameters parameters = scenario.Parameters();
    // The refusal is a null context plus a logged line; no match is left half built.
    EXPECT_EQ(client::GameContext::CreateContext(parameters, environment), nullptr);
    EXPECT_TRUE(logs.Contains("\"Foods/2\" declares 4 food templates but 5 are loaded"));
}

TEST(PresentationTest, APickupSpriteCoversTheWorldSizeOfTheOneItReplaces)
{
    engine::SceneManager manager;
    engine::GameObject& pickup = manager.CreateGameObject("Pickup");
    engine::GameObject& shape = manager.CreateGameObject("Shape", &pickup);
    auto* renderer = shape.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Sprite("Old", 64, 32));
    renderer->SetColor(engine::Color{0.2F, 0.3F, 0.4F, 0.5F});
    // The odd depth of 3 is there to show that only x and y are rescaled.
    shape.transform().SetLocalScale(Vector3{1, 1, 3});

    // The old sprite covers 0.64 by 0.32 units, the new one 0.32 by 0.08, so the scale becomes 2
    // by 4 to fill the same area. The tint is reset to white while the alpha of 0.5 stays.
    ScenePresentation::SetPickupSprite(pickup, Sprite("Half", 32, 8));
    EXPECT_EQ(renderer->spriteName(), "Half");
    EXPECT_EQ(shape.transform().localScale().x, 2.0F);
    EXPECT_EQ(shape.transform().localScale().y, 4.0F);
    EXPECT_EQ(shape.transform().localScale().z, 3.0F);
    EXPECT_EQ(renderer->color().r, 1.0F);
    EXPECT_EQ(renderer->color().a, 0.5F);

    // 64 by 16 pixels at 200 to the unit are again 0.32 by 0.08, so the scale must not change.
    ScenePresentation::SetPickupSprite(pickup, Sprite("Dense", 64, 16, 200));
    EXPECT_EQ(shape.transform().localScale().x, 2.0F) << "the same world size at twice the density";
    // A null sprite leaves the old one in place.
    ScenePresentation::SetPickupSprite(pickup, nullptr);
    EXPECT_EQ(renderer->spriteName(), "Dense");
}

TEST(PresentationTest, APickupWithoutASpriteTakesTheNewOneUnscaled)
{
    engine::SceneManager manager;
    engine::GameObject& pickup = manager.CreateGameObject("Pickup");
    // The renderer sits on the pickup itself here, without a "Shape" child, and has no sprite
    // whose size could be matched, so the scale stays 1.
    auto* renderer = pickup.AddComponent<engine::SpriteRenderer>();
    ScenePresentation::SetPickupSprite(pickup, Sprite("New", 32, 32));
    EXPECT_EQ(renderer->spriteName(), "New");
    EXPECT_EQ(pickup.transform().localScale().x, 1.0F);
}

TEST(PresentationTest, FoodAndPropsStandAtTheirLogicPositions)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    const auto& foods = match.C().Foods().Foods();
    ASSERT_EQ(foods.size(), 200u);
    // Foods are looked up by their own Index, props further down by their place in the list. The
    // distance must be exactly 0, as the drawn position is the logic position converted, with no
    // easing at the start.
    for (const client::Food& food : foods)
    {
        engine::GameObject* object = match.presentation->FoodObject(food.Index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->transform().position().x, food.Position.x.f());
        EXPECT_EQ(engine::Vector3::Distance(object->transform().position(), static_cast<Vector3>(food.Position)), 0.0F);
    }
    const auto* shape = match.presentation->FoodObject(0)->FindChild("Shape")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(shape->spriteName(), "Energy-Silver");
    const auto& props = match.C().Foods().Props();
    ASSERT_EQ(props.size(), 10u);
    for (std::size_t i = 0; i < props.size(); ++i)
    {
        engine::GameObject* object = match.presentation->PropObject(static_cast<std::int32_t>(i));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), props[i].PropType == client::PropType::Magnet ? "Magnet" : "Zoom");
    }
}

TEST(PresentationTest, GhostFoodIsTwiceTheScaleAndGoesAtOnce)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    const client::PresentationHandle handle =
        match.presentation->SpawnGhostFood(kest::tessel::DVector3(3.0F, 4.0F, 0.0F), 1, 2);
    engine::GameObject* ghost = match.presentation->GhostObject(handle);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->transform().localScale().x, 1.4F) << "the template's 0.7, doubled";
    EXPECT_EQ(ghost->FindChild("Shape")->GetComponent<engine::SpriteRenderer>()->spriteName(), "Coin-Diamond");
    // Counted just before the removal. Two objects must go, the ghost and its "Shape" child, and
    // within the call rather than at the end of a frame.
    const std::size_t objects = match.manager.ObjectCount();
    match.presentation->DestroyGhostFood(handle);
    EXPECT_EQ(match.manager.ObjectCount(), objects - 2);
    // Handle 0 stands for nothing spawned.
    EXPECT_EQ(match.presentation->SpawnGhostFood(kest::tessel::DVector3::zero, 99, 0), 0u) << "no such template";
}

TEST(PresentationTest, FlyingFoodClosesTwentyDeltaOfTheGap)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    // A copy, so moving it leaves the match's own food alone; the object is found through the
    // copied Index.
    client::Food food = match.C().Foods().Foods()[5];
    engine::GameObject* object = match.presentation->FoodObject(food.Index);
    const Vector3 from = object->transform().position();
    food.Position = kest::tessel::DVector3(from.x + 10.0F, from.y, 0.0F);
    client::Food* flying[] = {&food};
    // 20 * 0.01 = 0.2 of the gap of 10, so the object moves 2 units.
    match.presentation->SyncFlyingFoods(flying, 0.01F);
    EXPECT_FLOAT_EQ(object->transform().position().x, from.x + 2.0F);
    // 20 * 0.1 = 2 would be twice the remaining 8 and carry the object to 18; the share is capped
    // at the whole gap, so it stops on the food.
    match.presentation->SyncFlyingFoods(flying, 0.1F);
    EXPECT_FLOAT_EQ(object->transform().position().x, from.x + 10.0F);
}

TEST(PresentationTest, SoundsAndEffectsAreDroppedWhileTheViewIsOff)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    match.presentation->PlaySfx("Sfx_Eat");
    match.presentation->PlayEffect("Effect_ScoreFx", kest::tessel::DVector3::zero, 2);
    // The presentation follows this switch from one call to the next, so the third call leaves no
    // trace in the list.
    match.viewOn = false;
    match.presentation->PlaySfx("Sfx_Eat");
    EXPECT_EQ(match.assets.Calls, (std::vector<std::string>{"PlaySfx Sfx_Eat", "PlayEffect Effect_ScoreFx 2"}));
}

TEST(PresentationTest, TheMatchsObjectsGoAtShutdown)
{
    ViewedMatch match(sim_tests::Players(1, 1));
    const std::size_t before = match.manager.ObjectCount();
    match.C().Dispose();
    EXPECT_EQ(match.presentation->FoodObject(0), nullptr);
    EXPECT_EQ(match.presentation->PropObject(0), nullptr);
    EXPECT_EQ(match.visual->view.Map(), nullptr);
    // Each of the 200 foods is an object with a "Shape" child, 400 in all. The strict comparison
    // asks for more than those to go, since props and map leave too.
    EXPECT_LT(match.manager.ObjectCount() + 200 * 2, before);
}

} // namespace
} // namespace view_tests
