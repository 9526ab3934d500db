/*
 * Checks how snakes grow, boost, die, steer and are replaced. The fixture marks the game as
 * started and switches off the automatic food and first bots, so what a test places itself decides
 * the outcome. Some tests call OnContactBegin directly to get an exact order of contacts; others
 * move objects and let physics steps or frames find them. Sounds go to the headless output, where
 * they can be counted.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.hpp"
#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/physics2d/Physics2D.hpp"

namespace
{

using coilrun::GameController;
using coilrun::GameScene;

class SnakeTest : public arena_test::ArenaFixture
{
protected:
    SnakeTest()
    {
        GameController::isGameStarted = true;
        coilrun::FoodSpawner::maximumFoods = 0;
        GameController::initialSnakeCount = 0;
        scenes.CreateGameObject("SfxPlayer").AddComponent<coilrun::SfxPlayer>()->output = &GameScene::HeadlessSfx();
    }

    // A new snake has its own starting length, so parts are first removed down to the wanted
    // number and then any shortage is added. After the loop the difference is zero or more, so
    // AddBodypartCo is never asked for a negative number.
    coilrun::PlayerController& Player(int parts)
    {
        engine::GameObject& head = GameScene::MakeHead(scenes, true, "PlayerHead", {0, 0, 0});
        auto* player = head.GetComponent<coilrun::PlayerController>();
        player->CreateSnake(head, false);
        while (player->GetBodypartsCount() > parts)
        {
            player->RemoveBodypart();
        }
        player->AddBodypartCo(parts - player->GetBodypartsCount());
        return *player;
    }

    // The default place is far from the player at the origin, so the item is not touched by
    // accident while a test passes its collider in by hand.
    physics2d::Collider2D& Item(const char* tag, engine::Vector3 at = {20, 20, 0})
    {
        engine::GameObject& food = GameScene::MakeFood(scenes, nullptr, at);
        food.SetTag(tag);
        return *food.GetComponent<physics2d::Collider2D>();
    }

    static physics2d::Collider2D& Own(coilrun::Snake& snake) { return *snake.GetComponent<physics2d::Collider2D>(); }
};

TEST_F(SnakeTest, ThreePartsNeverBoostFourBoostUntilTheHundredthFrame)
{
    GameController::speedBoostButtonIsPressed = true;
    coilrun::PlayerController& three = Player(3);
    Frames(5);
    EXPECT_EQ(three.moveSpeedBoost, 1.0F);
    EXPECT_EQ(three.GetBodypartsCount(), 3);
    // The first snake must be gone before the second is made, as the button is still pressed and
    // both would answer to it.
    scenes.Destroy(&three.gameObject());
    Frame();
    coilrun::PlayerController& four = Player(4);
    // Boosting costs one part per 100 frames. At frame 99 all four are still there; frame 100
    // takes one, and the frame after that drops the speed to 1, as three parts are too few.
    Frames(99);
    EXPECT_EQ(four.moveSpeedBoost, 2.0F);
    EXPECT_EQ(four.GetBodypartsCount(), 4);
    Frame();
    EXPECT_EQ(four.GetBodypartsCount(), 3);
    Frame();
    EXPECT_EQ(four.moveSpeedBoost, 1.0F);
    EXPECT_EQ(GameScene::HeadlessSfx().Count(8), 1) << "the boost start sound, once";
}

TEST_F(SnakeTest, FoodGhostFoodFoodGrowsTwiceAndTheMultiplierDoubles)
{
    coilrun::PlayerController& player = Player(10);
    // Plain food adds a part on every second contact. Ghost food adds one at once and does not
    // disturb that count, so the lengths run 10, 11, 12.
    player.OnContactBegin(Own(player), Item("Food"));
    EXPECT_EQ(player.GetBodypartsCount(), 10);
    player.OnContactBegin(Own(player), Item("GhostFood"));
    EXPECT_EQ(player.GetBodypartsCount(), 11);
    player.OnContactBegin(Own(player), Item("Food"));
    EXPECT_EQ(player.GetBodypartsCount(), 12);
    auto* boosters = scenes.CreateGameObject("b").AddComponent<coilrun::BoostersController>();
    boosters->ActivateBoosterIngame(2);
    // Of these three contacts only the second makes the snake grow, now by 2 parts: 12 + 2 = 14.
    // Without the booster it would be 13.
    for (int i = 0; i < 3; ++i)
    {
        player.OnContactBegin(Own(player), Item("Food"));
    }
    EXPECT_EQ(player.GetBodypartsCount(), 14);
}

TEST_F(SnakeTest, KillPrizeSizeAndSpeed)
{
    coilrun::PlayerController& player = Player(10);
    // A prize of 9 still gives one part, and 25 gives two: 10 + 1 + 2 = 13.
    player.ConvertKillPrizeToBodyparts(9);
    EXPECT_EQ(player.GetBodypartsCount(), 11);
    player.ConvertKillPrizeToBodyparts(25);
    EXPECT_EQ(player.GetBodypartsCount(), 13);
    // The argument is the number of parts to add, not the total, hence 600 less the 13 already
    // there.
    player.AddBodypartCo(600 - 13);
    EXPECT_FLOAT_EQ(player.gameObject().transform().localScale().x, 6.0F);
    EXPECT_NEAR(player.moveSpeed, 7.1F, 1e-5F);
    player.RemoveBodypart();
    player.UpdateSize(599);
    EXPECT_FLOAT_EQ(player.gameObject().transform().localScale().x, 6.0F) << "500 parts and more: no larger";
}

TEST_F(SnakeTest, ADeathDropsGhostFoodAtEvenPartsAndRunsOnceForTwoDeadlyContacts)
{
    engine::GameObject& foods = scenes.CreateGameObject("Foods");
    auto* spawner = scenes.CreateGameObject("FoodSpawner").AddComponent<coilrun::FoodSpawner>();
    spawner->foodsParent = &foods;
    // The spawner must be in the scene for the dead snake to be replaced; the test reads only its
    // static counter.
    auto* bots = scenes.CreateGameObject("BotSpawner").AddComponent<coilrun::BotSpawner>();
    Frame();
    coilrun::PlayerController& player = Player(7);
    // This reference turns false once the player is destroyed, so it can be checked when the plain
    // reference may no longer be used.
    const engine::ObjectRef<coilrun::PlayerController> alive(&player);
    std::vector<engine::Vector3> even;
    // Of the parts 0 to 6 the even ones are 0, 2, 4 and 6. Each is moved to an x equal to its
    // index, so the four drops can be told apart.
    for (int i = 0; i < 7; i += 2)
    {
        player.bodyParts[static_cast<std::size_t>(i)]->transform().SetPosition({static_cast<float>(i), 1, 0});
        even.push_back({static_cast<float>(i), 1, 0});
    }
    engine::GameObject& border = scenes.CreateGameObject("Border");
    border.SetTag("Border");
    auto* wall = border.AddComponent<physics2d::BoxCollider2D>();
    engine::GameObject& bot = GameScene::MakeHead(scenes, false, "Bot", {5, 5, 0});
    player.OnContactBegin(Own(player), *wall);
    // Both contacts arrive before a frame has passed, while the dying player still exists. A
    // second death would double the ghost food and the replacements.
    player.OnContactBegin(Own(player), *bot.GetComponent<physics2d::Collider2D>());
    EXPECT_EQ(spawner->GetGhostFoodsInScene(), 4);
    std::vector<engine::Vector3> dropped;
    for (engine::GameObject* ghost : scenes.FindGameObjectsWithTag("GhostFood"))
    {
        dropped.push_back(ghost->transform().position());
    }
    ASSERT_EQ(dropped.size(), even.size());
    for (std::size_t i = 0; i < even.size(); ++i)
    {
        EXPECT_FLOAT_EQ(dropped[i].x, even[i].x);
    }
    Frames(10);
    EXPECT_EQ(coilrun::BotSpawner::masterBotCounter, 1) << "one replacement";
    EXPECT_FALSE(alive);
    static_cast<void>(bots);
}

TEST_F(SnakeTest, BotsHeadForNearFoodUnlessAnotherSnakeIsNear)
{
    engine::GameObject& head = GameScene::MakeHead(scenes, false, "Bot", {0, 0, 0});
    auto* bot = head.GetComponent<coilrun::BotController>();
    bot->CreateSnake(head, true);
    for (auto& part : bot->bodyParts)
    {
        part->transform().SetPosition({-1, 0, 0}); // its own body lies within 5 units
    }
    // The distances from the head are 3, about 2.24 and 4.5. The nearest is placed second, so
    // taking the first or the last item found would fail.
    Item("Food", {3, 0, 0});
    Item("Food", {2, 1, 0});
    Item("Food", {4.5F, 0, 0});
    // The step lets physics take in the newly placed objects before the bot searches around
    // itself.
    physics2d::Physics2D::Step();
    const engine::Vector3 target = bot->GetNewTargetForBot();
    EXPECT_FLOAT_EQ(target.x, 2);
    EXPECT_FLOAT_EQ(target.y, 1);
    // At 3 units this head is inside the search range, and another snake there keeps the bot from
    // going for the food.
    GameScene::MakeHead(scenes, true, "PlayerHead", {0, 3, 0});
    physics2d::Physics2D::Step();
    const engine::Vector3 random = bot->GetNewTargetForBot();
    EXPECT_FALSE(random.x == 2 && random.y == 1);
}

TEST_F(SnakeTest, TheSensorIgnoresItsOwnBodyAndSwervesFromAnotherOne)
{
    engine::GameObject& head = GameScene::MakeHead(scenes, false, "Bot", {0, 0, 0});
    auto* bot = head.GetComponent<coilrun::BotController>();
    bot->CreateSnake(head, true);
    for (auto& part : bot->bodyParts)
    {
        part->transform().SetPosition({2, 0, 0}); // its own body ahead
    }
    bot->botTargetPoint = {50, 0, 0};
    engine::GameObject& otherHead = GameScene::MakeHead(scenes, false, "Other", {40, 40, 0});
    auto* other = otherHead.GetComponent<coilrun::BotController>();
    other->CreateSnake(otherHead, true);
    Frames(3);
    EXPECT_FALSE(head.FindChild("Sensor")->GetComponent<coilrun::BotSensorController>()->isTouchingAnything);
    for (auto& part : other->bodyParts)
    {
        // With its target reset a part stops following the one ahead; otherwise the next frames
        // would pull this obstacle out of place.
        part->transform().SetPosition({3.6F, 0, 0}); // 3 units ahead of the sensor, its near edge at 3.1
        part->GetComponent<coilrun::BodypartController>()->target.Reset(); // kept in place
    }
    for (auto& part : bot->bodyParts)
    {
        part->transform().SetPosition({-3, 0, 0}); // its own body now behind
        part->GetComponent<coilrun::BodypartController>()->target.Reset();
    }
    // The bot has moved during the frames above, so it is put back at the origin facing its first
    // direction; a rotation speed of 0 then keeps it heading for the obstacle.
    head.transform().SetPosition({0, 0, 0});
    head.transform().SetRotation(engine::Quaternion::identity);
    bot->isCrazy = true; // no new target meanwhile
    bot->rotationSpeed = 0;
    bot->botTargetPoint = {50, 0, 0};
    Frames(3);
    auto* sensor = head.FindChild("Sensor")->GetComponent<coilrun::BotSensorController>();
    ASSERT_TRUE(sensor->isTouchingAnything);
    EXPECT_NEAR(sensor->collisionPoint.x, 3.05F, 0.1F);
    // The snake turns away: its own position plus 2.5 times the distance from the hit.
    const engine::Vector3 at = head.transform().position();
    // With the head near x 0 and the hit near 3.05, the new target lies at about 0 - 3.05 * 2.5 =
    // -7.6, behind the snake. The tolerance covers its movement since the hit.
    EXPECT_NEAR(bot->botTargetPoint.x, at.x + (at.x - sensor->collisionPoint.x) * 2.5F, 0.5F);
    EXPECT_LT(bot->botTargetPoint.x, -5.0F);
}

TEST_F(SnakeTest, AllLocationsTakenMeansRetriesUntilOneIsFreeThenTheCountAsked)
{
    auto* spawner = scenes.CreateGameObject("BotSpawner").AddComponent<coilrun::BotSpawner>();
    EXPECT_FLOAT_EQ(spawner->availableSpawnPoints.front().x, -78);
    EXPECT_FLOAT_EQ(spawner->availableSpawnPoints.back().y, 76);
    EXPECT_EQ(spawner->availableSpawnLocations[1]->name(), "SpawnLocation-2");
    // Two locations share this name, so they have to be told apart by index and not by name.
    EXPECT_EQ(spawner->availableSpawnLocations[8]->name(), "SpawnLocation-2");
    Frame();
    for (auto& location : spawner->availableSpawnLocations)
    {
        auto* checker = location->GetComponent<coilrun::CollisionChecker>();
        // The checker's repeating call is cancelled first, as it could overwrite the value of
        // isFree set here.
        checker->CancelInvoke();
        checker->isFree = false;
    }
    spawner->SpawnBotFromDeadSnake(3);
    Frames(30);
    // Waiting requests keep trying and spawn nothing while every location is taken.
    EXPECT_GT(spawner->retries, 3);
    EXPECT_EQ(coilrun::BotSpawner::masterBotCounter, 0);
    for (auto& location : spawner->availableSpawnLocations)
    {
        location->GetComponent<coilrun::CollisionChecker>()->isFree = true;
    }
    Frames(30);
    // All three requested bots appear once locations are free: the failed tries neither lose a
    // request nor add one.
    EXPECT_EQ(coilrun::BotSpawner::masterBotCounter, 3);
    EXPECT_EQ(spawner->GetAvailableBotsCount(), 3);
}

} // namespace
