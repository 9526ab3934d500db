#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Clock.hpp"
#include "platform/engine/SceneManager.hpp"

namespace scene_test
{

// Runs the scene layer's frame phases in the frame driver's order on a fake clock: frame n starts at
// n * frameMs. Tests may hang a probe after each phase.
class FrameLoop
{
public:
    explicit FrameLoop(std::uint64_t frameMs = 125) : m_frameMs(frameMs) { manager.SetPlaying(true); }

    void Step()
    {
        manager.BeginFrame(clock.NowMs());
        manager.RunFixedUpdate();
        manager.RunUpdate();
        Probe("update");
        manager.RunLateUpdate();
        Probe("late");
        manager.RunEndOfFrame();
        Probe("end");
        ++frame;
        clock.Advance(m_frameMs);
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
        }
    }

    // The frame being run (or about to run), counted from 0.
    int frame = 0;
    engine::FakeClock clock;
    engine::SceneManager manager;
    std::function<void(const std::string& phase)> afterPhase;

private:
    void Probe(const std::string& phase)
    {
        if (afterPhase)
        {
            afterPhase(phase);
        }
    }
    std::uint64_t m_frameMs;
};

} // namespace scene_test
