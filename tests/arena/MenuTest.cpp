/*
 * Drives the arena's menu, shop and prize wheel through simulated frames and checks what a player
 * would see and hear and what is stored. Tests seed the settings, load a scene, click objects by
 * name and then compare label texts, settings and played sounds. Delays are counted in frames at
 * 60 per second, so 0.5 s is about 30 frames. The wall clock is separate: it is fixed in 2040, and
 * a test sets it anew to let an hour pass. Scene, mixer and clock state outlives a single test, so
 * the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "arena/coilrun/audio/MusicPlayer.hpp"
#include "arena/coilrun/menu/Menu.hpp"
#include "arena/coilrun/scenes/MenuScenes.hpp"
#include "arena/coilrun/shop/ShopScene.hpp"
#include "arena/coilrun/wheel/Wof.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/uikit/Actions.hpp"
#include "platform/uikit/TextInput.hpp"
#include "tests/arena/ArenaFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using coilrun::ArenaPrefs;
using coilrun::MenuManager;
using coilrun::MusicPlayer;

// 2040-01-01 00:00:00 UTC, past the end of a signed 32-bit seconds count.
constexpr std::int64_t Year2040 = 2208988800;

// The arena's scenes from "Init", on the simulated clock, with the recorded mixer moving the music.
class MenuTest : public arena_test::ArenaFixture
{
protected:
    // The base fixture is built first, so its scenes and driver can be used here. Left-over
    // process state is cleared before the scenes are registered, and the mixer is reset before it
    // is attached to this test's driver.
    MenuTest()
    {
        coilrun::MenuScenes::ResetProcessState();
        coilrun::ArenaWallClock::Fix(Year2040);
        engine::AudioMixer::Instance().Reset();
        engine::AudioMixer::Instance().Attach(driver);
        coilrun::GameScene::Register(scenes);
        coilrun::MenuScenes::Register(scenes);
    }
    // Runs before the base fixture is torn down, so the mixer is detached from the driver first.
    // Passing nullopt to Fix takes back the time set by the constructor.
    ~MenuTest() override
    {
        engine::AudioMixer::Instance().Detach();
        engine::AudioMixer::Instance().Reset();
        coilrun::ArenaWallClock::Fix(std::nullopt);
        coilrun::MenuScenes::ResetProcessState();
    }

    // "Init" loaded and handed on to "Menu", past the menu's first frame.
    void StartAtInit()
    {
        scenes.LoadSceneAsync("Init");
        Frames(6);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(scenes.GetActiveScene().name(), "Menu");
    }
    // Returns a marker instead of failing when the object or its text is missing, so the
    // comparison in the test prints what went wrong. An input field's text goes before a label's.
    std::string Shown(std::string_view path)
    {
        engine::GameObject* found = scenes.Find(path);
        if (found == nullptr)
        {
            return "<missing " + std::string(path) + ">";
        }
        if (const auto* field = found->GetComponent<coilrun::InputField>())
        {
            return field->text();
        }
        const auto* label = found->GetComponent<ui::Text>();
        return label != nullptr ? label->text : "<no text>";
    }
    // False covers a missing object, one without a graphic and a click that was not taken, so
    // callers wrap it in ASSERT_TRUE.
    bool Click(std::string_view path)
    {
        engine::GameObject* found = scenes.Find(path);
        const auto* part = found != nullptr ? found->GetComponent<ui::Graphic>() : nullptr;
        return part != nullptr && uikit::Click(*part->element());
    }
    // Press and release go into separate frames, so each call also moves the simulated clock on by
    // two frames.
    void PressSpace()
    {
        driver.GetInput().QueuePress(engine::KeyCode::Space);
        Frame();
        driver.GetInput().QueueRelease(engine::KeyCode::Space);
        Frame();
    }
    // Frames until the active scene is "Game" (at most `limit`), their count.
    int FramesUntilGame(int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frame();
            if (scenes.GetActiveScene().name() == "Game")
            {
                return i;
            }
        }
        // Frame counts start at 1, so the lower bounds checked by the callers also catch a
        // timeout.
        return -1;
    }
    // The instance is dereferenced unchecked, so a menu must be loaded first. Looking it up on
    // each call spares tests from keeping a reference across scene loads.
    MenuManager& Menu() { return *MenuManager::instance.Get(); }
};

TEST_F(MenuTest, TheProfileLabelsShowTheStoredValuesAndTheLevel)
{
    struct Case
    {
        std::int32_t xp;
        const char* xpLabel;
        const char* level;
        float bar;
    };
    // The bar is total experience over the next threshold, not progress within the level: 250 /
    // 500 = 0.5 and 76700 / 1000000 = 0.0767.
    for (const Case& c :
         {Case{0, "0/200", "1", 0.0F}, Case{250, "250/500", "2", 0.5F}, Case{76700, "76700/1000000", "10", 0.0767F}})
    {
        SCOPED_TRACE(c.xp);
        // Zero is left unwritten, so the first case also covers a missing key.
        if (c.xp != 0)
        {
            driver.GetSettings().SetInt("PlayerCurrentXP", c.xp);
        }
        scenes.LoadSceneAsync("Menu");
        Frames(3);
        EXPECT_EQ(Shown("PlayerName"), "You");
        EXPECT_EQ(Shown("PlayerCoins"), "0");
        EXPECT_EQ(Shown("PlayerBestScore"), "0");
        EXPECT_EQ(Shown("PlayerXP"), c.xpLabel);
        EXPECT_EQ(Shown("PlayerLevel"), c.level);
        EXPECT_FLOAT_EQ(scenes.Find("XpBar")->GetComponent<ui::Image>()->fillAmount(), c.bar);
    }
}

TEST_F(MenuTest, EveryLabelOfTheMenuAndTheShopHasAPlaceOnTheScreen)
{
    StartAtInit();
    for (const char* scene : {"Menu", "Skins"})
    {
        if (std::string_view(scene) == "Skins")
        {
            ASSERT_TRUE(Click("SkinsButton"));
            Frames(3);
            ASSERT_EQ(scenes.GetActiveScene().name(), "Skins");
        }
        const std::vector<ui::Text*> labels = scenes.FindObjectsOfType<ui::Text>();
        // Without this an empty list would pass, as the loop below would check nothing.
        EXPECT_GT(labels.size(), 20U) << scene;
        for (const ui::Text* label : labels)
        {
            // The rest place: the slides beside the first one are moved off the screen by their holder.
            const uikit::Rect place = label->place();
            const std::string& name = label->gameObject().name();
            EXPECT_TRUE(place.width > 0 && place.height > 0) << scene << ": " << name << " has a size";
            EXPECT_TRUE(place.x >= 0 && place.y >= 0 && place.x + place.width <= 1280 && place.y + place.height <= 720)
                << scene << ": " << name << " lies on the screen";
        }
    }
}

TEST_F(MenuTest, SpaceStartsOneGameAndNoneWhileTheHelpPanelShows)
{
    driver.GetSettings().SetInt("TutorialIsShown", 1);
    StartAtInit();
    Menu().DisplayHelpPanel();
    PressSpace();
    EXPECT_EQ(Menu().gameLoads, 0) << "the help panel holds the key";
    Menu().HideHelpPanel();
    // Gives the closing panel more than its half second, so that it no longer holds the key.
    Frames(40);
    PressSpace();
    PressSpace();
    EXPECT_EQ(Menu().gameLoads, 1);
    EXPECT_GT(FramesUntilGame(40), 0);
}

TEST_F(MenuTest, TheFirstStartShowsTheTutorialAndItsCloseStartsModeZero)
{
    StartAtInit();
    EXPECT_EQ(driver.GetSettings().GetInt("ReceivedFreeBoosters"), 1);
    EXPECT_EQ(driver.GetSettings().GetInt("AvailableBoosterByID2"), 3);
    ASSERT_TRUE(Click("ModesButton"));
    Frames(2);
    // Mode 3 is clicked, yet the mode stored at the end is 0: the game that follows the tutorial
    // does not take over the button's mode.
    ASSERT_TRUE(Click("Mode-3"));
    EXPECT_TRUE(Menu().isHelpPanelVisible);
    EXPECT_EQ(scenes.Find("HelpClose"), nullptr) << "the close control waits for the last slide";
    for (int slide = 2; slide <= 4; ++slide)
    {
        ASSERT_TRUE(Click("HelpNext"));
        Frames(20);
        EXPECT_EQ(Shown("HelpPageNumber"), std::to_string(slide) + "/4");
    }
    ASSERT_TRUE(Click("HelpClose"));
    // 0.5 s for the panel, 0.3 s before the load, then the load's two frames.
    const int frames = FramesUntilGame(120);
    // 30 frames for the panel, 18 for the delay and 2 for the load make 50, with two frames of
    // slack either way.
    EXPECT_GE(frames, 48);
    EXPECT_LE(frames, 52);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(driver.GetSettings().GetInt("GameModeID", -1), 0);
    EXPECT_EQ(driver.GetSettings().GetInt("AutoplayTheGameAfterTutorial", -1), 0);
}

TEST_F(MenuTest, SlidesStopAtThePanelsOwnCountAndTheCloseControlShowsThere)
{
    StartAtInit();
    Menu().DisplayHelpPanel();
    auto* slides = scenes.Find("HelpPanel")->GetComponent<coilrun::SlidePanel>();
    // Set on the panel itself, so stopping at 5 shows that the limit is read from this field.
    slides->totalSlides = 5;
    const std::size_t clicksBefore = coilrun::GameScene::HeadlessSfx().played.size();
    slides->PreviousSlide();
    Frames(20);
    EXPECT_EQ(slides->currentSlideNumber, 1) << "slide 1 has no previous";
    for (int i = 0; i < 6; ++i)
    {
        slides->NextSlide();
        Frames(20);
    }
    EXPECT_EQ(slides->currentSlideNumber, 5);
    // Four moves of -2000 lead from slide 1 to slide 5; the last two of the six presses move
    // nothing.
    EXPECT_FLOAT_EQ(slides->holderX, -8000.0F);
    EXPECT_NE(scenes.Find("HelpClose"), nullptr);
    // One previous and six next presses make 7 clicks, though only four of them changed the slide.
    EXPECT_EQ(coilrun::GameScene::HeadlessSfx().played.size() - clicksBefore, 7U) << "every press clicks";
}

TEST_F(MenuTest, NamesAreStoredAsTypedAndShownLiterally)
{
    StartAtInit();
    testing_support::LogCapture log;
    auto* field = scenes.Find("NameInput")->GetComponent<coilrun::InputField>();
    EXPECT_EQ(field->text(), "You");
    // The shown "You" is replaced first, so that the limit applies to the typed characters alone.
    field->SetText("");
    ASSERT_TRUE(uikit::Type(*field->element(), "<b>Abcdefghijklmnopqrstuvwxyz1234</b>"));
    ASSERT_TRUE(uikit::FocusOut(*field->element()));
    // Tag characters count towards the limit: 3 for "<b>" and 21 for the letters A to u make 24.
    const std::string kept = "<b>Abcdefghijklmnopqrstu";
    EXPECT_EQ(driver.GetSettings().GetString("PlayerName"), kept) << "24 characters taken";
    EXPECT_EQ(Shown("PlayerName"), kept);
    // With rich text on, "<b>" could be taken as markup and not be shown as typed.
    EXPECT_FALSE(scenes.Find("PlayerName")->GetComponent<ui::Text>()->richText);
    EXPECT_TRUE(log.Contains("Editing username: <"));
    EXPECT_TRUE(log.Contains("New playername saved! ==> " + kept));

    Menu().OnFinishedEditingUsernameUI("");
    EXPECT_EQ(driver.GetSettings().GetString("PlayerName", "x"), "");
    EXPECT_EQ(Shown("PlayerName"), "") << "an empty name stays empty";

    // The byte FF cannot occur in UTF-8, so the label shows the replacement character U+FFFD,
    // whose bytes are EF BF BD.
    driver.GetSettings().SetString("PlayerName", "A\xff");
    Menu().UpdatePlayernameOnUI();
    EXPECT_EQ(Shown("PlayerName"), "A\xEF\xBF\xBD");
}

TEST_F(MenuTest, TheProfilePanelGroupsCountsAndShowsHoursMinutesSeconds)
{
    StartAtInit();
    struct Case
    {
        std::int32_t seconds;
        const char* shown;
    };
    driver.GetSettings().SetInt("TotalKills", 1234567);
    driver.GetSettings().SetInt("GamesPlayed", -4);
    // Hours are neither wrapped at 24 nor cut to two digits: 360000 / 3600 = 100. 3725 is 1 hour,
    // 2 minutes and 5 seconds.
    for (const Case& c : {Case{59, "00:00:59"}, Case{3725, "01:02:05"}, Case{360000, "100:00:00"}})
    {
        driver.GetSettings().SetInt("TotalPlayTime", c.seconds);
        Menu().DisplayPlayerProfilePanel();
        EXPECT_EQ(Shown("ProfileTotalPlayTime"), c.shown);
    }
    EXPECT_EQ(Shown("ProfileKills"), "1,234,567");
    EXPECT_EQ(Shown("ProfileGamesPlayed"), "0") << "a negative count shows 0";
    EXPECT_EQ(Shown("ProfileCollectedFood"), "0");
    Menu().ClosePlayerProfilePanel();
    // Half a second is 30 frames, so the panel is looked for at frame 29 and again at frame 31.
    Frames(29);
    EXPECT_NE(scenes.Find("ProfilePanel"), nullptr);
    Frames(2);
    EXPECT_EQ(scenes.Find("ProfilePanel"), nullptr) << "closed 0.5 s later";
}

TEST_F(MenuTest, LoadingInitTwiceKeepsOneOfEachAndOneTrackChangePerLoad)
{
    StartAtInit();
    // This pointer is used across the scene loads below, which works only because the player
    // outlives them; the later comparison with the instance confirms it.
    MusicPlayer* player = MusicPlayer::instance.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->source->clip()->name(), "main") << "a fresh install plays main with effects on";
    EXPECT_FALSE(player->source->mute());
    EXPECT_TRUE(MusicPlayer::globalSoundState);
    EXPECT_EQ(scenes.Find("SoundButton"), nullptr) << "the audio buttons start hidden";
    Menu().DisplayAudioButtons();
    Frames(1);
    EXPECT_EQ(scenes.Find("SoundButton")->GetComponent<ui::Image>()->sprite, "switch_on");
    const int started = player->tracksStarted;
    scenes.LoadSceneAsync("Init");
    Frames(6);
    EXPECT_EQ(scenes.FindObjectsOfType<MusicPlayer>().size(), 1U);
    EXPECT_EQ(scenes.FindObjectsOfType<coilrun::PlatformDetector>().size(), 1U);
    EXPECT_EQ(scenes.FindObjectsOfType<coilrun::XpManager>().size(), 1U);
    EXPECT_EQ(MusicPlayer::instance.Get(), player);
    EXPECT_EQ(player->tracksStarted, started) << "Init and Menu both play main: no restart";
    scenes.LoadSceneAsync("Game");
    Frames(3);
    EXPECT_EQ(player->tracksStarted, started + 1);
}

TEST_F(MenuTest, MusicFollowsTheSceneAndItsSwitch)
{
    driver.GetSettings().SetInt("Inited", 1);
    driver.GetSettings().SetInt("SoundState", 1);
    // Music off mutes the source but leaves "main" in place with its time running, so switching it
    // on later continues the track.
    driver.GetSettings().SetInt("MusicState", 0);
    StartAtInit();
    MusicPlayer& player = *MusicPlayer::instance.Get();
    engine::AudioSource& source = *player.source.Get();
    EXPECT_EQ(source.clip()->name(), "main");
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(MusicPlayer::globalSoundState);
    Frames(30);
    const float before = source.time();
    ASSERT_TRUE(Click("AudioButton"));
    Frames(1);
    ASSERT_TRUE(Click("MusicButton"));
    EXPECT_FALSE(source.mute());
    EXPECT_GE(source.time(), before) << "unmuted without a restart";
    EXPECT_EQ(driver.GetSettings().GetInt("MusicState"), 1);

    scenes.LoadSceneAsync("Game");
    Frames(3);
    EXPECT_EQ(source.clip()->name(), "loop");
    Frames(60);
    const float inGame = source.time();
    scenes.LoadSceneAsync("Game");
    Frames(3);
    EXPECT_GT(source.time(), inGame) << "Game to Game keeps the track";
    scenes.LoadSceneAsync("Menu");
    Frames(2);
    EXPECT_EQ(source.clip()->name(), "main");
    EXPECT_LT(source.time(), 0.1F) << "main from its start";
    // The clip's length in frames, plus four to spare for the change of track.
    Frames(static_cast<int>(player.main->length() * 60) + 4);
    EXPECT_EQ(source.clip()->name(), "loop") << "loop follows main";
    const int started = player.tracksStarted;
    Frames(static_cast<int>(player.loop->length() * 60) + 4);
    // When "loop" follows "loop" the clip's name stays the same, so only the count of started
    // tracks shows it.
    EXPECT_EQ(player.tracksStarted, started + 1) << "and follows itself";
}

TEST_F(MenuTest, TheWheelCountsDownAnHourFromItsSpinOnAClockPast2038)
{
    StartAtInit();
    coilrun::WofController::scriptedSlot = 5; // no prize
    Menu().DisplayWheelOfFortunePanel();
    Frames(2);
    auto* spin = scenes.Find("SpinButton")->GetComponent<ui::Button>();
    EXPECT_TRUE(spin->interactable) << "a fresh install may spin";
    ASSERT_TRUE(Click("SpinButton"));
    // The wall clock stands still while frames pass, so the full hour is shown exactly.
    EXPECT_EQ(Shown("SpinButton/SpinCountdown"), "NEXT SPIN IN   01:00:00");
    // Two seconds of free turning and up to one of stopping take about 180 frames.
    Frames(200);
    EXPECT_EQ(Shown("WheelResultValue"), "x0");
    EXPECT_EQ(driver.GetSettings().GetInt("PlayerCoins", -1), -1) << "no prize changes nothing";
    struct Case
    {
        std::int64_t after;
        bool allowed;
    };
    // After 1800 seconds 30 minutes remain. At exactly 3600 the spin is allowed again, so the
    // limit itself counts as waited out.
    for (const Case& c : {Case{1800, false}, Case{3600, true}})
    {
        coilrun::ArenaWallClock::Fix(Year2040 + c.after);
        Menu().CloseWheelOfFortunePanel();
        Frames(40);
        Menu().DisplayWheelOfFortunePanel();
        Frames(2);
        EXPECT_EQ(spin->interactable, c.allowed) << c.after;
        if (!c.allowed)
        {
            EXPECT_EQ(Shown("SpinButton/SpinCountdown"), "NEXT SPIN IN   00:30:00");
        }
    }
}

TEST_F(MenuTest, TheWheelStopsOnItsSlotWithItsFinalTicks)
{
    struct Case
    {
        int slot;
        float angle;
        int stopFrames;
        int finalTicks;
    };
    // Each slot is worth -22.5 degrees, 16 to the circle: 3 * -22.5 = -67.5 and 15 * -22.5 =
    // -337.5.
    for (const Case& c :
         {Case{0, 0.0F, 6, 0}, Case{8, -180.0F, 60, 5}, Case{15, -337.5F, 60, 9}, Case{3, -67.5F, 60, 1}})
    {
        SCOPED_TRACE(c.slot);
        // The wall clock does not move between cases, so a spin stored by the previous one would
        // keep the button locked.
        driver.GetSettings().DeleteAll();
        StartAtInit();
        coilrun::WofController::scriptedSlot = c.slot;
        Menu().DisplayWheelOfFortunePanel();
        Frames(2);
        ASSERT_TRUE(Click("SpinButton"));
        coilrun::WofController& wheel = *coilrun::WofController::instance.Get();
        Frames(120); // the two seconds of free turning
        const std::size_t ticksBefore = static_cast<std::size_t>(coilrun::GameScene::HeadlessSfx().Count(2));
        int frames = 0;
        // The limit keeps a wheel that never stops from hanging the test; 200 frames then fail the
        // check below.
        while (scenes.Find("WheelResultPanel") == nullptr && frames < 200)
        {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.stopFrames, 2);
        EXPECT_FLOAT_EQ(wheel.wheelAngle, c.angle);
        // Waits on after the result, so that a late tick is counted too.
        Frames(120);
        EXPECT_EQ(static_cast<std::size_t>(coilrun::GameScene::HeadlessSfx().Count(2)) - ticksBefore,
                  static_cast<std::size_t>(c.finalTicks));
    }
}

TEST_F(MenuTest, TheShopSellsAnEntryForItsPriceAndTheOldOneTurnsToUse)
{
    driver.GetSettings().SetInt("PlayerCoins", 600);
    StartAtInit();
    ASSERT_TRUE(Click("SkinsButton"));
    Frames(3);
    ASSERT_EQ(scenes.GetActiveScene().name(), "Skins");
    EXPECT_EQ(Shown("ShopCoins"), "600");
    EXPECT_EQ(Shown("ShopItemCaption-0"), "In Use");
    EXPECT_EQ(Shown("ShopItemPrice-0"), "<color=cyan>Purchased</color>");
    EXPECT_EQ(Shown("ShopItemCaption-3"), "Buy");
    ASSERT_TRUE(Click("ShopItemButton-3"));
    // 600 coins less the price of 500.
    EXPECT_EQ(Shown("ShopCoins"), "100");
    EXPECT_EQ(Shown("ShopItemCaption-3"), "In Use");
    EXPECT_EQ(Shown("ShopItemCaption-0"), "Use");
    ASSERT_TRUE(Click("FloorSkin-2"));
    EXPECT_EQ(driver.GetSettings().GetInt("SelectedPitSkinID"), 2);
    EXPECT_NE(scenes.Find("FloorSkin-2/FloorSkin-2-Frame"), nullptr);
    EXPECT_EQ(scenes.Find("FloorSkin-0/FloorSkin-0-Frame"), nullptr);
    // Six clicks are the number that pays the gift when the cheat setting is on, so only the
    // setting can be what stops it.
    for (int click = 0; click < 6; ++click)
    {
        ASSERT_TRUE(Click("CoinGift"));
    }
    EXPECT_EQ(driver.GetSettings().GetInt("PlayerCoins"), 100) << "no gift without the cheat setting";
    ASSERT_TRUE(Click("BackButton"));
    Frames(3);
    EXPECT_EQ(scenes.GetActiveScene().name(), "Menu");
}

TEST_F(MenuTest, TheExperienceKeysWorkOnlyWithTheCheatSetting)
{
    driver.GetSettings().SetInt("PlayerCurrentXP", 100);
    StartAtInit();
    // The round without cheats comes first and must leave 100 alone; the second then adds 150 to
    // reach 250.
    for (const int cheats : {0, 1})
    {
        driver.GetSettings().SetInt("EditorCheats", cheats);
        driver.GetInput().QueuePress(engine::KeyCode::KeypadPlus);
        Frame();
        driver.GetInput().QueueRelease(engine::KeyCode::KeypadPlus);
        Frames(3);
        EXPECT_EQ(driver.GetSettings().GetInt("PlayerCurrentXP"), cheats == 1 ? 250 : 100);
    }
    EXPECT_EQ(Shown("PlayerXP"), "250/500") << "the scene was loaded again";
}

} // namespace
