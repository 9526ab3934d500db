#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Math.hpp"

namespace uikit
{
class Component;
}

namespace client
{

class UIButton;

// The local player's input as the touch controls and the in-match screen leave it: six buttons (A, index 0, is
// the boost) and the steering direction, read by the input sampling on every fixed step. Static state, main
// thread only.
class GameInput
{
public:
    GameInput() = delete;

    static constexpr std::size_t ButtonCount = 6;

    static inline std::array<bool, ButtonCount> mButtonStates{};
    // The engine frame of the last change through the button handlers; 0 = none.
    static inline std::int32_t buttonClickFrame = 0;
    // Whether the engine's raw "Horizontal" and "Vertical" axes may stand in for the joystick.
    static inline bool AxisEnableInput = true;
    // Never changed; entry 2 becomes every command's Combo.
    static inline std::array<std::int32_t, ButtonCount> mBtnSlideArea{-1, -1, -1, -1, -1, -1};
    // The bound buttons by control name; they hold handlers into this class only.
    static inline std::map<std::string, std::shared_ptr<UIButton>> MButtonDict;

    static bool ButtonA() { return mButtonStates[0]; }
    static bool ButtonB() { return mButtonStates[1]; }
    static bool ButtonC() { return mButtonStates[2]; }
    static bool ButtonD() { return mButtonStates[3]; }
    static bool ButtonE() { return mButtonStates[4]; }
    static bool ButtonF() { return mButtonStates[5]; }

    // The joystick's value when non-zero, else the engine's raw axis when AxisEnableInput, else 0.
    static float Horizontal();
    static float Vertical();
    // (Horizontal, Vertical, 0) at length 1, or zero when its length is 1e-5 or less.
    static engine::Vector3 Move();

    static void OnButtonA(bool down) { SetButton(0, down); }
    static void OnButtonB(bool down) { SetButton(1, down); }
    static void OnButtonC(bool down) { SetButton(2, down); }
    static void OnButtonD(bool down) { SetButton(3, down); }
    static void OnButtonE(bool down) { SetButton(4, down); }
    static void OnButtonF(bool down) { SetButton(5, down); }
    // Clear the button whatever `down` says.
    static void OnDisableButtonA(bool down) { ClearButton(0, down); }
    static void OnDisableButtonB(bool down) { ClearButton(1, down); }
    static void OnDisableButtonC(bool down) { ClearButton(2, down); }
    static void OnDisableButtonD(bool down) { ClearButton(3, down); }
    static void OnDisableButtonE(bool down) { ClearButton(4, down); }
    static void OnDisableButtonF(bool down) { ClearButton(5, down); }

    // Logs both frame numbers when a button changed in another frame than this one; then forgets the change.
    static void CheckButton();
    // Binds every child whose name contains "Fire"; "FireA" … "FireF" drive buttons A … F.
    static void Initialize(uikit::Component& inputGCom);
    // A button for that control driving button `index` (0 … 5; none for any other), not entered in MButtonDict.
    static std::shared_ptr<UIButton> InitializeShowSkill(uikit::Component& inputGcom, std::int32_t index);

    // All buttons up, no click frame, the axes allowed, no bound buttons.
    static void Reset();

private:
    static void SetButton(std::size_t index, bool down);
    static void ClearButton(std::size_t index, bool down);
};

} // namespace client
