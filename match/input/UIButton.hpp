#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/uikit/Events.hpp"

namespace uikit
{
class Component;
class Element;
class StateController;
} // namespace uikit

namespace client
{

// A touch button with optional direction sectors and captions. Touches report onTrigger(true) at the begin and
// onTrigger(false) at the end; with an onMove handler the touch's direction from the control's origin picks one
// of four sectors, counted from (-0.70710677, -0.70710677). Captions are the control's children whose names do
// not begin with "bg", "title" or "arrow"; one at most is shown. Main thread only; the control must be a live
// element of the toolkit, and the button takes its listeners off the control when it goes.
class UIButton
{
public:
    UIButton() = default;
    ~UIButton();
    UIButton(const UIButton&) = delete;
    UIButton& operator=(const UIButton&) = delete;

    std::function<void(bool)> onTrigger;
    std::function<void(bool)> onDisable;
    std::function<void(std::int32_t)> onMove;
    bool isLimiteMove = false;
    bool isLimiteDown = false;
    bool IsFilterEvent = false;
    bool isPlayEff = false;
    bool isShifangEff = false;
    bool comboPressFirstTime = false;

    bool IsRealEnable() const { return isEnable; }
    bool LimiteMove() const { return isLimiteMove; }
    bool LimiteDown() const { return isLimiteDown; }
    uikit::Element* ButtonObejct() const { return mButtonObject.Get(); }

    // Binds the touch begin and end, the arrows and the captions (all hidden).
    void Init(uikit::Element& control);
    // Binds the touch begin and end only.
    void InitSkillBtn(uikit::Element& control);

    void OnTouchBegin(uikit::EventContext& context);
    void OnTouchMove(uikit::EventContext& context);
    void OnTouchEnd(uikit::EventContext& context);
    // onDisable(false) unless the events are filtered or the press is held back.
    void Disable();

    // The angle from `from` to `to` in degrees, in [0, 360); 0 when either is (nearly) zero.
    static float VectorAngle360(engine::Vector2 from, engine::Vector2 to);
    // Sets the control's enabled state while a caption is shown.
    void SetButtonEnable(bool value);
    // Shows the caption of that name (enabling the control); an empty name hides the shown one and disables
    // the control; an unknown name changes nothing.
    void SetCaption(std::string_view actionName);

    std::int32_t PreMoveIndex() const { return m_iPreMoveIndex; }
    const std::string& CaptionShown() const;
    const std::map<std::string, uikit::ElementRef, std::less<>>& Captions() const { return mDict; }

    // The toolkit has no enabled flag of its own: an enabled control is touchable and not grayed.
    static bool ControlEnabled(const uikit::Element& control);
    static void SetControlEnabled(uikit::Element& control, bool enabled);

private:
    void Bind(uikit::Element& control);
    void Unbind();
    void SelectArrow(std::int32_t page);

    bool isEnable = true;
    uikit::ElementRef mButtonObject;
    uikit::ElementRef mArrowGroup;
    uikit::Component* mButtonGCom = nullptr;
    uikit::StateController* mArrowCtrl = nullptr;
    uikit::StateController* mArrowMaskCtrl = nullptr;
    uikit::ElementRef mCurrentObj;
    std::string mCurrentName;
    std::map<std::string, uikit::ElementRef, std::less<>> mDict;
    engine::Vector2 m_StartVec{-0.70710677F, -0.70710677F};
    std::int32_t m_iPreMoveIndex = -1;
    std::vector<std::uint64_t> m_beginTokens;
    std::vector<std::uint64_t> m_endTokens;
};

} // namespace client
