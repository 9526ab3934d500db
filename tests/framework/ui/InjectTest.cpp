/*
 * Checks how a component's members are filled from a built design. Classes list their members in a
 * static Bind table, and injection looks up each name or dotted path below the view component,
 * builds nested components and then calls OnInjected. SetViewComponent has to come before Inject,
 * because the names are looked up there. Element members are plain pointers into the tree, so the
 * tree must outlive their use, while nested components are owned by the panel. The last tests
 * build components from a skin or a named design and add up positions over parent elements.
 */
#include <string>
#include <vector>

#include "framework/ui/FGUIHelper.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "framework/ui/UiElementExtensions.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/List.hpp"
#include "tests/framework/ui/UiFixture.hpp"

namespace
{

using mox::ui::BaseComponent;
using mox::ui::Binder;
using ui_tests::UiFixture;

class WalletPanel : public BaseComponent
{
    MOX_TYPE_NAME(WalletPanel, "Tests.WalletPanel")
public:
    using Self = WalletPanel;
    using Super = BaseComponent;
    static void Bind(Binder<Self>& b) { b.Field("TxtCoin", &Self::TxtCoin); }

    // Records whether TxtCoin was already set, which shows that a component's members are filled
    // before its OnInjected runs.
    void OnInjected() override
    {
        UiFixture::TraceFor(std::string("WalletPanel.OnInjected coin=") + (TxtCoin != nullptr ? "set" : "none"));
        BaseComponent::OnInjected();
    }

    uikit::TextField* TxtCoin = nullptr;
};

class ShopBase : public BaseComponent
{
    MOX_TYPE_NAME(ShopBase, "Tests.ShopBase")
public:
    using Self = ShopBase;
    using Super = BaseComponent;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Shop"};
    static void Bind(Binder<Self>& b) { b.Field("TxtTitle", &Self::TxtTitle); }

    uikit::TextField* TxtTitle = nullptr;
};

// A derived class with a table of its own; the base's is included.
class ShopPanel : public ShopBase
{
    MOX_TYPE_NAME(ShopPanel, "Tests.ShopPanel")
public:
    using Self = ShopPanel;
    using Super = ShopBase;
    static void Bind(Binder<Self>& b)
    {
        b.Field("BtnBuy", &Self::BtnBuy);
        // The dotted path steps into the nested element: ListWallet is looked up among ComWallet's
        // children, not the shop's own.
        b.Field("ListWallet", &Self::ListWallet, "ComWallet.ListWallet");
        b.Field("ComWallet", &Self::ComWallet);
        b.Field("open", &Self::Open);
        b.Field("tab", &Self::Tab);
        // Icon is an image in the design, so this text field has to end up null.
        b.Field("Icon", &Self::IconAsText);
        b.Field("Missing", &Self::Missing);
        // An int is no kind of element; it is listed as Other and keeps its 42.
        b.Field("Count", &Self::Count);
        b.Property("Title", &Self::SetTitle, "TxtTitle");
        // The design has no child of this name, yet the setter is still called once, with null.
        b.Property("Nothing", &Self::SetNothing);
    }

    void OnInjected() override
    {
        UiFixture::TraceFor("ShopPanel.OnInjected");
        BaseComponent::OnInjected();
    }
    void SetTitle(uikit::TextField* field) { title = field; }
    void SetNothing(uikit::Image* image)
    {
        nothingCalls++;
        nothing = image;
    }

    uikit::Button* BtnBuy = nullptr;
    uikit::List* ListWallet = nullptr;
    std::unique_ptr<WalletPanel> ComWallet;
    uikit::Transition* Open = nullptr;
    uikit::StateController* Tab = nullptr;
    // Starts as a non-null marker, so that the test can tell a written null from a member left
    // alone. It must not be dereferenced before injection.
    uikit::TextField* IconAsText = reinterpret_cast<uikit::TextField*>(1);
    uikit::Image* Missing = reinterpret_cast<uikit::Image*>(1);
    int Count = 42;
    uikit::TextField* title = nullptr;
    uikit::Image* nothing = reinterpret_cast<uikit::Image*>(1);
    int nothingCalls = 0;
};

// Points into a nested component that the design does not have.
class BrokenPaths : public BaseComponent
{
    MOX_TYPE_NAME(BrokenPaths, "Tests.BrokenPaths")
public:
    using Self = BrokenPaths;
    using Super = BaseComponent;
    static void Bind(Binder<Self>& b)
    {
        // The container is missing, so there is nowhere to look for the list and the member keeps
        // its marker value.
        b.Field("ListWallet", &Self::ListWallet, "ComNone.ListWallet");
        b.Field("ComNone", &Self::ComNone);
        b.Field("BtnBuy", &Self::BtnBuy);
        b.Field("TxtTitle", &Self::TxtTitle);
        // Unlike a property whose own element is missing, one whose container is missing does not
        // get its setter called.
        b.Property("List", &Self::SetList, "ComNone.ListWallet");
        // A component property with no element to build from is not called with null either.
        b.Property("Com", &Self::SetCom);
    }
    void SetList(uikit::List*) { ++setterCalls; }
    void SetCom(std::unique_ptr<WalletPanel>) { ++setterCalls; }

