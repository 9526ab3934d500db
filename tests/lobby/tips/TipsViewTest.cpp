/*
 * Checks the message box and the wallet reconnect window, from what is pushed with them to what
 * their buttons do. The kind of the parameter or the exact text decides the title, the caption of
 * OK, and whether OK quits, calls back, resumes a wallet or returns to another view. The tests
 * push a window on the view stack of a login harness, click, and read the stack, the quit request
 * and the stored settings. Views are cached, so a window must set its texts again at each push.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/LoginView.hpp"
#include "lobby/main/ClientControl.hpp"
#include "lobby/tips/TipsView.hpp"
#include "lobby/wallet/WalletReconnectView.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginHarness.hpp"

namespace
{
using client::TipsView;
using testing_support::LoginHarness;

// The box recognises its special cases by their text, so the tests pass the looked up text and not
// the key.
std::string Text(const char* key)
{
    return client::LanguageHelper::GetLanguage(key);
}

// Looked up at each call and not kept, so a callback that runs later reaches the system of the
// world it runs in.
mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

// "@KEY": the text of KEY in the loaded rows; anything else as it is.
std::string Resolve(const std::string& text)
{
    return text.starts_with("@") ? Text(text.substr(1).c_str()) : text;
}

// Adds nothing to its base. It is there to show that the box accepts a parameter through its base
// type and not by exact type alone.
struct DerivedExchange : client::ExchangeParameter
{
};

// Walks the box through its kinds of input, one harness per row, and compares what it shows and
// what a click on OK leaves behind.
TEST(TipsViewTest, KindsAndTextsDecideTitleCaptionAndOk)
{
    struct Case
    {
        const char* name;
        // A function and not a ready value, because the table is built before the harness. The
        // texts and parameters are made inside the row's own harness, and the expected "@KEY"
        // texts are resolved there too.
        std::function<std::any(int& calls)> data;
        std::string title;
        std::string caption;
        bool quits;
        std::vector<std::string> stackAfter;
        int calls;
    };
    // The stack is written from the bottom up. This is the common outcome: the box closes and the
    // login view remains.
    const std::vector<std::string> login = {"LoginView"};
    const std::vector<Case> cases = {
        {"plain text", [](int&) { return std::any(std::string("hello")); }, "hello", "@OK", false, login, 0},
        {"NET_CONNECT_ERROR", [](int&) { return std::any(Text("NET_CONNECT_ERROR")); }, "@NET_CONNECT_ERROR", "@OK",
         true, login, 0},
        {"LOGIN_FAILE", [](int&) { return std::any(Text("LOGIN_FAILE")); }, "@LOGIN_FAILE", "@QUIT", true, login, 0},
        {"WALLET_SERVER_FAIL", [](int&) { return std::any(Text("WALLET_SERVER_FAIL")); }, "@WALLET_SERVER_FAIL",
         "@QUIT", true, login, 0},
        {"VERSION_NOT_MATCH", [](int&) { return std::any(Text("VERSION_NOT_MATCH")); }, "@VERSION_NOT_MATCH", "@OK",
         true, login, 0},
        {"PVP_CONNECT_ERROR",
         [](int&) { return std::any(Text("PVP_CONNECT_ERROR")); },
         "@PVP_CONNECT_ERROR",
         "@OK",
         false,
         {"MainView"},
         0},
        {"SQUAD_GAME_SERVER_FAILED",
         [](int&) { return std::any(Text("SQUAD_GAME_SERVER_FAILED")); },
         "@SQUAD_GAME_SERVER_FAILED",
         "@OK",
         false,
         {"MainView"},
         0},
        {"WallectConnectFail",
         [](int&) { return mox::ui::MakeParam<client::WallectConnectFail>(); },
         "@WALLET_FAILED",
         "@OK",
         true,
         {"LoginView", "TipsView"},
         0},
        {"CreateRoomLevelLowParam",
         [](int& calls)
         {
             // The pointer leads into the parameter held by data, so what is written through it is
             // what the box receives.
             auto data = mox::ui::MakeParam<client::CreateRoomLevelLowParam>();
             auto* param = mox::ui::ParamAs<client::CreateRoomLevelLowParam>(data);
             param->Content = "level too low";
             param->Callback = [&calls] { ++calls; };
             return data;
         },
         "level too low", "@OK", false, login, 1},
        {"derived ExchangeParameter",
         [](int& calls)
         {
             // Made as the derived type but filled and read as ExchangeParameter.
             auto data = mox::ui::MakeParam<DerivedExchange>();
             auto* param = mox::ui::ParamAs<client::ExchangeParameter>(data);
             param->Title = "exchange";
             param->Callback = [&calls] { ++calls; };
             return data;
         },
         "exchange", "@OK", false, login, 1},
        {"ExchangeParameter without callback",
         [](int&)
         {
             // Callback is left unset, so OK has to cope with an empty one and just close the box.
             auto data = mox::ui::MakeParam<client::ExchangeParameter>();
             mox::ui::ParamAs<client::ExchangeParameter>(data)->Title = "plain";
             return data;
         },
         "plain", "@OK", false, login, 0},
        {"a callback's push is popped by the same OK",
         [](int& calls)
         {
             // OK runs the callback first and pops afterwards. The pop takes whatever is on top,
             // here the window that the callback has just pushed, so the box itself stays on the
             // stack. No title is set, hence the empty text.
             auto data = mox::ui::MakeParam<client::ExchangeParameter>();
             mox::ui::ParamAs<client::ExchangeParameter>(data)->Callback = [&calls]
             {
                 ++calls;
                 Views().Push<client::WalletReconnectView>(false);
             };
             return data;
         },
         "",
         "@OK",
         false,
         {"LoginView", "TipsView"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        LoginHarness harness;
        // Declared in the loop so that each row counts from 0. The callbacks hold a reference to
        // it, and it is still alive when the click runs them.
        int calls = 0;
        TipsView& tips = Views().Push<TipsView>(c.data(calls));
        EXPECT_EQ(tips.ViewComponent()->sortingOrder(), 999);
        EXPECT_EQ(tips.TxtTile->text(), Resolve(c.title));
        EXPECT_EQ(tips.BtnOK->title(), Resolve(c.caption));
        // Written before the click so that a change can be seen: WallectConnectFail has to set the
        // flag back to 0 and the other rows must leave it at 1.
        client::StoredSettingsOfRun().SetInt(client::ConnectedKey, 1);
        ASSERT_TRUE(uikit::Click(*tips.BtnOK));
        EXPECT_EQ(harness.Driver().QuitRequested(), c.quits);
        EXPECT_EQ(harness.Stack(), c.stackAfter);
        EXPECT_EQ(calls, c.calls);
        // The name is a plain character pointer, so it is made a string to compare the characters
        // and not the addresses.
        EXPECT_EQ(client::StoredSettingsOfRun().GetInt(client::ConnectedKey),
                  std::string(c.name) == "WallectConnectFail" ? 0 : 1);
    }
}

// Popping keeps the box object, and the next push gets the same one. Its caption still reads QUIT
// from the first text, so the push has to write OK again.
TEST(TipsViewTest, TheCaptionComesBackAfterAQuitBox)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    TipsView& tips = Views().Push<TipsView>(Text("LOGIN_FAILE"));
    EXPECT_EQ(tips.BtnOK->title(), Text("QUIT"));
    Views().Pop();
    EXPECT_EQ(&Views().Push<TipsView>(std::string("next")), &tips) << "one cached box";
    EXPECT_EQ(tips.BtnOK->title(), Text("OK"));
}

TEST(TipsViewTest, WalletReconnectTextResumesThroughTheSharedConnector)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    harness.Kit().GetKnobs().FailInitialize = std::nullopt;
    TipsView& tips = Views().Push<TipsView>(Text("WALLET_RE_CONNECT"));
    // Emptied just before the click, so a connector found afterwards must have been fetched by
    // that click.
    client::LoginView::Connector.reset();
    tips.ClickOk();
    // The outcome is read only after a frame has run, which gives the resume its turn.
    harness.Frame();
    EXPECT_NE(client::LoginView::Connector, nullptr) << "taken from the kit";
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"LoginView"}));

    // With no connector to be had from the kit, OK on the other wallet text must end in a log
    // line.
    harness.Kit().GetKnobs().NoConnector = true;
    Views().Push<TipsView>(Text("WALLET_NOT_CONNECT")).ClickOk();
    harness.Frame();
    EXPECT_TRUE(log.Contains("No WC connector"));
}

// Goes through the window's three ways out: a failed resume brings it back, Cancel closes it, and
// a resume that works leaves the view below on top.
TEST(WalletReconnectViewTest, OffersRetriesAndKeepsTheViewBelow)
{
    testing_support::LogCapture log;
    LoginHarness harness;
    auto& first = Views().Push<client::WalletReconnectView>(false);
    EXPECT_EQ(first.TxtTile->text(), Text("WALLET_RE_CONNECT"));
    EXPECT_EQ(first.BtnOK->title(), Text("CONNECT"));
    EXPECT_EQ(first.ViewComponent()->sortingOrder(), 999);

    // Nothing to resume: the window comes back in its retry form, the login view stays below it.
    ASSERT_TRUE(uikit::Click(*first.BtnOK));
    // Waits for the window to return, as the failed attempt takes some frames. The reference from
    // the first push is used again afterwards, which relies on the same object coming back.
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.Stack().size() == 2; }));
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"LoginView", "WalletReconnectView"}));
    EXPECT_EQ(first.TxtTile->text(), Text("WALLET_RE_CONNECT_FAILE"));
    EXPECT_EQ(first.BtnOK->title(), Text("RETRY"));

    ASSERT_TRUE(uikit::Click(*first.BtnCancel));
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"LoginView"}));

    // A session to resume: the window closes and the view below stays.
    harness.View().OnLoginButtonClicked();
    ASSERT_TRUE(harness.ClickFirstWallet());
    ASSERT_TRUE(harness.FramesUntil([&] { return harness.TopIsMainView(); }));
    Views().Push<client::WalletReconnectView>(false).ClickOk();
    // The condition is never true, so this runs frames for the full 50 ms and its result is of no
    // use. A retry window that came up late would be caught by the stack check that follows.
    harness.FramesUntil([&] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(harness.Stack(), (std::vector<std::string>{"MainView"}));
}

} // namespace
