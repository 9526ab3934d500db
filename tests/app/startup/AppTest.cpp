/*
 * Tests the application object's creation steps, its work in each frame and its quit handler.
 * Adding the App component runs the creation steps inside the call, so a test sets its config
 * loader and settings before MakeApp and can check the results right after it. Later behaviour is
 * driven by Step on a frame driver over a fake clock. Languages, views and timers live in
 * process-wide state, which the fixture resets before and after each test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "framework/ui/UIViewSystem.hpp"
#include "lobby/login/LoginView.hpp"
#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/app/startup/StartupFixture.hpp"

namespace
{

using kest::table::LanguageType;
using mox::core::App;

class FakeMatchMessenger final : public client::IMatchMessenger
{
public:
    void Stop() override { ++stops; }
    int stops = 0;
};

// The application object on a frame driver over a fake clock, with the UI package in memory.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, so that what an earlier test left behind is gone before this
        // fixture's atlas, driver and clock go in.
        startup_tests::ResetProcessState();
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", testing_support::ReadSourceFile("data/ui/Main.json"));
        hotload::Host::SetDriver(&driver);
        kest::TimerUtil::SetClock(clock);
        driver.Start();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the reset happens while
    // the driver and clock still exist.
    void TearDown() override { startup_tests::ResetProcessState(); }

    App* MakeApp() { return scenes.CreateGameObject("App").AddComponent<App>(); }

    // Declaration order matters: the driver is built on the clock, and the runtime on the driver
    // and the scenes.
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    testing_support::LogCapture log;
};

TEST_F(AppTest, CreationStepsRunInOrder)
{
    // A rate other than the expected 60, so that the probe below can tell that creation changed
    // it.
    driver.SetTargetFrameRate(30);
    driver.GetSettings().SetString("Language", "japanese");
    std::vector<std::string> seen;
    // The loader serves as a probe in the middle of creation: the frame rate and font are already
    // set, while no view is open yet. It stands in for the real loader, so it also loads the
    // sample texts.
    App::SetConfigLoader(
        [&]
        {
            seen.push_back("rate " + std::to_string(driver.TargetFrameRate()));
            seen.push_back("font " + driver.DefaultFontName() + " " + uikit::Root::Instance().defaultFont());
            seen.push_back("language " + std::to_string(static_cast<int>(client::LanguageHelper::LANGUAGE_TYPE)));
            seen.push_back("views " + std::to_string(uikit::Root::Instance().numChildren()));
            startup_tests::LoadSampleTexts();
        });
    ASSERT_NE(MakeApp(), nullptr);
    EXPECT_THAT(seen, ::testing::ElementsAre("rate 60", "font Oswald Oswald", "language 0", "views 0"));
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, LanguageType::JAPANESE);
    const auto& stack = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack();
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_NE(dynamic_cast<client::LoginView*>(stack.back()), nullptr);
    EXPECT_TRUE(hotload::Host::Started());
}

TEST_F(AppTest, ACreationErrorIsLoggedAndTheLaterStepsDoNotRun)
{
    // THAI differs from the stored korean, so finding it unchanged proves that the language step
    // was not reached. The loader's exception is logged and does not leave MakeApp.
    client::LanguageHelper::LANGUAGE_TYPE = LanguageType::THAI;
    driver.GetSettings().SetString("Language", "korean");
    App::SetConfigLoader([] { throw std::runtime_error("Config asset missing"); });
    MakeApp();
    EXPECT_TRUE(log.Contains("Config asset missing"));
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, LanguageType::THAI) << "the language step did not run";
    EXPECT_EQ(uikit::Root::Instance().numChildren(), 0u);
    EXPECT_FALSE(hotload::Host::Started());
}

TEST_F(AppTest, WithoutTheSettingTheLanguageKeepsItsValue)
{
    App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    // No setting is stored here. A missing setting leaves the language alone, unlike an unknown
    // name, which ParseLanguage turns into ENGLISH.
    client::LanguageHelper::LANGUAGE_TYPE = LanguageType::MALAY;
    MakeApp();
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, LanguageType::MALAY);
}

TEST_F(AppTest, StoredLanguageNamesOnlyTheSeven)
{
    // Letter case and outer blanks do not count, so "  Korean\t" is KOREAN. The rest must match a
    // whole name: an inner space, an extra letter or a number gives ENGLISH.
    const std::vector<std::pair<std::string, LanguageType>> cases = {
        {"korean", LanguageType::KOREAN},
        {"KOREAN", LanguageType::KOREAN},
        {"  Korean\t", LanguageType::KOREAN},
        {"zh_hant", LanguageType::ZH_HANT},
        {"Vietnamese", LanguageType::VIETNAMESE},
        {"thai", LanguageType::THAI},
        {"max", LanguageType::ENGLISH},
        {"MAX", LanguageType::ENGLISH},
        {"7", LanguageType::ENGLISH},
        {"1", LanguageType::ENGLISH},
        {"", LanguageType::ENGLISH},
        {"kor ean", LanguageType::ENGLISH},
        {"koreanx", LanguageType::ENGLISH},
        {"한국어", LanguageType::ENGLISH},
    };
    for (const auto& [text, language] : cases)
    {
        EXPECT_EQ(App::ParseLanguage(text), language) << text;
    }
}

// The timers' clock, counting its reads: a tick that finds nothing due reads it once, when it looks at the head.
class CountingClock final : public engine::IClock
{
public:
    explicit CountingClock(const engine::IClock& inner) : m_inner(inner) {}
    std::uint64_t NowMs() const override
    {
        ++reads;
        return m_inner.NowMs();
    }
    // Mutable because NowMs is const.
    mutable int reads = 0;

private:
    const engine::IClock& m_inner;
};

TEST_F(AppTest, EachFrameTicksTheTimersTwice)
{
    App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    MakeApp();
    CountingClock timerClock(clock);
    kest::TimerUtil::SetClock(timerClock);
    int fired = 0;
    kest::TimerUtil::AddTimer("due", 5, 0, [&] { ++fired; });
    // Keeps a timer waiting after "due" has fired, so that a later tick still has a head to look
    // at and reads the clock.
    kest::TimerUtil::AddTimer("far", 1'000'000, 0, [] {});

    driver.Step(10);
    EXPECT_EQ(fired, 1) << "due at the first tick, fired once";
    // Cleared after the step that fired a timer; in the next one nothing is due, so one read
    // stands for one tick.
    timerClock.reads = 0;
    driver.Step(10);
    EXPECT_EQ(timerClock.reads, 2) << "the world's tick, then the application object's";
    EXPECT_EQ(fired, 1);
}

TEST_F(AppTest, KeyGStopsTheMatchMessengerOnlyWhenThereIsOne)
{
    App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    MakeApp();
    driver.GetInput().QueuePress(engine::KeyCode::G, 2);
    driver.GetInput().QueueRelease(engine::KeyCode::G, 2);
    driver.Step(16);
    driver.Step(16);
    EXPECT_TRUE(log.Errors().empty()) << "no manager: nothing happens";

    FakeMatchMessenger messenger;
    bool managerExists = false;
    // The finder reads the flag at each call, so changing managerExists below is enough to make
    // the messenger appear.
    client::MatchMessengerAccess::SetFinder([&]() -> client::IMatchMessenger*
                                            { return managerExists ? &messenger : nullptr; });
    driver.GetInput().QueuePress(engine::KeyCode::G, 3);
    driver.GetInput().QueueRelease(engine::KeyCode::G, 3);
    driver.Step(16);
    EXPECT_EQ(messenger.stops, 0) << "a manager without a match messenger";

    managerExists = true;
    driver.GetInput().QueuePress(engine::KeyCode::G, 4);
    driver.GetInput().QueueRelease(engine::KeyCode::G, 4);
    driver.Step(16);
    // The second step shows that one tap stops the messenger once, not again in the following
    // frame.
    driver.Step(16);
    EXPECT_EQ(messenger.stops, 1);
}

TEST_F(AppTest, QuitDestroysTheWorld)
{
    App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    MakeApp();
    driver.Step(16);
    // Makes sure a view was open, so that the empty package registry below is the work of the quit
    // handler.
    ASSERT_EQ(uikit::Root::Instance().numChildren(), 1u);
    hotload::Host::RunQuitHandler();
    EXPECT_EQ(uikit::PackageRegistry::Instance().PackageCount(), 0u) << "the view stack was de-initialised";
}

} // namespace
