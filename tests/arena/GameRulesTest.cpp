/*
 * Plays arena games on the simulated clock and checks their rules: modes, timer, endings,
 * restarts, leaderboard, cheat keys and the scene's templates. Apart from the mode table, the
 * tests load the scene, move a timer, a stored key or a snake to the point of interest, and step
 * frames until the rule acts. Much of the rule state is static in GameController, and the mode is
 * read from the stored keys when the controller wakes, so a mode has to be stored before LoadGame.
 * Sounds are counted through the scene's headless recorder: number 15 is the time warning, 16 the
 * end of the game.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.hpp"
#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "arena/coilrun/ui/Leaderboard.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/uikit/TextField.hpp"

namespace
{

using coilrun::GameController;

class GameRulesTest : public arena_test::ArenaFixture
{
protected:
    // The count runs on through the whole test, so callers compare it with an earlier reading.
    int Warnings() const { return coilrun::GameScene::HeadlessSfx().Count(15); }
};

TEST_F(GameRulesTest, ModesSetTimerFoodFlagsAndSnakes)
{
    struct Case
    {
        int stored;
        int mode;
        int foods;
        int parts;
        bool ghost, refill, respawn;
        int snakes;
    };
    // The last case stores 7, which is no known mode: it falls back to mode 0 and gets all of that
    // mode's values.
    for (const Case c : {Case{0, 0, 600, 5, true, true, true, 25}, Case{1, 1, 600, 5, true, true, true, 25},
                         Case{2, 2, 0, 100, false, false, true, 25}, Case{3, 3, 300, 5, false, false, true, 25},
                         Case{4, 4, 500, 5, true, false, false, 80}, Case{7, 0, 600, 5, true, true, true, 25}})
    {
        // Stored before the controller is added, because its Awake reads the key.
        coilrun::ArenaPrefs::SetInt("GameModeID", c.stored);
        engine::GameObject& object = scenes.CreateGameObject("rules");
        object.SetActive(false); // Awake only: no player, no timer
        object.AddComponent<GameController>();
        EXPECT_EQ(GameController::gameModeID, c.mode) << c.stored;
        EXPECT_EQ(coilrun::FoodSpawner::maximumFoods, c.foods) << c.stored;
        EXPECT_EQ(GameController::initialBodyParts, c.parts) << c.stored;
        EXPECT_EQ(GameController::canTurnDeadSnakesIntoGhostfood, c.ghost) << c.stored;
        EXPECT_EQ(GameController::canSpawnNewFoodFromPickedupFoods, c.refill) << c.stored;
        EXPECT_EQ(GameController::canRespawnDeadBots, c.respawn) << c.stored;
        EXPECT_EQ(GameController::initialSnakeCount, c.snakes) << c.stored;
        // Removed at once, so the next case does not start with the previous controller still in
        // the scene.
        scenes.DestroyImmediate(&object);
    }
    // Every one of the six cases woke a controller, and each adds one game, the unknown mode
    // included.
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("GamesPlayed"), 6);
}

TEST_F(GameRulesTest, WarningsPlayOneAFrameAndTheLabelShowsWholeSeconds)
{
    LoadGame();
    GameController* rules = GameController::instance.Get();
    ASSERT_NE(rules, nullptr);
    // After the frame about 9.48 s are left: one warning sounds and the label cuts off the
    // fraction, giving 0:9.
    GameController::remainingGameTime = 9.5F;
    const int before = Warnings();
    Frame();
    EXPECT_EQ(Warnings() - before, 1);
    EXPECT_EQ(rules->ingameTimerUI, "0:9");
    // With the flags cleared the warnings could sound again, but at 12 s none is due yet, so the
    // count must stay.
    rules->timerWarningFlags = {};
    GameController::remainingGameTime = 12;
    Frame();
    EXPECT_EQ(Warnings() - before, 1);
    // The frame takes its own 1/60 s off, leaving 0.9 s. Several warnings are now due together,
    // and they must come out one per frame instead of all in the first.
    GameController::remainingGameTime = 0.9F + 1.0F / 60.0F;
    for (int i = 2; i <= 5; ++i)
    {
        Frame();
        EXPECT_EQ(Warnings() - before, i);
        // Gives back the time the frame used, so the timer stays at 0.9 s and the game does not
        // end inside the loop.
        GameController::remainingGameTime += 1.0F / 60.0F;
    }
    // 75.9 s left reads as 1:15, being 60 + 15 with the fraction cut off.
    GameController::remainingGameTime = 75.9F + 1.0F / 60.0F;
    Frame();
    EXPECT_EQ(rules->ingameTimerUI, "1:15");
}

TEST_F(GameRulesTest, TimeOutReachesThePanelAfterThreeRealSecondsOfSlowMotion)
{
    LoadGame();
    // Less than one frame of 1/60 s, so the next frame ends the game.
    GameController::remainingGameTime = 0.01F;
    Frame();
    ASSERT_TRUE(GameController::isGameFinished);
    EXPECT_EQ(GameController::lastEnd, coilrun::GameEnd::Time);
    EXPECT_EQ(coilrun::GameScene::HeadlessSfx().Count(16), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1F);
    // Read from the driver's clock, which slow motion does not touch. At a time scale of 0.1, a
    // wait of three scaled seconds would take 30 s here and miss the range below.
    const std::uint64_t endMs = clock.NowMs();
    const coilrun::GameoverPanel* panel = coilrun::GameoverPanel::instance.Get();
    ASSERT_NE(panel, nullptr);
    // The frame limit keeps the loop from running forever if the panel is never filled.
    while (!panel->filled && frame < 100000)
    {
        Frame();
    }
    // The panel can only be seen at a frame's end, so one frame is allowed, plus 1 ms for the
    // clock's whole milliseconds.
    EXPECT_NEAR(static_cast<double>(clock.NowMs() - endMs), 3000.0, 1000.0 / 60.0 + 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0F);
    // The stored keys start out empty in this test, so the total equals what this one game gave.
    EXPECT_EQ(coilrun::ArenaPrefs::GetInt("PlayerCurrentXP"), panel->xpGained);
    auto* camera = coilrun::CameraController::instance.Get();
    EXPECT_NEAR(camera->endZoom, 3.5F, 1e-4F);
}

TEST_F(GameRulesTest, EliminationCannotEndInTheFirstFiveSeconds)
{
    coilrun::ArenaPrefs::SetInt("GameModeID", 4);
    LoadGame();
    for (auto* bot : scenes.FindObjectsOfType<coilrun::BotController>())
    {
        bot->Die();
    }
    // The spawner's own list is emptied as well, so the rule finds no computer snake left from the
    // very start.
    coilrun::BotSpawner::instance->availableBotsInGame.clear();
    // Stops just short of the limit: the last pass ends at about 4.92 s at the latest. The twelve
    // frames after the loop add 0.2 s and take the game past five seconds, where it must end.
    while (engine::Time::timeSinceLevelLoad() < 4.9F)
    {
        Frame();
        // Spawns still pending are cleared as they come.
        for (auto* bot : scenes.FindObjectsOfType<coilrun::BotController>())
        {
            bot->Die();
        }
        ASSERT_FALSE(GameController::isGameFinished) << engine::Time::timeSinceLevelLoad();
    }
    Frames(12);
    EXPECT_TRUE(GameController::isGameFinished);
    EXPECT_EQ(GameController::lastEnd, coilrun::GameEnd::Elimination);
}

TEST_F(GameRulesTest, TheGameOfTheLastRestartHoldsAsManyObjectsAndListenersAsTheFirst)
{
    LoadGame();
    std::size_t live = 0;
    std::size_t listeners = 0;
    std::size_t crowns = 0;
    std::size_t buttons = 0;
    // Game 0 supplies the counts and the ten games after it are compared with them, each at the
    // same age of 30 frames after its start.
    for (int game = 0; game < 11; ++game)
    {
        Frames(30);
        if (game == 0)
        {
            live = engine::ObjectRegistry::LiveCount();
            listeners = coilrun::Snake::OnUpdateLeaderboard.Count();
            crowns = coilrun::IngameLeaderboardManager::OnLeaderboardUpdated.Count();
            buttons = coilrun::BoostersController::OnBoosterAmountUpdateAction.Count();
        }
        else
        {
            // Listener counts must match exactly: a listener left behind by one restart would add
            // up over ten.
            EXPECT_EQ(coilrun::Snake::OnUpdateLeaderboard.Count(), listeners) << game;
            EXPECT_EQ(coilrun::IngameLeaderboardManager::OnLeaderboardUpdated.Count(), crowns) << game;
            EXPECT_EQ(coilrun::BoostersController::OnBoosterAmountUpdateAction.Count(), buttons) << game;
            // The number of live objects may differ a little between games, so 5 percent is
            // allowed: 50 for a first count of 1000.
            EXPECT_NEAR(static_cast<double>(engine::ObjectRegistry::LiveCount()), static_cast<double>(live),
                        static_cast<double>(live) * 0.05)
                << game;
        }
        GameController::instance->Restart();
        Frames(2);
    }
    // Fixed numbers as well, since comparing games with each other would not show a listener that
    // is already doubled in the first.
    EXPECT_EQ(listeners, 1U);
    EXPECT_EQ(crowns, 1U);
    EXPECT_EQ(buttons, 4U);
}

} // namespace

namespace
{

class LeaderboardTest : public arena_test::ArenaFixture
{
};

TEST_F(LeaderboardTest, RanksLiveSnakesByLengthThenAgeAndTheCrownSitsOnTheFirst)
{
    LoadGame();
    Frames(180); // the computer snakes are in
    auto* board = coilrun::IngameLeaderboardManager::instance.Get();
    // Called directly, so the list is fresh now and does not depend on when the periodic update
    // last ran.
    board->UpdateLeaderboard();
    ASSERT_GE(board->leaderboardItemData.size(), 10U);
    for (std::size_t i = 1; i < board->leaderboardItemData.size(); ++i)
    {
        const auto& before = board->leaderboardItemData[i - 1];
        const auto& after = board->leaderboardItemData[i];
        // The longer snake comes first, and of two equally long ones the one created earlier. The
        // order is strict: no neighbours may tie on both.
        EXPECT_TRUE(before.score > after.score || (before.score == after.score && before.created < after.created));
    }
    EXPECT_EQ(board->UIListItems[0].color, board->tierColors[0]);
    EXPECT_EQ(board->UIListItems[3].color, board->defaultColor);
    EXPECT_EQ(board->UIListItems[9].rank, 10);
    // The drawn rows show the list after the frame's late update, each in its colour.
    Frame();
    // Rebuilt after the frame, because the snakes may have changed in it; the row texts are then
    // compared with this very list.
    board->UpdateLeaderboard();
    ASSERT_EQ(board->rowTexts.size(), 10U);
    for (std::size_t row : {std::size_t{0}, std::size_t{3}})
    {
        const auto& item = board->UIListItems[row];
        EXPECT_EQ(board->rowTexts[row]->text,
                  std::to_string(item.rank) + ". " + item.playerName + "  " + std::to_string(item.score));
        EXPECT_EQ(board->rowTexts[row]->color, item.color);
    }
    // The row parts already hold the new text, but the text field that draws them takes it over
    // during a frame.
    Frame();
    const auto* shown = dynamic_cast<const uikit::TextField*>(board->rowTexts[0]->field());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), board->rowTexts[0]->text);
    EXPECT_EQ(shown->color(), board->tierColors[0]);
    auto* player = GameController::mainPlayerObject->GetComponent<coilrun::Snake>();
    EXPECT_EQ(coilrun::IngameLeaderboardManager::playerRank, board->GetRankByObject(player));
    EXPECT_EQ(GameController::playerScore, player->GetBodypartsCount());
    Frame();
    auto* crown = scenes.FindObjectOfType<coilrun::CrownController>();
    ASSERT_NE(board->GetTopPlayer(), nullptr);
    EXPECT_EQ(crown->target.Get(), board->GetTopPlayer());
    // Placed in the update, before the snakes move in their late update.
    EXPECT_NEAR(crown->gameObject().transform().position().x, board->GetTopPlayer()->transform().position().x, 0.2F);
    // The dead are skipped at once.
    auto* top = board->GetTopPlayer()->GetComponent<coilrun::Snake>();
    // The leader is removed from the ranking by the next rebuild, with no frame in between; -1
    // means the snake is not on the board.
    top->Die();
    board->UpdateLeaderboard();
    EXPECT_EQ(board->GetRankByObject(top), -1);
}

} // namespace

namespace
{

class CheatKeysTest : public arena_test::ArenaFixture
{
};

TEST_F(CheatKeysTest, DevelopmentKeysNeedTheStoredCheatSettingButNineAlwaysWorks)
{
    LoadGame();
    engine::GameObject* canvas = GameController::instance->mainCanvas.Get();
    for (const int cheats : {0, 1})
    {
        coilrun::ArenaPrefs::SetInt("EditorCheats", cheats);
        driver.GetInput().QueuePress(engine::KeyCode::U);
        driver.GetInput().QueuePress(engine::KeyCode::Digit9);
        Frame();
        // Released in a frame of its own, so the second pass presses both keys anew.
        driver.GetInput().QueueRelease(engine::KeyCode::U);
        driver.GetInput().QueueRelease(engine::KeyCode::Digit9);
        Frame();
        // U adds three of booster 0 when cheats are on: 0 after the first pass, 3 after the
        // second.
        EXPECT_EQ(coilrun::ArenaPrefs::GetInt("AvailableBoosterByID0"), cheats * 3) << cheats;
        // The canvas starts out shown. The first 9 hides it with cheats off, and the second shows
        // it again with cheats on.
        EXPECT_EQ(canvas->activeSelf(), cheats == 1) << "9 toggles the canvas in every build";
    }
}

} // namespace

namespace
{

class DeathTest : public arena_test::ArenaFixture
{
};

TEST_F(DeathTest, ThePlayersDeathEndsEveryModeWithItsScoreAtThatMoment)
{
    for (const int mode : {1, 4})
    {
        coilrun::ArenaPrefs::SetInt("GameModeID", mode);
        LoadGame();
        Frames(70); // past one periodic leaderboard update
        auto* player = GameController::mainPlayerObject->GetComponent<coilrun::PlayerController>();
        // Seven parts are added after the last periodic update, so the expected score is only
        // right if the death itself takes the length anew.
        player->AddBodypartCo(7);
        const int length = player->GetBodypartsCount();
        player->Die();
        // A second death must not end the game again: the end sound is still counted once.
        player->Die();
        EXPECT_EQ(GameController::lastEnd, coilrun::GameEnd::Death) << mode;
        EXPECT_EQ(GameController::playerScore, length) << mode;
        EXPECT_GT(coilrun::IngameLeaderboardManager::playerRank, 0) << mode;
        EXPECT_EQ(coilrun::GameScene::HeadlessSfx().Count(16), 1) << mode;
        // Cleared so that the next mode counts its end sound from zero.
        coilrun::GameScene::HeadlessSfx() = coilrun::RecordingSfx{};
        GameController::instance->Restart();
        Frames(2);
        // The static state goes back to its start before the next pass stores another mode and
        // loads the scene again.
        GameController::ResetProcessState();
    }
}

TEST_F(GameRulesTest, TheSceneCopiesTheArenaTemplatesWithTheirColliders)
{
    LoadGame();
    engine::GameObject* head = scenes.FindWithTag("PlayerHead");
    // Must hold before the table is built, because the second row looks up a child of this head.
    ASSERT_NE(head, nullptr);
    struct Case
    {
        engine::GameObject* object;
        float extent; // a circle's radius, a box's width
        int layer;
        const char* tag;
        bool source;
    };
    // Heads and the magnet circle are contact sources; body parts, food and borders are not. A
    // lookup that finds nothing leaves a null here, which the loop reports by its tag.
    const Case cases[] = {
        {head, 0.5F, coilrun::GameScene::SnakeLayer, "PlayerHead", true},
        {head->FindChild("MagnetCircle"), 4.0F, 0, "Untagged", true},
        {&coilrun::GameScene::MakeHead(scenes, false, "Bot", {20, 20, 0}), 0.5F, coilrun::GameScene::SnakeLayer,
         "BotHead", true},
        {scenes.FindWithTag("PlayerBody"), 0.5F, coilrun::GameScene::SnakeLayer, "PlayerBody", false},
        {scenes.FindWithTag("Food"), 0.3F, coilrun::GameScene::FoodLayer, "Food", false},
        {scenes.Find("Borders/BorderLeft"), 10.0F, coilrun::GameScene::SnakeLayer, "Border", false},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.object, nullptr) << c.tag;
        const auto* collider = c.object->GetComponent<physics2d::Collider2D>();
        ASSERT_NE(collider, nullptr) << c.tag;
        // The shape decides what extent means: the border's 10 is compared with the box's width,
        // the other values with a radius.
        const bool box = collider->shape() == physics2d::Collider2D::Shape::Box;
        EXPECT_EQ(box ? collider->size().x : collider->radius(), c.extent) << c.tag;
        EXPECT_EQ(c.object->layer(), c.layer) << c.tag;
        EXPECT_EQ(c.object->tag(), c.tag);
        EXPECT_EQ(collider->contactSource(), c.source) << c.tag;
    }
    engine::GameObject* view = scenes.Find("CameraRig/Main Camera");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::Camera>()->orthographicSize(), 15.0F);
    EXPECT_NE(view->GetComponent<coilrun::CameraShaker>(), nullptr);
    EXPECT_NE(scenes.Find("CameraRig")->GetComponent<coilrun::CameraController>(), nullptr);
}

} // namespace
