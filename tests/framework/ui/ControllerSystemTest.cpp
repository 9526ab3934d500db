/*
 * Checks how controllers are made, looked up, dropped and bound to views. A controller is kept
 * once per type key, so views that name the same key share one object, and its change notice
 * redraws the bound views that are visible. The views count their redraws, and the recording
 * controllers write into the fixture's static trace, which the tests compare with the expected
 * calls. Pushing or showing a view already binds and redraws it, so the counters are set back to
 * zero before the step under test.
 */
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "tests/framework/ui/UiFixture.hpp"

namespace
{

using mox::ui::ControllerSystem;
using mox::ui::ControllerTypeKey;
using ui_tests::UiFixture;

class Wallet : public mox::ui::BaseController
{
public:
    // The value is stored before the notice goes out, since the redraws run inside that call and
    // would otherwise see the old one.
    void SetCoins(int value)
    {
        coins = value;
        NotifyStateChanged();
    }
    int coins = 0;
};

// A controller that records its life-cycle (a BaseController's steps are empty and final).
class Recording : public mox::ui::IController
{
public:
    void OnInitialize() override { UiFixture::TraceFor("OnInitialize"); }
    void RegisterMsg() override {}
    void UnRegisterMsg() override {}
    void OnDeInitialize() override { UiFixture::TraceFor("OnDeInitialize"); }
};

// Behaves like Recording but has a type, and so a key, of its own.
class Other : public Recording
{
};

class WalletView : public mox::ui::BaseView
{
public:
    std::optional<ControllerTypeKey> ControllerType() const override { return ControllerTypeKey::Of<Wallet>(); }
    int redraws = 0;

protected:
    void RefreshFromController() override { ++redraws; }
};

class ViewOne : public WalletView
{
    MOX_TYPE_NAME(ViewOne, "Tests.ViewOne")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewA"};
};

class ViewTwo : public WalletView
{
    MOX_TYPE_NAME(ViewTwo, "Tests.ViewTwo")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewB"};
    // Not exclusive, so pushing it pauses the view below instead of taking it off the stack, and
    // ViewOne stays bound.
    bool Exclusive() const override { return false; }
};

class ViewThree : public WalletView
{
    MOX_TYPE_NAME(ViewThree, "Tests.ViewThree")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewC"};
};

class NoController : public mox::ui::BaseView
{
    MOX_TYPE_NAME(NoController, "Tests.NoController")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewC"};
    std::optional<ControllerTypeKey> ControllerType() const override { return std::nullopt; }
    int redraws = 0;

protected:
    void RefreshFromController() override { ++redraws; }
};

class Controllers_ui : public UiFixture
{
protected:
    ControllerSystem& controllers() { return mox::core::MoxWorld::GetSystem<ControllerSystem>(); }
    mox::ui::UIViewSystem& views() { return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>(); }
};

TEST_F(Controllers_ui, OneInstancePerClassInitialisedOnce)
{
    mox::ui::IController& first = controllers().AddController(ControllerTypeKey::Of<Recording>());
    mox::ui::IController& second = controllers().AddController(ControllerTypeKey::Of<Recording>());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Trace(), std::vector<std::string>{"OnInitialize"});
    EXPECT_EQ(controllers().GetController<Recording>(), &first);
    // Asking does not create: no Wallet has been added yet, so the answer is null.
    EXPECT_EQ(controllers().GetController<Wallet>(), nullptr);

    ViewOne& one = views().Push<ViewOne>();
    ViewTwo& two = views().Push<ViewTwo>();
    EXPECT_EQ(one.Controller(), two.Controller());
    EXPECT_EQ(one.Controller(), controllers().GetController<Wallet>());
}

