/*
 * Follows a change of application focus from the frame driver through the runtime and the scenes
 * to the components. The driver remembers the last report and passes on a change, the runtime
 * links it to the scenes, and each probe appends what it heard to one shared list. The order of
 * that list is therefore checked too. The fixture holds no runtime: each test makes its own, so
 * that one of them can end it early.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/EngineRuntime.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

// Writes "<object name>:<focus>" for every focus call it gets.
class FocusProbe : public engine::Component
{
public:
    std::vector<std::string>* calls = nullptr;
    bool throws = false;

protected:
    void OnApplicationFocus(bool hasFocus) override
    {
        // Recorded before the throw, so a probe that fails still shows that it was called.
        calls->push_back(name() + (hasFocus ? ":on" : ":off"));
        if (throws)
        {
            throw std::runtime_error("focus probe broke");
        }
    }
};

class ApplicationFocusTest : public ::testing::Test
{
protected:
    FocusProbe& Probe(const std::string& name)
    {
        FocusProbe& probe = *scenes.CreateGameObject(name).AddComponent<FocusProbe>();
        // Must be set before any focus report, since the callback uses the pointer unchecked.
        probe.calls = &calls;
        return probe;
    }

    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
    engine::SceneManager scenes;
    std::vector<std::string> calls;
    testing_support::LogCapture log;
};

TEST_F(ApplicationFocusTest, OnlyAChangeReachesTheComponentsOnce)
{
    engine::EngineRuntime runtime(driver, scenes);
    Probe("a");
    driver.Step(16);
    Probe("b"); // woken, not started yet
    EXPECT_TRUE(driver.HasApplicationFocus());

    struct Case
    {
        bool report;
        std::vector<std::string> calls;
    };
    // The rows build on each other: each report is judged against the focus the row before it
    // left, so their order matters.
    const std::vector<Case> cases = {
        {true, {}}, // the application starts with the focus
        {false, {"a:off", "b:off"}},
        {false, {}},
        {true, {"a:on", "b:on"}},
        {true, {}},
    };
    for (const Case& c : cases)
    {
        // Leaves just this report's calls to compare; an empty list then means that the report was
        // swallowed.
        calls.clear();
        driver.SetApplicationFocus(c.report);
        EXPECT_EQ(driver.HasApplicationFocus(), c.report);
        EXPECT_EQ(calls, c.calls) << "report " << c.report;
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ApplicationFocusTest, GoneComponentsAndADetachedSceneLayerHearNothing)
{
    FocusProbe& gone = Probe("gone");
    FocusProbe& pending = Probe("pending");
    Probe("kept");
    {
        engine::EngineRuntime runtime(driver, scenes);
        scenes.DestroyImmediate(&gone.gameObject());
        scenes.Destroy(&pending.gameObject()); // goes at the end of the frame, so it still hears this one
        driver.SetApplicationFocus(false);
        EXPECT_EQ(calls, (std::vector<std::string>{"pending:off", "kept:off"}));
        // Finishes the frame, which carries out the delayed destruction of "pending".
        driver.Step(16);
    }
    calls.clear();
    driver.SetApplicationFocus(true);
    EXPECT_TRUE(calls.empty());
    // Bypasses the driver to show that the scenes still work without a runtime, and that "kept" is
    // the one probe left.
    scenes.RunApplicationFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:on"}));
}

TEST_F(ApplicationFocusTest, AThrowingComponentDoesNotStopTheOthers)
{
    engine::EngineRuntime runtime(driver, scenes);
    Probe("first").throws = true;
    Probe("second");
    driver.SetApplicationFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:off", "second:off"}));
    // One error for two components: the exception is caught around the single call, and the entry
    // names the object it came from.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("OnApplicationFocus of a component on 'first' failed: "), std::string::npos)
        << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("focus probe broke"), std::string::npos) << log.Errors()[0];
}

} // namespace
