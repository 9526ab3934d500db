/*
 * Shows, hides and shows again the loading view over the client's real UI package, and checks
 * apart from that that its text key has a filled row in seven language columns. The fixture
 * registers the package JSON as an in-memory resource before the test body runs, so that the first
 * Show can build the view from it.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/UIViewSystem.hpp"
#include "lobby/loading/LoadingView.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/uikit/TextField.hpp"
#include "tests/framework/ui/UiFixture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace
{

// The view stack over the client's own package "UI/Atlas/Main" (data/ui/Main.json) in place of the test one.
class LoadingViewTest : public ui_tests::UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        const std::string package = testing_support::ReadSourceFile("data/ui/Main.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no view is built from
        // an empty package.
        ASSERT_FALSE(package.empty());
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", package);
    }
};

TEST_F(LoadingViewTest, ShowsAndHidesOverTheClientsPackage)
{
    auto& views = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
    client::LoadingView& view = views.Show<client::LoadingView>();
    ASSERT_NE(view.ViewComponent(), nullptr);
    EXPECT_TRUE(view.ViewComponent()->visible());
    EXPECT_EQ(view.ViewComponent()->name(), "LoadingView");
    EXPECT_TRUE(views.MenuStack().empty()) << "shown beside the stack";
    // The cast gives null for a child of another type as well as for a null child, so the next
    // check covers both.
    auto* text = dynamic_cast<uikit::TextField*>(view.ViewComponent()->GetChild("TxtLoading"));
    ASSERT_NE(text, nullptr);

    EXPECT_EQ(view.ViewComponent()->sortingOrder(), 8888);
    EXPECT_NE(dynamic_cast<client::LoadingController*>(view.Controller()), nullptr);
    EXPECT_FALSE(view.Exclusive()) << "putting it up never removes the screen beneath";

    views.Hide<client::LoadingView>();
    // The reference is still used after Hide, which relies on hiding to keep the view alive; the
    // address comparison below confirms it.
    EXPECT_FALSE(view.ViewComponent()->visible());
    EXPECT_EQ(&views.Show<client::LoadingView>(), &view) << "shown again, the same view";
    EXPECT_TRUE(view.ViewComponent()->visible());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(LoadingViewTextTest, ItsLanguageKeyHasARowInEveryLanguage)
{
    const auto rows = nlohmann::json::parse(testing_support::ReadSourceFile("data/config/Client.json")).at("Language");
    const nlohmann::json* loading = nullptr;
    for (const auto& row : rows)
    {
        if (row.at("ID") == "LOADING")
        {
            loading = &row;
        }
    }
    ASSERT_NE(loading, nullptr);
    for (const char* column : {"ENGLISH", "KOREAN", "JAPANESE", "THAI", "VIETNAMESE", "MALAY", "ZH_HANT"})
    {
        // Checked first because at() on a missing column would throw without naming it.
        ASSERT_TRUE(loading->contains(column)) << column;
        EXPECT_FALSE(loading->at(column).get<std::string>().empty()) << column;
    }
}

} // namespace