TEST_F(Controllers_ui, GetControllerOfAnotherClassIsAnInvalidCast)
{
    // A key whose factory makes another class than it names.
    const ControllerTypeKey lying{
        typeid(Wallet), []() -> std::unique_ptr<mox::ui::IController> { return std::make_unique<Recording>(); }};
    // Adding goes through, since the object is filed under the key's type; the mismatch shows only
    // when it is asked for as a Wallet.
    controllers().AddController(lying);
    try
    {
        controllers().GetController<Wallet>();
        FAIL() << "no error";
    }
    catch (const mox::InvalidCast& error)
    {
        EXPECT_STREQ(error.what(), "Specified cast is not valid.");
    }
}

TEST_F(Controllers_ui, RemoveByTypeDeInitialisesOnceAndByInstanceNever)
{
    controllers().RemoveController(typeid(Recording));
    EXPECT_TRUE(Trace().empty());

    controllers().AddController(ControllerTypeKey::Of<Recording>());
    controllers().RemoveController(typeid(Recording));
    // The second removal finds nothing and must not run OnDeInitialize again.
    controllers().RemoveController(typeid(Recording));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"OnInitialize", "OnDeInitialize"}));
    EXPECT_EQ(controllers().GetController<Recording>(), nullptr);

    ClearTrace();
    mox::ui::IController& other = controllers().AddController(ControllerTypeKey::Of<Other>());
    // Removal by instance drops the controller but skips OnDeInitialize, so the trace ends at
    // OnInitialize.
    controllers().RemoveController(other);
    EXPECT_EQ(Trace(), std::vector<std::string>{"OnInitialize"});
    EXPECT_EQ(controllers().GetController<Other>(), nullptr);
}

TEST_F(Controllers_ui, NotifyRedrawsOnlyVisibleBoundViews)
{
    ViewOne& one = views().Push<ViewOne>();
    ViewTwo& two = views().Push<ViewTwo>();
    ViewThree& three = views().Show<ViewThree>();
    // Hides the element alone, without a call to Hide, so the view does not go through its exit
    // and the missing redraw is due to visibility.
    three.ViewComponent()->SetVisible(false);
    one.redraws = two.redraws = three.redraws = 0;

    controllers().GetController<Wallet>()->SetCoins(5);
    EXPECT_EQ(one.redraws, 1);
    EXPECT_EQ(two.redraws, 1);
    EXPECT_EQ(three.redraws, 0) << "hidden";

    views().Pop();
    controllers().GetController<Wallet>()->SetCoins(6);
    EXPECT_EQ(two.redraws, 1) << "unbound";
    // The pop has already unbound this view; doing it again must change nothing.
    two.UnbindControllerState();
    EXPECT_EQ(two.SubscribedController(), nullptr);
}

TEST_F(Controllers_ui, BindingTwiceSubscribesOnceAndRedrawsTwice)
{
    ViewOne& one = views().Push<ViewOne>();
    Wallet& wallet = *controllers().GetController<Wallet>();
    one.redraws = 0;
    one.BindControllerState();
    one.BindControllerState();
    EXPECT_EQ(one.redraws, 2);
    // Each bind redraws, but the second one leaves a single subscription, so one notice will not
    // redraw the view twice.
    EXPECT_EQ(wallet.StateChanged.Count(), 1u);

    NoController& none = views().Show<NoController>();
    EXPECT_EQ(none.redraws, 1) << "binding without a controller still redraws";
    EXPECT_EQ(none.SubscribedController(), nullptr);
}

TEST(StateChanged_ui, SubscriptionsFromTwoThreadsAreAllKept)
{
    Wallet wallet;
    constexpr int PerThread = 500;
    // A plain int is enough: the callbacks run only in NotifyStateChanged, on this thread and
    // after the join.
    int calls = 0;
    auto subscribe = [&]
    {
        for (int i = 0; i < PerThread; ++i)
        {
            wallet.StateChanged.Add([&calls] { ++calls; });
        }
    };
    std::thread other(subscribe);
    subscribe();
    other.join();
    EXPECT_EQ(wallet.StateChanged.Count(), 2u * PerThread);
    wallet.NotifyStateChanged();
    EXPECT_EQ(calls, 2 * PerThread);
}

} // namespace
