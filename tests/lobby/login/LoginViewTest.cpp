/*
 * Pushes the login view into a view system whose design package is read from memory, then checks
 * its flags, cache entry, controller, skin and place under the UI root. The package entry must
 * exist before the push, because the view's skin is looked up by that path.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/login/LoginView.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/uikit/Root.hpp"
#include "tests/framework/ui/UiFixture.hpp"

namespace
{

// The login design the view is built from: its root component and the members the login flow reaches.
constexpr const char* LoginPackage = R"({
  "name": "Main",
  "components": [
    { "name": "Login", "children": [ { "kind": "button", "name": "BtnLogin", "data": "LOGIN" } ] }
  ]
})";

class LoginViewTest : public ui_tests::UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The entry name is the skin's ResPath, "UI/Atlas/Main", with ".json" added; a different
        // name would leave the view without its design.
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", LoginPackage);
    }
};

TEST_F(LoginViewTest, PushedFirstItIsTheCachedExclusiveLoginDesignWithItsController)
{
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    client::LoginView& view = views.Push<client::LoginView>();
    EXPECT_TRUE(view.Exclusive());
    EXPECT_TRUE(view.AutoCache());
    EXPECT_EQ(views.Cached<client::LoginView>(), &view);
    // The cast gives null for a controller of another type as well as for none, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<client::LoginController*>(view.Controller()), nullptr);
    EXPECT_FALSE(view.Data().has_value());
    EXPECT_EQ(client::LoginView::Connector, nullptr);
    ASSERT_EQ(uikit::Root::Instance().numChildren(), 1u);
    EXPECT_EQ(uikit::Root::Instance().GetChildAt(0)->name(), "LoginView");
    EXPECT_EQ(client::LoginView::kSkin.ResPath, "UI/Atlas/Main");
    EXPECT_EQ(client::LoginView::kSkin.Component, "Login");

    EXPECT_EQ(&views.Push<client::LoginView>(), &view) << "a second push reuses the cached view";
    EXPECT_EQ(views.MenuStack().size(), 1u);
}

} // namespace