    uikit::List* ListWallet = reinterpret_cast<uikit::List*>(1);
    std::unique_ptr<WalletPanel> ComNone;
    uikit::Button* BtnBuy = nullptr;
    // A component member whose child is a text field, not a component.
    std::unique_ptr<WalletPanel> TxtTitle;
    int setterCalls = 0;
};

class NoSkinPanel : public BaseComponent
{
};

class Inject_ui : public UiFixture
{
protected:
    // The package must be added before an object can be made from it. The caller owns the returned
    // tree.
    std::unique_ptr<uikit::Element> Shop()
    {
        uikit::PackageRegistry::Instance().AddPackage("UI/Atlas/Main");
        return uikit::PackageRegistry::Instance().CreateObject("Main", "Shop");
    }
};

TEST_F(Inject_ui, FillsMembersByNameAndPathWithNestedComponentsFirst)
{
    // Declared before the panel and so destroyed after it, which keeps the panel's element
    // pointers valid for as long as it lives.
    std::unique_ptr<uikit::Element> design = Shop();
    uikit::Component& com = *design->asCom();
    ShopPanel panel;
    panel.SetViewComponent(&com);
    mox::ui::UiInject::Inject(panel);

    EXPECT_EQ(panel.BtnBuy, com.GetChild("BtnBuy"));
    EXPECT_EQ(panel.ListWallet, com.GetChild("ComWallet")->asCom()->GetChild("ListWallet"));
    ASSERT_NE(panel.ComWallet, nullptr);
    EXPECT_EQ(panel.ComWallet->ViewComponent(), com.GetChild("ComWallet"));
    EXPECT_EQ(panel.ComWallet->TxtCoin, panel.ComWallet->ViewComponent()->GetChild("TxtCoin"));
    EXPECT_EQ(panel.Open, com.GetTransition("open"));
    EXPECT_EQ(panel.Tab, com.GetController("tab"));
    EXPECT_EQ(panel.TxtTitle, com.GetChild("TxtTitle")) << "the base class's table";
    EXPECT_EQ(panel.title, com.GetChild("TxtTitle"));
    EXPECT_EQ(panel.IconAsText, nullptr) << "an element of another class gives none";
    EXPECT_EQ(panel.Missing, nullptr);
    EXPECT_EQ(panel.Count, 42);
    EXPECT_EQ(panel.nothing, nullptr);
    EXPECT_EQ(panel.nothingCalls, 1);
    // The nested component is finished, members and hook, before the outer one's hook runs.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"WalletPanel.OnInjected coin=set", "ShopPanel.OnInjected"}));

    // Missing non-component fields warn; properties stay silent; nothing is an error.
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"FGUI--Can not find ---Icon", "FGUI--Can not find ---Missing"}));
}

TEST_F(Inject_ui, MissingContainerOrComponentIsLoggedAndTheOtherMembersAreStillFilled)
{
    std::unique_ptr<uikit::Element> design = Shop();
    BrokenPaths broken;
    broken.SetViewComponent(design->asCom());
    mox::ui::UiInject::Inject(broken);
    // Errors come in table order. The first names the member's type, since its path failed at the
    // container; the other two name the member. The properties add none.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"FGUI--Can not find ---uikit.List", "FGUI--Can not find ---ComNone",
                                        "FGUI--Can not find ---TxtTitle"}));
    EXPECT_EQ(broken.TxtTitle, nullptr);
    EXPECT_EQ(broken.ListWallet, reinterpret_cast<uikit::List*>(1)) << "keeps its value";
    EXPECT_EQ(broken.ComNone, nullptr);
    EXPECT_EQ(broken.BtnBuy, design->asCom()->GetChild("BtnBuy"));
    EXPECT_EQ(broken.setterCalls, 0);
}

