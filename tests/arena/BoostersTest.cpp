/*
 * Steps the boosters, the camera's unzoom and shake, and the food's pulse on the simulated clock.
 * A booster starts in one of two ways: a pickup calls ActivateBoosterIngame, which takes no stock,
 * and a button press calls UseThisBooster, which spends one from the stored keys or returns false
 * and spends nothing. The fixture therefore needs a started game and a living main player before
 * its first frame.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/snakes/Snake.hpp"

namespace
{

using coilrun::BoostersController;
using coilrun::GameController;

class BoostersTest : public arena_test::ArenaFixture
{
protected:
    BoostersTest()
    {
        GameController::isGameStarted = true;
        boosters = scenes.CreateGameObject("Boosters").AddComponent<BoostersController>();
        engine::GameObject& head = coilrun::GameScene::MakeHead(scenes, true, "PlayerHead", {0, 0, 0});
        player = head.GetComponent<coilrun::PlayerController>();
        GameController::SetMainPlayer(&head);
        Frame();
    }
    // The cast cuts off the fraction, so half a frame is added first: 9.9 s gives 594 frames even
    // if the product comes out slightly below 594.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0F + 0.5F)); }

    BoostersController* boosters = nullptr;
    coilrun::PlayerController* player = nullptr;
};

TEST_F(BoostersTest, RetakingAMagnetRestartsItsTenSecondsWithoutASecondRun)
{
    boosters->ActivateBoosterIngame(1);
    EXPECT_TRUE(player->magnetCircle->activeSelf());
    Seconds(7);
    // 10 s less 7 s leaves 3; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(boosters->remainingTime[1], 3.0F, 0.05F);
    boosters->ActivateBoosterIngame(1);
    EXPECT_FLOAT_EQ(boosters->remainingTime[1], 10.0F);
    // This is 16.9 s after the first pickup. A run left over from that pickup would have hidden
    // the circle 3 s after the second one. The fill is the time left over the whole: 0.1 / 10 =
    // 0.01.
    Seconds(9.9F);
    EXPECT_TRUE(player->magnetCircle->activeSelf()) << "not hidden in between";
    EXPECT_NEAR(boosters->buttonFill[1], 0.01F, 0.01F);
    Seconds(0.2F);
    EXPECT_FALSE(player->magnetCircle->activeSelf());
    EXPECT_FALSE(boosters->enabled[1]);
}

TEST_F(BoostersTest, ThePressSpendsStockOnlyWhileItCanTakeEffect)
{
    coilrun::ArenaPrefs::SetInt("AvailableBoosterByID2", 1);
    EXPECT_FALSE(boosters->UseThisBooster(7)) << "outside 0-3: a warning, nothing spent";
    EXPECT_TRUE(boosters->UseThisBooster(2));
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("AvailableBoosterByID2"), 0);
    EXPECT_EQ(boosters->GetScoreMultiplier(), 2);
    EXPECT_FALSE(boosters->UseThisBooster(2)) << "no stock";
    coilrun::ArenaPrefs::SetInt("AvailableBoosterByID3", 2);
    // The refusals from here on have different grounds: a finished game, a player who died within
    // this frame, and the same player one frame later. The stock of 2 must survive them all.
    GameController::isGameFinished = true;
    EXPECT_FALSE(boosters->UseThisBooster(3));
    GameController::isGameFinished = false;
    player->Die();
    EXPECT_FALSE(boosters->UseThisBooster(3)) << "the player is gone";
    Frame();
    EXPECT_FALSE(boosters->UseThisBooster(3));
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("AvailableBoosterByID3"), 2);
}

TEST_F(BoostersTest, TheUnzoomBlocksButtonsForTwoSecondsAfterItEnds)
{
    coilrun::ArenaPrefs::SetInt("AvailableBoosterByID3", 5);
    boosters->ActivateBoosterIngame(0);
    // The unzoom's ten seconds are just over, so the two-second block has begun and ends at about
    // 12 s.
    Seconds(10.1F);
    EXPECT_FALSE(BoostersController::canUseBoosters);
    EXPECT_FALSE(boosters->UseThisBooster(3));
    // If this pickup started a new run, kind 0 would still be enabled at the check two seconds
    // later.
    boosters->ActivateBoosterIngame(0); // a pickup in the window: the kind still runs
    boosters->ActivateBoosterIngame(3); // other pickups work
    EXPECT_TRUE(boosters->enabled[3]);
    Seconds(2.0F);
    EXPECT_TRUE(BoostersController::canUseBoosters);
    EXPECT_FALSE(boosters->enabled[0]);
    EXPECT_TRUE(boosters->UseThisBooster(3));
    // One of the five went to the press above; the pickup of the same kind took none.
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("AvailableBoosterByID3"), 4);
}

TEST_F(BoostersTest, UnzoomRisesToThreeAfterOneSecondAndSixAfterTwo)
{
    engine::GameObject& rig = scenes.CreateGameObject("Rig");
    auto* camera = rig.AddComponent<coilrun::CameraController>();
    camera->StartUnzoomCo(0, 6);
    Seconds(1.0F);
    EXPECT_NEAR(coilrun::CameraController::currentUnzoomValue, 3.0F, 0.1F);
    // The extra 0.05 s, three frames, carries the run past its two seconds, so the end value can
    // be compared exactly.
    Seconds(1.05F);
    EXPECT_FLOAT_EQ(coilrun::CameraController::currentUnzoomValue, 6.0F);
}

TEST_F(BoostersTest, ASecondShakeIsDroppedAndAForcedOneRestoresThePosition)
{
    engine::GameObject& view = scenes.CreateGameObject("View");
    view.transform().SetLocalPosition({1, 2, -10});
    auto* shaker = view.AddComponent<coilrun::CameraShaker>();
    shaker->PublicShake(1.2F, 0.25F);
    Frames(3);
    shaker->PublicShake(5.0F, 2.0F); // dropped
    Frames(3);
    EXPECT_LE(shaker->p, 0.25F);
    shaker->ForceShake(0.5F, 0.25F);
    // Had the forced shake taken its rest position while the first one's offset was applied, the
    // view would settle beside x = 1 for good.
    EXPECT_FLOAT_EQ(shaker->originalPos.x, 1.0F) << "the old shake's offset was undone first";
    // Past the forced shake's 0.5 s, while the first shake's 1.2 s would still be running.
    Seconds(0.6F);
    EXPECT_FALSE(shaker->isShaking);
    EXPECT_FLOAT_EQ(view.transform().localPosition().x, 1.0F);
    EXPECT_FLOAT_EQ(view.transform().localPosition().y, 2.0F);
}

TEST_F(BoostersTest, FoodPulsesBetweenItsSizeAndOneThirdMore)
{
    // At speed 3 the value climbs from 0 to 1 in 1/3 s and falls back in the next 1/3 s, so 1/6 s
    // is halfway up.
    EXPECT_FLOAT_EQ(coilrun::FoodController::PulseAt(0, 3), 0);
    EXPECT_FLOAT_EQ(coilrun::FoodController::PulseAt(1.0F / 3.0F, 3), 1);
    EXPECT_NEAR(coilrun::FoodController::PulseAt(2.0F / 3.0F, 3), 0, 1e-5F) << "period 2/3 s at speed 1 + 2";
    EXPECT_FLOAT_EQ(coilrun::FoodController::PulseAt(1.0F / 6.0F, 3), 0.5F);
}

} // namespace
