/*
 * Drives the view system through pushes, pops, shows and hides, and compares the hooks it calls,
 * the stack and the UI root's scale with the expected ones. A pushed view is first built or taken
 * from the cache, then the view on top is paused or taken off, then the new one enters; showing a
 * view leaves the stack alone. A build that fails must therefore leave the stack and the current
 * view as they were. The tracing views write their hooks into the fixture's static trace. The last
 * parts check scaling by screen size and a click that comes after its view is gone.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/UIViewSystem.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Layers.hpp"
#include "platform/uikit/Stage.hpp"
#include "tests/framework/ui/UiFixture.hpp"

namespace
{

using mox::ui::BaseView;
using mox::ui::UIViewSystem;
using ui_tests::UiFixture;

// Has no state; it gives the tracing views something to bind to, and they share one instance.
class Counter : public mox::ui::BaseController
{
};

// Writes every hook the view stack calls into the trace.
class TracingView : public BaseView
{
public:
    explicit TracingView(std::string name) : m_name(std::move(name)) {}
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<Counter>();
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnter() override
    {
        BaseView::OnEnter();
        Note("OnEnter");
    }
    // Does not call BaseView. Popped views are hidden and unbound all the same, so that work does
    // not depend on this hook.
    void OnExit() override { Note("OnExit"); }
    void OnPause() override { Note("OnPause"); }
    void OnResume() override { Note("OnResume"); }
    void OnDispose() override
    {
        Note("OnDispose");
        BaseView::OnDispose();
    }
    void OnDestroy() override { Note("OnDestroy"); }
    int redraws = 0;

protected:
    void RefreshFromController() override { ++redraws; }

private:
    void Note(const char* hook) { ui_tests::UiFixture::TraceFor(m_name + "." + hook); }
    std::string m_name;
};

// Overrides neither Exclusive nor AutoCache, so it runs on the defaults, which are both true.
class ViewA : public TracingView
{
    MOX_TYPE_NAME(ViewA, "Tests.ViewA")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewA"};
    ViewA() : TracingView("A") {}
};

class ViewB : public TracingView
{
    MOX_TYPE_NAME(ViewB, "Tests.ViewB")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewB"};
    ViewB() : TracingView("B") {}
    // Pushed on top of another view, it pauses that view and lets it stay on the stack.
    bool Exclusive() const override { return false; }
};

class ViewC : public TracingView
{
    MOX_TYPE_NAME(ViewC, "Tests.ViewC")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewC"};
    ViewC() : TracingView("C") {}
    // Asks for a change of the screen match mode when pushed; a view that answers false leaves the
    // mode alone.
    bool NeedRefreshUIRootScreenMathMode() const override { return true; }
    uikit::ScreenMatchMode RefreshUIRootScreenMathMode() const override { return uikit::ScreenMatchMode::MatchHeight; }
};

// Inherits ViewA's skin.
class ViewInherited : public ViewA
{
    // Its element is named after this class, although the design is ViewA's.
    MOX_TYPE_NAME(ViewInherited, "Tests.ViewInherited")
};

// No class above it has a kSkin either, so it can not be built.
class ViewWithoutSkin : public TracingView
{
    MOX_TYPE_NAME(ViewWithoutSkin, "Tests.ViewWithoutSkin")
public:
    ViewWithoutSkin() : TracingView("NoSkin") {}
};

class ViewMissingDesign : public TracingView
{
    MOX_TYPE_NAME(ViewMissingDesign, "Tests.ViewMissingDesign")
public:
    // The package is there but the component is not, which gives MissingDesign rather than
    // MissingSkin.
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "NoSuchComponent"};
    ViewMissingDesign() : TracingView("Missing") {}
};

class NotCached : public TracingView
{
    MOX_TYPE_NAME(NotCached, "Tests.NotCached")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "ViewB"};
    NotCached() : TracingView("N") {}
    // Each push builds a new instance instead of reusing the last.
    bool AutoCache() const override { return false; }
};

class ViewStack_ui : public UiFixture
{
protected:
    UIViewSystem& views() { return mox::core::MoxWorld::GetSystem<UIViewSystem>(); }

    // Names from bottom to top. They are class names, since a built view's element is named after
    // its class.
    std::vector<std::string> Stack()
    {
        std::vector<std::string> names;
        for (const BaseView* view : views().MenuStack())
        {
            names.push_back(view->ViewComponent()->name());
        }
        return names;
    }
};

// One row of the table. When the steps clear the trace midway, only the hooks after that are
// compared.
struct StackCase
{
    const char* title;
    std::function<void(UIViewSystem&)> steps;
    std::vector<std::string> trace;
    std::vector<std::string> stack;
};

TEST_F(ViewStack_ui, HookSequencesOfEveryStackEdgeCase)
{
    const StackCase cases[] = {
        {"push A, push non-exclusive B, pop",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             // B is created before A is paused, so a failure to build it would not touch A.
             v.Push<ViewB>();
             // B was not exclusive, so A never exited and only resumes.
             v.Pop();
         },
         {"A.OnCreate", "A.OnEnter", "B.OnCreate", "A.OnPause", "B.OnEnter", "B.OnExit", "A.OnResume"},
         {"ViewA"}},
        {"push A, push exclusive C, pop",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             // An exclusive view makes the top exit and takes it off the stack, so the later pop
             // has nothing to go back to.
             v.Push<ViewC>();
             v.Pop();
         },
         {"A.OnCreate", "A.OnEnter", "C.OnCreate", "A.OnExit", "C.OnEnter", "C.OnExit"},
         {}},
        {"stack A, B non-exclusive, push exclusive C",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             v.Push<ViewB>();
             // Only the top is taken off: B exits, which resumes A, and then C goes on above A. A
             // stays on the stack without a pause or an exit.
             v.Push<ViewC>();
         },
         {"A.OnCreate", "A.OnEnter", "B.OnCreate", "A.OnPause", "B.OnEnter", "C.OnCreate", "B.OnExit", "A.OnResume",
          "C.OnEnter"},
         {"ViewA", "ViewC"}},
        {"then popping C enters A",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             v.Push<ViewB>();
             v.Push<ViewC>();
             ui_tests::UiFixture::ClearTrace();
             // When an exclusive view is popped, the one below gets OnEnter, not OnResume.
             v.Pop();
         },
         {"C.OnExit", "A.OnEnter"},
         {"ViewA"}},
        {"the exclusive top pushed again",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             // The cached instance exits as the old top and enters as the new one, so the stack
             // still holds it once.
             v.Push<ViewA>();
         },
         {"A.OnCreate", "A.OnEnter", "A.OnExit", "A.OnEnter"},
         {"ViewA"}},
        {"the same non-exclusive instance twice",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             v.Push<ViewB>();
             ui_tests::UiFixture::ClearTrace();
             // The same object is now on the stack twice and plays both parts: paused as the old
             // top, entered as the new one. The pop then exits and resumes it.
             v.Push<ViewB>();
             v.Pop();
         },
         {"B.OnPause", "B.OnEnter", "B.OnExit", "B.OnResume"},
         {"ViewA", "ViewB"}},
        {"pop all re-enters nothing",
         [](UIViewSystem& v)
         {
             v.Push<ViewA>();
             v.Push<ViewB>();
             ui_tests::UiFixture::ClearTrace();
             // Goes from top to bottom with exits only; A is not resumed when B leaves. The pop
             // that follows finds an empty stack and does nothing.
             v.PopAll();
             v.Pop();
         },
         {"B.OnExit", "A.OnExit"},
         {}},
        {"show twice builds once and enters twice, hide then show re-enters",
         [](UIViewSystem& v)
         {
             v.Show<ViewA>();
             // The held view enters again without an exit in between.
             v.Show<ViewA>();
             v.Hide<ViewA>();
             v.Show<ViewA>();
             // ViewB was never built, so there is nothing to hide and no entry.
             v.Hide<ViewB>();
         },
         {"A.OnCreate", "A.OnEnter", "A.OnEnter", "A.OnExit", "A.OnEnter"},
         {}},
        {"a shown view is reused by a push (cached)",
         [](UIViewSystem& v)
         {
             v.Show<ViewA>();
             // Show did not put A on the stack, so there is no old top to exit; the push reuses
             // the object and enters it a second time.
             v.Push<ViewA>();
         },
         {"A.OnCreate", "A.OnEnter", "A.OnEnter"},
         {"ViewA"}},
        {"a view that does not cache is built on every push",
         [](UIViewSystem& v)
         {
             v.Push<NotCached>();
             // The second object is created before the first exits. The class is exclusive by
             // default, so the first leaves the stack and one name remains.
             v.Push<NotCached>();
         },
         {"N.OnCreate", "N.OnEnter", "N.OnCreate", "N.OnExit", "N.OnEnter"},
         {"NotCached"}},
    };
    for (const StackCase& c : cases)
    {
        // Without a new world, views cached by the case before would skip OnCreate and its stack
        // would carry over.
        Reset();
        engine::Resources::AddMemoryEntry("UI/Atlas/Main.json", ui_tests::TestPackage);
        // The system is fetched anew for each case, as Reset replaces the world it belongs to.
        c.steps(views());
        EXPECT_EQ(Trace(), c.trace) << c.title;
        EXPECT_EQ(Stack(), c.stack) << c.title;
    }
}

TEST_F(ViewStack_ui, DisplayShowsBindsAndRemovalHides)
{
    ViewA& a = views().Push<ViewA>();
    EXPECT_TRUE(a.ViewComponent()->visible());
    EXPECT_NE(a.SubscribedController(), nullptr);
    ViewB& b = views().Push<ViewB>();
    EXPECT_TRUE(a.ViewComponent()->visible()) << "a paused view stays visible";
    views().Pop();
    EXPECT_FALSE(b.ViewComponent()->visible());
    EXPECT_EQ(b.SubscribedController(), nullptr);
    // Unbinding ends the subscription, but the view can still reach its controller, which both
    // views share.
    EXPECT_EQ(a.Controller(), b.Controller());
}

TEST_F(ViewStack_ui, DataIsKeptWithoutNewDataAndByAShowOfAHeldView)
{
    // any_cast needs the exact type, so a std::string is passed and not a literal.
    ViewA& a = views().Push<ViewA>(std::string("first"));
    views().Push<ViewA>();
    EXPECT_EQ(std::any_cast<std::string>(a.Data()), "first");
    views().Push<ViewA>(7);
    EXPECT_EQ(std::any_cast<int>(a.Data()), 7);

    ViewB& b = views().Show<ViewB>(std::string("shown"));
    // For a view that is already held, Show drops the new data, unlike Push.
    views().Show<ViewB>(std::string("ignored"));
    EXPECT_EQ(std::any_cast<std::string>(b.Data()), "shown");
}

TEST_F(ViewStack_ui, BuiltViewIsTheRootsLastChildNamedAfterItsClassAndFullScreen)
{
    uikit::Root& root = uikit::Root::Instance();
    ViewA& a = views().Push<ViewA>();
    ViewInherited& inherited = views().Push<ViewInherited>();
    // Pushing the exclusive second view took A off the stack, but its element stays a child of the
    // root.
    ASSERT_EQ(root.numChildren(), 2u);
    EXPECT_EQ(root.GetChildAt(1), inherited.ViewComponent());
    EXPECT_EQ(a.ViewComponent()->name(), "ViewA");
    EXPECT_EQ(inherited.ViewComponent()->name(), "ViewInherited");
    EXPECT_EQ(a.ViewComponent()->width(), root.width());
    EXPECT_EQ(a.ViewComponent()->height(), root.height());
    EXPECT_TRUE(a.ViewComponent()->HasRelation(&root, uikit::RelationType::Size));
    EXPECT_TRUE(a.AutoCache());
    EXPECT_TRUE(a.Exclusive());
    EXPECT_FALSE(a.NeedRefreshUIRootScreenMathMode());
}

TEST_F(ViewStack_ui, NoSkinFailsWithTheFixedTextBeforeTheStackChanges)
{
    views().Push<ViewA>();
    try
    {
        views().Push<ViewWithoutSkin>();
        FAIL() << "no error";
    }
    catch (const mox::MissingSkin& error)
    {
        EXPECT_STREQ(error.what(), "Menu must have a SkinAttribute to define skin");
    }
    EXPECT_THROW(views().Show<ViewWithoutSkin>(), mox::MissingSkin);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ViewA"});
    // The failed view names the same controller as ViewA, so the count stays at one.
    EXPECT_EQ(mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().Count(), 1u) << "controller kept";
    EXPECT_EQ(Trace(), (std::vector<std::string>{"A.OnCreate", "A.OnEnter"}));
}

TEST_F(ViewStack_ui, MissingDesignFailsNamingPackageAndComponentBeforeTheStackChanges)
{
    views().Push<ViewA>();
    try
    {
        views().Push<ViewMissingDesign>();
        FAIL() << "no error";
    }
    catch (const mox::ui::MissingDesign& error)
    {
        EXPECT_STREQ(error.what(), "Can not create component \"NoSuchComponent\" of package \"Main\"");
    }
    EXPECT_THROW(views().Show<ViewMissingDesign>(), mox::ui::MissingDesign);
    EXPECT_EQ(Stack(), std::vector<std::string>{"ViewA"});
    // A view that failed to build must not stay in the cache, where a later push would find it
    // without an element.
    EXPECT_EQ(views().Cached<ViewMissingDesign>(), nullptr);
    EXPECT_EQ(uikit::Root::Instance().numChildren(), 1u);

    // A package that can not be read: the same error.
    Reset();
    EXPECT_THROW(views().Push<ViewA>(), mox::ui::MissingDesign);
    EXPECT_TRUE(views().MenuStack().empty());
}

TEST_F(ViewStack_ui, ShutdownRunsTheHooksThenDropsPackagesThenFreesTheViews)
{
    views().Push<ViewA>();
    views().Push<ViewB>();
    ViewC& shown = views().Show<ViewC>();
    // Taken before the shutdown, because that frees the view object itself.
    uikit::Component* shownComponent = shown.ViewComponent();
    ClearTrace();
    views().OnDeInitialize();
    // Stacked views go from top to bottom, each disposed and then destroyed, without an OnExit.
    // ViewC was only shown and gets no hook.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"B.OnDispose", "B.OnDestroy", "A.OnDispose", "A.OnDestroy"}));
    EXPECT_EQ(uikit::PackageRegistry::Instance().PackageCount(), 0u);
    EXPECT_EQ(views().ViewCount(), 0u);
    EXPECT_TRUE(views().MenuStack().empty());
    // The shown view was neither disposed nor destroyed: its component is still the root's.
    ASSERT_EQ(uikit::Root::Instance().numChildren(), 1u);
    EXPECT_EQ(uikit::Root::Instance().GetChildAt(0), shownComponent);
    // The controller outlives the views, and even ViewC, which was not disposed, has left no
    // subscription on it.
    EXPECT_EQ(
        mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<Counter>()->StateChanged.Count(), 0u);
}

TEST_F(ViewStack_ui, InitWithNoneAppliesTheDefaults)
{
    uikit::Screen::SetSize(2400, 1080);
    // The result is dropped; the call makes sure the view system is up and the root configured
    // before the root is read.
    views();
    const mox::ui::UiRoot& root = mox::ui::UiRoot::Instance();
    EXPECT_EQ(root.Config().Width(), 1920);
    EXPECT_EQ(root.Config().Height(), 1080);
    EXPECT_EQ(root.Config().ScreenMatchMode(), uikit::ScreenMatchMode::MatchWidth);
    EXPECT_EQ(root.Config().ScaleMode(), uikit::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(root.Config().LayerName(), "UI");
    uikit::ContentScaler* scaler = root.ContentScaler();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->designResolutionX(), 1920);
    EXPECT_EQ(scaler->designResolutionY(), 1080);
    // Matching the width gives 2400 / 1920 = 1.25, and 2400 / 1.25 makes the root 1920 units wide.
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 1.25f);
    EXPECT_FLOAT_EQ(uikit::Root::Instance().width(), 1920.0f);
    EXPECT_EQ(uikit::Layers::LayerToName(uikit::Layers::GetLayer(uikit::Stage::Instance().gameObject())), "UI");
}

TEST_F(ViewStack_ui, ScreenMatchModeChangesAfterAPushOnlyForViewsThatAskForIt)
{
    uikit::Screen::SetSize(2400, 1080);
    views().Push<ViewA>();
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 1.25f);
    views().Push<ViewC>();
    EXPECT_EQ(mox::ui::UiRoot::Instance().Config().ScreenMatchMode(), uikit::ScreenMatchMode::MatchHeight);
    // Matching the height gives 1080 / 1080 = 1, so the root is as wide as the screen, 2400.
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(uikit::Root::Instance().width(), 2400.0f);
}

struct ConfigCase
{
    uikit::ScreenMatchMode mode;
    float factor;
};

TEST_F(ViewStack_ui, AdjustingTheRootAppliesScalerThenRoot)
{
    uikit::Screen::SetSize(2400, 1080);
    views();
    mox::ui::UiRoot& root = mox::ui::UiRoot::Instance();
    // On a 2400 by 1080 screen the width asks for 1.25 and the height for 1; MatchWidthOrHeight
    // takes the smaller.
    for (const ConfigCase& c :
         {ConfigCase{uikit::ScreenMatchMode::MatchWidth, 1.25f}, ConfigCase{uikit::ScreenMatchMode::MatchHeight, 1.0f},
          ConfigCase{uikit::ScreenMatchMode::MatchWidthOrHeight, 1.0f}})
    {
        // Read before each refresh, to show that a mode change applies the root exactly once.
        const int applies = uikit::Root::Instance().applyCount();
        root.RefreshScreenMathMode(c.mode);
        EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), c.factor);
        EXPECT_EQ(uikit::Root::Instance().applyCount(), applies + 1);
    }
    // Both directions agree, 2400 / 1200 = 2 and 1080 / 540 = 2, so the mode left by the loop
    // makes no difference.
    root.Resize(1200, 540);
    EXPECT_EQ(root.Config().Width(), 1200);
    EXPECT_EQ(root.ContentScaler()->designResolutionY(), 540);
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 2.0f);
    root.SetScaler(3.0f, uikit::ScaleMode::ConstantPixelSize);
    EXPECT_EQ(root.Config().ScaleMode(), uikit::ScaleMode::ConstantPixelSize);
    // With ConstantPixelSize the factor here is 1; the 3 passed in does not become the content
    // scale.
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 1.0f);

    auto config = std::make_unique<mox::ui::UiConfig>();
    config->SetWidth(2400);
    config->SetScreenMatchMode(uikit::ScreenMatchMode::MatchWidth);
    // The root takes over the configuration, so it is read back through root.Config(). With a
    // width of 2400 the factor is 2400 / 2400 = 1.
    root.Init(std::move(config));
    EXPECT_FLOAT_EQ(uikit::Root::Instance().contentScaleFactor(), 1.0f);
    EXPECT_EQ(root.Config().Width(), 2400);
}

} // namespace

namespace
{

// Lets a test add a click listener through the view. It names no controller, and the test runs
// without the fixture.
class ClickingView : public mox::ui::BaseView
{
public:
    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }
    // The counter is captured by reference and must outlive the listener.
    void Wire(uikit::Element* element, int& clicks)
    {
        AddClick(element, [&clicks] { ++clicks; });
    }
};

TEST(BaseViewClick_ui, AClickAfterTheViewIsFreedDoesNothing)
{
    uikit::Button button;
    int clicks = 0;
    auto view = std::make_unique<ClickingView>();
    view->Wire(&button, clicks);
    // A null element is accepted and adds no listener.
    view->Wire(nullptr, clicks);
    uikit::EventContext click;
    click.type = uikit::EventType::Click;
    button.onClick().Invoke(click);
    EXPECT_EQ(clicks, 1);
    // The button still holds the listener, so the second click reaches it after its view is gone.
    view.reset();
    button.onClick().Invoke(click);
    EXPECT_EQ(clicks, 1) << "the listener outlives the view and does nothing";
}

} // namespace
