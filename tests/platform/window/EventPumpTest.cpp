// SDL's events as a window delivers them, through the pump, the frame's input and the stage to the login design.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/UiScript.hpp"
#include "platform/window/EventPump.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

using uikit::EventContext;

class window_EventPump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pump.ready());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        uikit::Screen::SetSize(1920, 1080);
        root.ResetForTests();
        uikit::Stage::Instance().ReleaseTouches();
        registry.RemoveAllPackages();
        ASSERT_NE(registry.AddPackageFromBytes("UI/Atlas/Main", testing_support::ReadSourceFile("data/ui/Main.json")),
                  nullptr);
        login = root.AddChild(registry.CreateObject("Main", "Login"))->asCom();
        login->GetChild("ComWating")->SetVisible(false);
        login->GetChild("BtnLogin")->onClick().Add([this](EventContext&) { ++clicks; });
        uikit::Stage::Instance().gameObject();
        pump.SetWindowSize(1920, 1080);
    }
    void TearDown() override
    {
        uikit::Screen::SetSize(1920, 1080);
        root.ResetForTests();
        uikit::Stage::Instance().ReleaseTouches();
        registry.RemoveAllPackages();
    }

    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        }
        else
        {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // One frame with the events pumped before its latch, as the client's frame loop does.
    void Frame()
    {
        pump.Pump(driver);
        driver.Step(16);
    }

    testing_support::LogCapture logs;
    engine::EventPump pump;
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    engine::EngineRuntime runtime{driver, scenes};
    uikit::Root& root = uikit::Root::Instance();
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    uikit::Component* login = nullptr;
    int clicks = 0;
};

TEST_F(window_EventPump, MouseDownAndUpAtTheButtonIsOneClickAtAnyContentScale)
{
    PushMouse(SDL_MOUSEBUTTONDOWN, 960, 868);
    PushMouse(SDL_MOUSEBUTTONUP, 960, 868);
    Frame();
    EXPECT_EQ(clicks, 1);

    // Window (1200, 1085) at scale 1.25 is the root's (960, 868).
    root.SetContentScaleFactor(1.25F);
    root.ApplyContentScaleFactor();
    std::vector<uikit::Point> begins;
    login->onTouchBegin().Add([&begins](EventContext& context) { begins.push_back(context.position); });
    PushMouse(SDL_MOUSEBUTTONDOWN, 1200, 540);
    PushMouse(SDL_MOUSEMOTION, 1200, 1085);
    PushMouse(SDL_MOUSEBUTTONUP, 1200, 1085);
    Frame();
    ASSERT_EQ(begins.size(), 1U);
    EXPECT_EQ(begins[0], (uikit::Point{960, 432}));
    EXPECT_EQ(clicks, 1) << "a touch that began off the button does not click it";
    PushMouse(SDL_MOUSEBUTTONDOWN, 1200, 1085);
    PushMouse(SDL_MOUSEBUTTONUP, 1200, 1085);
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(window_EventPump, FingersAreTouchesByIdAndTouchMadeMouseEventsAreDropped)
{
    // SDL doubles each finger as mouse events; only the finger counts.
    PushFinger(SDL_FINGERDOWN, 77, 0.5F, 868.0F / 1080.0F);
    PushMouse(SDL_MOUSEBUTTONDOWN, 960, 868, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 12, 0.1F, 0.1F);
    Frame();
    const engine::Input& input = driver.GetInput();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_FLOAT_EQ(input.GetTouch(1).position.x, 192.0F);
    PushFinger(SDL_FINGERUP, 77, 0.5F, 868.0F / 1080.0F);
    PushMouse(SDL_MOUSEBUTTONUP, 960, 868, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(window_EventPump, KeysFocusResizeAndCloseReachTheEngine)
{
    std::vector<bool> focus;
    driver.AddFocusHook([this, &focus] { focus.push_back(driver.HasApplicationFocus()); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_g;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&window);
    Frame();
    EXPECT_TRUE(driver.GetInput().GetKeyUp(engine::KeyCode::G));
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    EXPECT_FALSE(driver.QuitRequested());
    window.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.window.data1 = 1280;
    window.window.data2 = 720;
    SDL_PushEvent(&window);
    pump.Pump(driver);
    EXPECT_TRUE(pump.resized());
    EXPECT_EQ(uikit::Screen::width(), 1280);
    EXPECT_EQ(uikit::Screen::height(), 720);
    EXPECT_EQ(uikit::Stage::Instance().contentScaler().applyCount(), 1);
    window.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&window);
    pump.Pump(driver);
    EXPECT_FALSE(pump.resized());
    EXPECT_TRUE(driver.QuitRequested());
}

TEST_F(window_EventPump, TheWheelScrollsThePaneUnderTheMouse)
{
    // A 100-high pane at the root's (100, 100) over the login design, its content 400 high.
    auto pane = std::make_unique<uikit::Component>();
    pane->SetOverflow(uikit::Overflow::Scroll);
    pane->SetPosition(100, 100);
    pane->SetSize(200, 100);
    pane->SetSortingOrder(10);
    auto content = std::make_unique<uikit::Component>();
    content->SetSize(200, 400);
    pane->AddChild(std::move(content));
    auto* scrolled = static_cast<uikit::Component*>(root.AddChild(std::move(pane)));
    root.SetContentScaleFactor(1.25F);
    root.ApplyContentScaleFactor();
    const auto wheel =
        [](int x, int y, float turns, Uint32 which = 0, SDL_MouseWheelDirection direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = which;
        event.wheel.y = static_cast<Sint32>(turns);
        event.wheel.preciseY = turns;
        event.wheel.direction = direction;
        event.wheel.mouseX = x;
        event.wheel.mouseY = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    };
    // Window (250, 250) is the root's (200, 200): below the pane; (350, 240) the root's (280, 192): in it.
    wheel(250, 250, -1);
    Frame();
    EXPECT_EQ(scrolled->scrollY(), 0);
    wheel(350, 240, -1);
    wheel(350, 240, -1, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(scrolled->scrollY(), uikit::Stage::WheelStep) << "towards the user moves the content up, once";
    wheel(350, 240, -1, 0, SDL_MOUSEWHEEL_FLIPPED);
    Frame();
    EXPECT_EQ(scrolled->scrollY(), 0) << "a flipped wheel counts the other way";
}

TEST_F(window_EventPump, ScriptedPointerLinesDispatchAsTheMouseDoes)
{
    uikit::UiScript script;
    std::string error;
    ASSERT_TRUE(script.Load("1:down:960,868\n1:move:100,100\n1:up:960,868\n2:down:100,100\n2:up:960,868\n"
                            "3:down:12,x\n",
                            "s.txt", error))
        << error;
    std::string failure;
    EXPECT_TRUE(script.RunFrame(1, failure)) << failure;
    EXPECT_EQ(clicks, 1) << "a move away and back still clicks, as with the mouse";
    EXPECT_TRUE(script.RunFrame(2, failure)) << failure;
    EXPECT_EQ(clicks, 1) << "a touch that began off the button does not click it";
    EXPECT_FALSE(script.RunFrame(3, failure));
    EXPECT_NE(failure.find("line 6: down 12,x failed"), std::string::npos) << failure;
}

} // namespace
