/*
 * Turns touches on the screen's joystick into the static horizontal and vertical values that
 * GameInput reads. The constructor finds the controls and listens for touch begin, move and end;
 * one finger at a time owns the stick, and its release puts everything back to rest. The elements
 * belong to the screen and can vanish first, so they are held by reference objects and checked
 * with Bound before use. Scripted steering writes the same two values without a touch.
 */
#include "match/input/JoystickModule.hpp"

#include "match/input/GameInput.hpp"
#include "platform/engine/Log.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/Element.hpp"

namespace client
{

namespace
{

engine::Vector2 PositionOf(const uikit::Element& element)
{
    return engine::Vector2{element.x(), element.y()};
}

void Place(uikit::Element& element, engine::Vector2 position)
{
    element.SetPosition(position.x, position.y);
}

} // namespace

JoystickModule::JoystickModule(uikit::Component& mainView) : _MainView(&mainView)
{
    uikit::Element* stick = mainView.GetChild("BtnJoystick");
    uikit::Component* stickCom = stick != nullptr ? stick->asCom() : nullptr;
    uikit::Element* knob = stickCom != nullptr ? stickCom->GetChild("joyStickBtn") : nullptr;
    uikit::Element* bg = stickCom != nullptr ? stickCom->GetChild("bg") : nullptr;
    uikit::Element* touch = stickCom != nullptr ? stickCom->GetChild("joyStickTouch") : nullptr;
    auto* knobButton = dynamic_cast<uikit::Button*>(knob);
    // Nothing has been stored yet at this point, so after the return the references stay empty,
    // Bound is false and the touch and simulation methods leave the controls alone.
    if (knobButton == nullptr || bg == nullptr || touch == nullptr)
    {
        engine::Log::Error("JoystickModule: the screen has no \"BtnJoystick\" with \"joyStickBtn\", \"bg\" and "
                           "\"joyStickTouch\"; the joystick is off");
        return;
    }
    _JoyStick = uikit::ElementRef(stick);
    _button = uikit::ElementRef(knob);
    _bg = uikit::ElementRef(bg);
    _touchArea = uikit::ElementRef(touch);
    // The selected look is set by the touch handlers instead of by the button's own click.
    knobButton->SetChangeStateOnClick(false);
    touch->SetSize(TouchAreaSize, TouchAreaSize);
    touchId = -1;
    _InitBtnX = knob->x();
    _InitBtnY = knob->y();
    _InitComX = stick->x();
    _InitComY = stick->y();
    m_beginToken = touch->onTouchBegin().Add([this](uikit::EventContext& c) { OnTouchBegin(c); });
    m_moveToken = touch->onTouchMove().Add([this](uikit::EventContext& c) { OnTouchMove(c); });
    m_endToken = touch->onTouchEnd().Add([this](uikit::EventContext& c) { OnTouchEnd(c); });
    // The knob may travel 45% of the background's width from its centre position: 90 for a width
    // of 200.
    moveRadius = bg->width() * 0.45F;
}

JoystickModule::~JoystickModule()
{
    // The handlers capture this module and must be removed while it is alive; if the touch element
    // is already gone, there is nothing to remove them from.
    if (uikit::Element* touch = _touchArea.Get())
    {
        touch->onTouchBegin().Remove(m_beginToken);
        touch->onTouchMove().Remove(m_moveToken);
        touch->onTouchEnd().Remove(m_endToken);
    }
    Zero();
}

bool JoystickModule::Bound() const
{
    return _touchArea.Get() != nullptr && _JoyStick.Get() != nullptr && _button.Get() != nullptr &&
           _bg.Get() != nullptr;
}

JoystickModule& JoystickModule::Initalize(uikit::Component& mainView)
{
    // The former module goes first, so its listeners are off before the new one adds its own, even
    // on the same view. The returned reference lasts until the next Initalize or Release.
    s_instance.reset();
    Zero();
    s_instance = std::make_unique<JoystickModule>(mainView);
    return *s_instance;
}

void JoystickModule::Release()
{
    s_instance.reset();
    Zero();
}

void JoystickModule::Zero()
{
    horizontal = 0.0F;
    vertical = 0.0F;
}

// If the view dies during a drag, no touch end arrives to clear the values. The two getters ask
// this first, so the player does not keep steering with a stick that no longer exists.
bool JoystickModule::ScreenGone()
{
    return s_instance != nullptr && s_instance->_MainView.Get() == nullptr;
}

float JoystickModule::Horizontal()
{
    if (ScreenGone())
    {
        Zero();
    }
    return horizontal;
}

float JoystickModule::Vertical()
{
    if (ScreenGone())
    {
        Zero();
    }
    return vertical;
}

// Takes the present positions as the rest positions that OnTouchEnd returns to, so it belongs
// after a layout change and not in the middle of a drag.
void JoystickModule::UpdateJoysticPos()
{
    if (!Bound())
    {
        return;
    }
    _InitBtnX = _button.Get()->x();
    _InitBtnY = _button.Get()->y();
    _InitComX = _JoyStick.Get()->x();
    _InitComY = _JoyStick.Get()->y();
}

void JoystickModule::OnTouchBegin(uikit::EventContext& context)
{
    // A touchId of -1 means that no finger holds the stick; a second finger is ignored until the
    // first lets go.
    if (touchId != -1 || !Bound())
    {
        return;
    }
    touchId = context.touchId;
    // The constructor accepted the knob only after a checked cast to Button, which is what permits
    // the unchecked one here.
    static_cast<uikit::Button*>(_button.Get())->SetSelected(true);
}

void JoystickModule::OnTouchMove(uikit::EventContext& context)
{
    if (touchId == -1 || context.touchId != touchId || !Bound())
    {
        return;
    }
    uikit::Element& stick = *_JoyStick.Get();
    uikit::Element& bg = *_bg.Get();
    const engine::Vector2 p{context.position.x, context.position.y};
    const uikit::Point local = stick.GlobalToLocal(context.position);
    engine::Vector2 k = engine::Vector2{local.x, local.y} + engine::Vector2{_InitBtnX, _InitBtnY};
    const engine::Vector2 o = k - PositionOf(bg);
    const float d = o.magnitude();
    // Past the radius the whole stick follows the finger by the excess and the knob stays on the
    // rim. With a radius of 90 and an offset of (120, 0), the stick moves 30 to the right and the
    // knob sits 90 from the background's position.
    if (d > moveRadius)
    {
        const engine::Vector2 u = o / d;
        m_TickPos = o - u * moveRadius + PositionOf(stick);
        Place(stick, m_TickPos);
        k = u * moveRadius + PositionOf(bg);
    }
    Place(*_button.Get(), k);
    horizontal = (p.x - m_TickPos.x) / radius;
    // Screen y grows downward, so the negative divisor makes an upward drag positive.
    vertical = (p.y - m_TickPos.y) / -radius;
}

void JoystickModule::OnTouchEnd(uikit::EventContext& context)
{
    if (touchId == -1 || context.touchId != touchId || !Bound())
    {
        return;
    }
    touchId = -1;
    Place(*_JoyStick.Get(), engine::Vector2{_InitComX, _InitComY});
    Place(*_button.Get(), engine::Vector2{_InitBtnX, _InitBtnY});
    static_cast<uikit::Button*>(_button.Get())->SetSelected(false);
    Zero();
}

void JoystickModule::SimulationTowardInput(ESimulationType eType)
{
    // Keeps the engine axes from filling in an axis the simulation leaves at 0. It takes effect
    // even with no joystick bound and lasts until ResetSimulation or GameInput::Reset.
    GameInput::AxisEnableInput = false;
    if (!Bound())
    {
        return;
    }
    uikit::Element& knob = *_button.Get();
    // Starting from rest each time keeps repeated calls from adding up.
    Place(knob, engine::Vector2{_InitBtnX, _InitBtnY});
    const engine::Vector2 at = PositionOf(knob);
    const float w = knob.width();
    engine::Vector2 target = engine::Vector2::zero;
    if (eType == ESimulationType::LeftDown)
    {
        // For a knob 80 wide at (100, 100) the target is (60, 140), which makes both values
        // negative: left and down. Top would give (100, 60), so 0 and a positive vertical.
        target = engine::Vector2{at.x - w / 2.0F, at.y + w / 2.0F};
    }
    else if (eType == ESimulationType::Top)
    {
        target = engine::Vector2{at.x, at.y - w / 2.0F};
    }
    horizontal = (target.x - at.x) / radius;
    vertical = (target.y - at.y) / -radius;
    Place(knob, target);
}

void JoystickModule::ResetSimulation()
{
    // The axes and values are restored before the bound check, so this works even after the screen
    // has gone.
    GameInput::AxisEnableInput = true;
    Zero();
    if (Bound())
    {
        Place(*_button.Get(), engine::Vector2{_InitBtnX, _InitBtnY});
    }
}

} // namespace client
