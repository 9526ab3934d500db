#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Clock.hpp"
#include "platform/engine/EngineCallbacks.hpp"
#include "platform/engine/HookList.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace engine
{

// The phases of a frame, in the order they run.
enum class FramePhase : std::uint8_t
{
    QueuePump,  // the main thread queue is drained, then the phase's hooks run
    FixedStep,  // per fixed step: IEngineCallbacks::OnFixedStep, then the phase's hooks
    Update,     // IEngineCallbacks::OnFrame, then the phase's hooks
    LateUpdate, // IEngineCallbacks::OnAfterFrame, then the phase's hooks
    EndOfFrame, // the phase's hooks
};

inline constexpr std::size_t FramePhaseCount = 5;

// A hook's place: its phase and its token in that phase's list.
struct HookToken
{
    FramePhase phase = FramePhase::QueuePump;
    HookList::Token id = 0;
};

// Produces frames from a clock and runs the application object and the phase hooks in them.
//
// A frame: read the clock (frame delta = time since the previous frame, or since Start for the first), count
// the frame, latch the input, then the phases QueuePump, FixedStep (zero or more times), Update, LateUpdate,
// EndOfFrame. After the frame, a pending quit request runs the quit sequence.
//
// Time scale: game time runs at the time scale (1 by default, 0 stops it) against the clock; the frame's scaled
// delta is kept in microseconds, so slow motion loses no time to rounding. Fixed steps, routine waits and delayed
// destroys run on game time; the unscaled time follows the clock.
//
// Fixed steps: each frame adds its scaled delta to an accumulator and runs one fixed step per whole FixedStepMs in it,
// at most MaxFixedStepsPerFrame. When the cap cuts steps short, the whole steps beyond it are dropped (game time
// in fixed steps then falls behind the clock instead of piling up work) and only the part below one step is
// kept for the next frame.
//
// Quit: RequestQuit (any thread) ends the frame loop after the current frame; the quit sequence runs
// IEngineCallbacks::OnQuit once and saves the stored settings. Run ends with it in any case.
//
// Every callback and hook is caught: an exception writes one error line (type, message, stack trace when there
// is one) and the driver goes on with the next hook or frame.
//
// The driver's thread is the main thread: Start claims it and makes the main thread queue its SyncContext.
// Everything but RequestQuit and posting to the queue is main thread only.
class FrameDriver
{
public:
    static constexpr std::uint32_t DefaultFixedStepMs = 20;
    static constexpr std::uint32_t DefaultMaxFixedStepsPerFrame = 10;
    static constexpr int DefaultTargetFrameRate = 60;

    // Waits a number of milliseconds of the driver's clock (used only to pace Run).
    using Sleeper = std::function<void(std::uint64_t ms)>;

    explicit FrameDriver(const IClock& clock);
    // A driver over a fake clock can also Step.
    explicit FrameDriver(FakeClock& clock);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The application object; not owned. Set before Start.
    void SetCallbacks(IEngineCallbacks* callbacks);

    // Claims the main thread, makes the queue its current SyncContext and calls OnCreated. Runs once; the frame
    // calls below start the driver themselves.
    void Start();
    // Runs one frame at the clock's current time; false once the application has quit (no frame then runs).
    bool RunFrame();
    // Fake clock only: advances the clock by `ms` and runs one frame. Throws std::logic_error on a real clock.
    bool Step(std::uint64_t ms);
    // The real loop: frames paced to the target frame rate until a quit request or `maxFrames` frames
    // (0: no limit), then the quit sequence. Returns the number of frames run.
    std::uint64_t Run(std::uint64_t maxFrames = 0);

    // Ends the loop after the current frame (or at once between frames). Safe from any thread.
    void RequestQuit();
    bool QuitRequested() const { return m_quitRequested.load(std::memory_order_acquire); }
    // Runs the quit sequence now if it has not run: OnQuit, then the stored settings are saved.
    void Quit();
    bool HasQuit() const { return m_hasQuit; }

    // Hooks of a phase, run after the application object's call of that phase, in the order added.
    HookToken AddHook(FramePhase phase, HookList::Hook hook);
    bool RemoveHook(HookToken token);

    // Whether the application has the focus, as the window reports it; true until told otherwise. A report that
    // changes it runs the focus hooks at once, in the order added (they read HasApplicationFocus); a report of
    // the state it already has runs nothing. Main thread only.
    void SetApplicationFocus(bool hasFocus);
    bool HasApplicationFocus() const { return m_hasFocus; }
    HookList::Token AddFocusHook(HookList::Hook hook);
    bool RemoveFocusHook(HookList::Token token);

    // The driver that started last and is still alive, or nullptr (what engine::Time reads).
    static FrameDriver* Current();

    // Time facts. Frame numbers start at 1: during (and after) the n-th frame FrameCount is n. FrameDeltaMs and
    // UnscaledTimeMs follow the clock; GameTimeMs is the scaled game time.
    std::uint64_t FrameCount() const { return m_frameCount; }
    std::uint64_t FrameDeltaMs() const { return m_frameDeltaMs; }
    std::uint64_t GameTimeMs() const { return m_gameTimeUs / 1000U; }
    std::uint64_t GameTimeUs() const { return m_gameTimeUs; }
    std::uint64_t UnscaledTimeMs() const { return m_unscaledTimeMs; }
    std::uint64_t ScaledDeltaUs() const { return m_scaledDeltaUs; }
    std::uint32_t FixedStepMs() const { return m_fixedStepMs; }
    std::uint64_t FixedStepCount() const { return m_fixedStepCount; }
    std::uint32_t FixedStepsThisFrame() const { return m_fixedStepsThisFrame; }
    // The same in seconds, for callers: DeltaTime is scaled, UnscaledDeltaTime is not.
    float DeltaTime() const;
    float UnscaledDeltaTime() const;
    float FixedDeltaTime() const;
    double GameTime() const;
    // True while the fixed steps of a frame run.
    bool InFixedStep() const { return m_inFixedStep; }

    // How fast game time runs against the clock, from the next frame on: 0 (stopped) to 100. A value outside
    // that range or not finite is refused with std::invalid_argument.
    void SetTimeScale(float scale);
    float TimeScale() const { return m_timeScale; }

    // The fixed step in milliseconds (> 0; 0 is refused with std::invalid_argument).
    void SetFixedStepMs(std::uint32_t ms);
    // The most fixed steps one frame runs (> 0; 0 is refused with std::invalid_argument).
    void SetMaxFixedStepsPerFrame(std::uint32_t steps);
    std::uint32_t MaxFixedStepsPerFrame() const { return m_maxFixedSteps; }

    // Frames a second that Run paces to; 0 or less runs unpaced.
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    // The UI toolkit's default font, recorded for the toolkit.
    void SetDefaultFontName(std::string name) { m_defaultFontName = std::move(name); }
    const std::string& DefaultFontName() const { return m_defaultFontName; }
    // How Run waits; the default sleeps the thread. Tests on a fake clock advance it instead.
    void SetSleeper(Sleeper sleeper);

    Input& GetInput() { return m_input; }
    MainThreadQueue& GetMainQueue() { return m_queue; }
    StoredSettings& GetSettings() { return m_settings; }
    const IClock& Clock() const { return m_clock; }

private:
    HookList& Hooks(FramePhase phase) { return m_hooks[static_cast<std::size_t>(phase)]; }
    void RunFixedSteps();
    template <class Call>
    void Guarded(Call&& call);

    const IClock& m_clock;
    FakeClock* m_fakeClock = nullptr;
    IEngineCallbacks* m_callbacks = nullptr;
    Sleeper m_sleeper;

    std::array<HookList, FramePhaseCount> m_hooks;
    HookList m_focusHooks;
    MainThreadQueue m_queue;
    Input m_input;
    StoredSettings m_settings;

    std::uint64_t m_lastFrameMs = 0;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_frameDeltaMs = 0;
    std::uint64_t m_gameTimeUs = 0;
    std::uint64_t m_unscaledTimeMs = 0;
    std::uint64_t m_scaledDeltaUs = 0;
    std::uint64_t m_accumulatorUs = 0;
    float m_timeScale = 1.0F;
    std::uint64_t m_fixedStepCount = 0;
    std::uint32_t m_fixedStepMs = DefaultFixedStepMs;
    std::uint32_t m_maxFixedSteps = DefaultMaxFixedStepsPerFrame;
    std::uint32_t m_fixedStepsThisFrame = 0;
    int m_targetFrameRate = DefaultTargetFrameRate;
    std::string m_defaultFontName;

    std::atomic<bool> m_quitRequested{false};
    bool m_started = false;
    bool m_inFrame = false;
    bool m_hasQuit = false;
    bool m_hasFocus = true;
    bool m_inFixedStep = false;
};

} // namespace engine
