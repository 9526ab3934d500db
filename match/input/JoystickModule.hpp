#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Math.hpp"
#include "platform/uikit/Events.hpp"

namespace uikit
{
class Button;
class Component;
class Element;
} // namespace uikit

namespace client
{

// The floating touch joystick of the in-match screen: a touch anywhere in the square touch area moves the knob
// after the finger, and beyond the knob's travel the whole stick follows. It leaves the direction in the static
// `horizontal` and `vertical` (screen y down, game y up) that GameInput reads. One touch is tracked at a time;
// the toolkit's stage hands that touch's moves and end to the touch area wherever they go. Main thread only.
//
// The designed component: "BtnJoystick" with the children "joyStickBtn" (the knob, a button), "bg" and
// "joyStickTouch". A component without them gives an inert module and one error line.
class JoystickModule
{
public:
    enum class ESimulationType : std::int32_t
    {
        Top = 0,
        LeftDown = 1,
    };

    static constexpr float radius = 100.0F;
    static constexpr float TouchAreaSize = 500.0F;

    static inline float horizontal = 0.0F;
    static inline float vertical = 0.0F;

    explicit JoystickModule(uikit::Component& mainView);
    // Takes its listeners off the touch area and leaves no direction behind.
    ~JoystickModule();
    JoystickModule(const JoystickModule&) = delete;
    JoystickModule& operator=(const JoystickModule&) = delete;

    // Replaces the current module by one on this screen component; no direction is left from the old one.
    static JoystickModule& Initalize(uikit::Component& mainView);
    // The current module, or null.
    static JoystickModule* Instance() { return s_instance.get(); }
    // Ends the current module (the screen goes).
    static void Release();
    // The values GameInput reads: zero (and the statics zeroed) once the module's screen has been freed.
    static float Horizontal();
    static float Vertical();

    // Takes the knob's and the stick's current positions as their initial ones.
    void UpdateJoysticPos();
    // Holds the stick in a fixed direction without a finger (the raw axes are switched off meanwhile).
    void SimulationTowardInput(ESimulationType eType);
    void ResetSimulation();

    void OnTouchBegin(uikit::EventContext& context);
    void OnTouchMove(uikit::EventContext& context);
    void OnTouchEnd(uikit::EventContext& context);

    // Raised by nothing.
    uikit::EventListener onMove;
    uikit::EventListener onEnd;

    std::int32_t touchId = -1;
    float moveRadius = 0.0F;
    engine::Vector2 m_TickPos = engine::Vector2::zero;
    float _InitBtnX = 0.0F;
    float _InitBtnY = 0.0F;
    float _InitComX = 0.0F;
    float _InitComY = 0.0F;

    bool Bound() const;

private:
    static bool ScreenGone();
    static void Zero();

    uikit::ElementRef _MainView;
    uikit::ElementRef _JoyStick;
    uikit::ElementRef _button;
    uikit::ElementRef _bg;
    uikit::ElementRef _touchArea;
    std::uint64_t m_beginToken = 0;
    std::uint64_t m_moveToken = 0;
    std::uint64_t m_endToken = 0;

    static inline std::unique_ptr<JoystickModule> s_instance;
};

} // namespace client