TEST_F(Inject_ui, TablesListOwnMembersFirstThenTheBases)
{
    const auto& fields = mox::ui::UiInject::GetAllField<ShopPanel>();
    // Eight members of ShopPanel, then the one of ShopBase.
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields.front().Name, "BtnBuy");
    EXPECT_EQ(fields.back().Name, "TxtTitle");
    // The dotted path is stored as its parts, container first.
    EXPECT_EQ(fields[1].Attribute.Names, (std::vector<std::string>{"ComWallet", "ListWallet"}));
    EXPECT_EQ(fields[2].Kind, mox::ui::MemberKind::Component);
    EXPECT_EQ(fields[7].Kind, mox::ui::MemberKind::Other);
    EXPECT_EQ(mox::ui::UiInject::GetAllProperties<ShopPanel>().size(), 2u);

    std::unique_ptr<uikit::Element> design = Shop();
    ShopPanel panel;
    uikit::Element* buy = design->asCom()->GetChild("BtnBuy");
    EXPECT_TRUE(mox::ui::UiInject::SetFieldOrPropertyValue(panel, "BtnBuy", buy));
    EXPECT_EQ(panel.BtnBuy, buy);
    EXPECT_FALSE(mox::ui::UiInject::SetFieldOrPropertyValue(panel, "NoSuchField", buy));
    // The name is known, but a button is not a Transition, so the call reports false.
    EXPECT_FALSE(mox::ui::UiInject::SetFieldOrPropertyValue(panel, "open", buy));
}

TEST_F(Inject_ui, CreateComponentBuildsTheSkinOrTheNamedDesign)
{
    // ShopPanel has no kSkin of its own and uses the one from ShopBase. No package was added in
    // this test, so the helper loads it itself.
    std::unique_ptr<ShopPanel> panel = mox::ui::FGUIHelper::CreateComponent<ShopPanel>();
    ASSERT_NE(panel->ViewComponent(), nullptr);
    EXPECT_EQ(panel->ViewComponent()->name(), "Shop");
    EXPECT_NE(panel->BtnBuy, nullptr);

    // The caller places it.
    std::unique_ptr<uikit::Element> object = panel->ReleaseViewObject();
    // Ownership moves to the caller, but the panel keeps its plain pointer to the same element.
    EXPECT_EQ(object.get(), panel->ViewComponent());
    uikit::Root::Instance().AddChild(std::move(object));
    // Takes the element out of the root, although the root owns it by now.
    panel->OnDispose();
    EXPECT_EQ(uikit::Root::Instance().numChildren(), 0u);

    // WalletPanel has no skin, so path, package and component are named in the call.
    std::unique_ptr<WalletPanel> wallet =
        mox::ui::FGUIHelper::CreateComponent<WalletPanel>("UI/Atlas/Main", "Main", "Wallet");
    EXPECT_NE(wallet->TxtCoin, nullptr);
    EXPECT_THROW(mox::ui::FGUIHelper::CreateComponent<WalletPanel>("UI/Atlas/Main", "Main", "Nope"),
                 mox::ui::MissingDesign);
}

TEST_F(Inject_ui, CreateComponentWithoutSkinFailsWithTheFixedText)
{
    try
    {
        mox::ui::FGUIHelper::CreateComponent<NoSkinPanel>();
        FAIL() << "no error";
    }
    catch (const mox::MissingSkin& error)
    {
        EXPECT_STREQ(error.what(), "Menu must have a SkinAttribute to define skin");
    }
    // The skin is checked before any package is loaded.
    EXPECT_EQ(uikit::PackageRegistry::Instance().PackageCount(), 0u) << "no component was built";
}

TEST_F(Inject_ui, GlobalBoundsAddTheParentsPositions)
{
    uikit::Root& root = uikit::Root::Instance();
    auto* com = root.AddChild(std::make_unique<uikit::Component>())->asCom();
    com->SetPosition(100, 50);
    uikit::Element* image = com->AddChild(std::make_unique<uikit::Image>());
    image->SetPosition(10, 20);
    image->SetSize(30, 40);
    // Positions are summed up through the parent and the size is kept: 100 + 10 = 110 and 50 + 20
    // = 70.
    EXPECT_EQ(mox::ui::UiElementExtensions::GlobalBounds(*image), (uikit::Rect{110, 70, 30, 40}));
    EXPECT_EQ(mox::ui::UiElementExtensions::LocalToGlobalXY(*image), (uikit::Point{110, 70}));

    root.SetContentScaleFactor(2.0f);
    // The element's own offset is divided by the scale and the parent's is not: 100 + 10 / 2 = 105
    // and 50 + 20 / 2 = 60.
    EXPECT_EQ(mox::ui::UiElementExtensions::LocalToParentXY(*image), (uikit::Point{105, 60}));
    mox::ui::UiElementExtensions::MoveChildToTop(*image, 9);
    EXPECT_EQ(image->sortingOrder(), 9);
}

} // namespace
