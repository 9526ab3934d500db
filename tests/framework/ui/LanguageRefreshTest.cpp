/*
 * Checks that injecting a component also puts looked-up texts into its elements. An element's data
 * string is the key, the installed lookup turns it into a text, and the text goes where that kind
 * of element keeps it. SetUp builds the shop design, and the tests read its elements after Inject.
 */
#include <map>
#include <string>

#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Label.hpp"
#include "tests/framework/ui/UiFixture.hpp"

namespace
{

using ui_tests::UiFixture;

// Binds no members, so the tests see the text refresh alone.
class Plain : public mox::ui::BaseComponent
{
};

class LanguageRefresh_ui : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        uikit::PackageRegistry::Instance().AddPackage("UI/Atlas/Main");
        design = uikit::PackageRegistry::Instance().CreateObject("Main", "Shop");
        shop = design->asCom();
        component.SetViewComponent(shop);
    }

    // The child must exist, as it is dereferenced; one of another kind makes the reference cast
    // throw std::bad_cast.
    template <class T>
    T& Child(const char* name)
    {
        return dynamic_cast<T&>(*shop->GetChild(name));
    }

    std::unique_ptr<uikit::Element> design;
    uikit::Component* shop = nullptr;
    Plain component;
};

TEST_F(LanguageRefresh_ui, KeyedTextsTakeTheLookupsTextByElementKind)
{
    std::vector<std::string> asked;
    // The lookup refers to a local, so it must not be called after the test body ends; TearDown
    // resets it.
    mox::ui::TextLookup::Set(
        [&asked](const std::string& key)
        {
            asked.push_back(key);
            return "<" + key + ">";
        });
    mox::ui::UiInject::Inject(component);

    auto& button = Child<uikit::Button>("BtnBuy");
    EXPECT_EQ(button.title(), "<BUY>");
    EXPECT_EQ(button.GetTextField()->autoSize(), uikit::AutoSizeType::Shrink);
    auto& price = dynamic_cast<uikit::TextField&>(*button.GetChild("TxtPrice"));
    EXPECT_EQ(price.text(), "<PRICE>");
    EXPECT_EQ(price.autoSize(), uikit::AutoSizeType::Shrink);

    auto& title = Child<uikit::TextField>("TxtTitle");
    EXPECT_EQ(title.text(), "<TITLE>");
    EXPECT_EQ(title.autoSize(), uikit::AutoSizeType::Shrink);

    auto& label = Child<uikit::Label>("LblName");
    EXPECT_EQ(label.title(), "<NAME>");

    // Without a data key, neither the text nor the auto size is touched.
    auto& plain = Child<uikit::TextField>("TxtPlain");
    EXPECT_EQ(plain.text(), "plain");
    EXPECT_EQ(plain.autoSize(), uikit::AutoSizeType::None);

    // The button before its children, depth first.
    EXPECT_EQ(asked, (std::vector<std::string>{"BUY", "PRICE", "TITLE", "NAME"}));
}

TEST_F(LanguageRefresh_ui, WithoutALookupTheKeyIsTheText)
{
    mox::ui::UiInject::Inject(component);
    // The fixture's reset removed any earlier lookup, so the key itself replaces the text "title"
    // from the design.
    EXPECT_EQ(Child<uikit::TextField>("TxtTitle").text(), "TITLE");
}

} // namespace
