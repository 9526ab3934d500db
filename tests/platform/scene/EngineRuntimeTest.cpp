/*
 * Runs a scene through the real frame driver and checks that component hooks and routine waits
 * land in the right phases. The runtime object ties the scene manager to the driver for as long as
 * it lives. The probe writes the driver's frame number, which starts at 1, before each hook's
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/MainThread.hpp"
#include "platform/engine/Routine.hpp"

namespace
{

// Writes its hooks and starts one routine from its first Update.
class Probe : public engine::Component
{
public:
    // Both pointers must be set before the first driver step, because the hooks use them without a
    // check.
    std::vector<std::string>* log = nullptr;
    engine::FrameDriver* driver = nullptr;

protected:
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override
    {
        Note("update");
        // Starts the routine in the first frame only, so its two lines appear once.
        if (driver->FrameCount() == 1)
        {
            StartCoroutine(
                [](Probe& self) -> engine::Routine
                {
                    // Four frames of 125 ms make the 500 ms, so a wait begun in frame 1 ends in
                    // frame 5, between that frame's update and late update.
                    co_yield engine::WaitForSeconds{0.5f};
                    self.Note(engine::MainThread::IsCurrent() ? "waited" : "waited-off-main");
                    co_yield engine::WaitForEndOfFrame{};
                    self.Note("end-of-frame");
                }(*this));
        }
    }
    void LateUpdate() override { Note("late"); }

public:
    void Note(const std::string& what) { log->push_back(std::to_string(driver->FrameCount()) + ":" + what); }
};

TEST(EngineRuntimeTest, SceneLayerRunsInTheDriversPhases)
{
    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    // The same length as a frame, which gives one fixed update per frame.
    driver.SetFixedStepMs(125);
    engine::SceneManager scenes;
    std::vector<std::string> log;
    {
        // Building the runtime sets the scenes playing, and leaving this block ends that.
        engine::EngineRuntime runtime(driver, scenes);
        EXPECT_TRUE(scenes.IsPlaying());
        Probe* probe = scenes.CreateGameObject("probe").AddComponent<Probe>();
        probe->log = &log;
        probe->driver = &driver;
        for (int i = 0; i < 6; ++i)
        {
            driver.Step(125);
        }
        scenes.Destroy(&probe->gameObject());
        EXPECT_EQ(scenes.ObjectCount(), 1u) << "deferred while playing";
        // The destroyed probe still gets all the hooks of frame 7 and is removed at its end.
        driver.Step(125);
        EXPECT_EQ(scenes.ObjectCount(), 0u);
    }
    EXPECT_FALSE(scenes.IsPlaying());
    const std::vector<std::string> expected = {
        "1:start", "1:fixed",  "1:update", "1:late",                              //
        "2:fixed", "2:update", "2:late",   "3:fixed", "3:update",       "3:late", //
        "4:fixed", "4:update", "4:late",                                          //
        "5:fixed", "5:update", "5:waited", "5:late",  "5:end-of-frame",           // 500 ms after frame 1
        "6:fixed", "6:update", "6:late",   "7:fixed", "7:update",       "7:late"};
    EXPECT_EQ(log, expected);
}

} // namespace
