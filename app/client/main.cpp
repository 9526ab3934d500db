// The client executable: the engine's frame driver running the world of systems, headless.
//
//     client [--frames N]     run N frames (default 120) at the target frame rate, then quit
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include <fmt/format.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/Log.hpp"

namespace
{

constexpr std::uint64_t DefaultFrames = 120;

// Forwards the engine's calls to the world of systems.
class HeadlessClient final : public engine::IEngineCallbacks
{
public:
    void OnCreated() override { mox::core::MoxWorld::Awake(); }
    void OnFixedStep(float fixedDeltaTime) override { mox::core::MoxWorld::FixedUpdate(fixedDeltaTime); }
    void OnFrame(float deltaTime) override
    {
        mox::core::MoxWorld::Update(deltaTime);
        // Ticks after the world's update, so timer work sees the state this frame's Update left
        // behind.
        kest::TimerUtil::Tick();
    }
    void OnAfterFrame(float deltaTime) override { mox::core::MoxWorld::LateUpdate(deltaTime); }
    void OnQuit() override { mox::core::MoxWorld::Destroy(); }
};

// Accepts a whole positive decimal number only: from_chars must succeed and stop exactly at the
// end, so "12x", "-5", an empty text and a value beyond 64 bits fail, as does 0. After "12x"
// `frames` already holds 12, so use it only when the result is true.
bool ParseFrames(std::string_view text, std::uint64_t& frames)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, frames);
    return ec == std::errc() && ptr == end && frames > 0;
}

int Usage(std::string_view problem)
{
    // A string_view need not end in a null byte, so its length goes along with the pointer. The
    // text may be the caller's temporary, which lives until this call has returned.
    std::fprintf(stderr, "client: %.*s\nusage: client [--frames N]   (N > 0, default %llu)\n",
                 static_cast<int>(problem.size()), problem.data(), static_cast<unsigned long long>(DefaultFrames));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint64_t frames = DefaultFrames;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
        {
            if (!ParseFrames(argv[++i], frames))
            {
                return Usage(fmt::format("not a frame count: '{}'", argv[i]));
            }
        }
        else
        {
            return Usage(fmt::format("unknown argument '{}'", arg));
        }
    }

    // Declared before the driver, so it outlives it: the driver is handed a bare pointer to this
    // object.
    HeadlessClient client;
    engine::FrameDriver driver(engine::SteadyClock::Instance());
    driver.SetCallbacks(&client);
    driver.Start();
    const std::uint64_t ran = driver.Run(frames);
    engine::Log::Info(fmt::format("client: ran {} frames", ran));
    return 0;
}
