/*
 * Turns touches on a toolkit control into trigger, direction and caption changes. Init or
 * InitSkillBtn adds listeners for touch begin and end; a begin passes through OnTouchMove to
 * report the first sector, while later moves have no listener here and must be handed to
 * OnTouchMove from outside. Init also collects the captions that SetCaption swaps, enabling or
 * disabling the control as it does. The listeners capture this button, so Unbind runs before each
 * new binding and at destruction.
 */
#include "match/input/UIButton.hpp"

#include <cmath>

#include "platform/uikit/Component.hpp"
#include "platform/uikit/Element.hpp"
#include "platform/uikit/StateController.hpp"

namespace client
{

namespace
{

bool StartsWith(std::string_view name, std::string_view prefix)
{
    return name.substr(0, prefix.size()) == prefix;
}

} // namespace

UIButton::~UIButton()
{
    Unbind();
}

bool UIButton::ControlEnabled(const uikit::Element& control)
{
    return control.touchable() && !control.grayed();
}

void UIButton::SetControlEnabled(uikit::Element& control, bool enabled)
{
    control.SetTouchable(enabled);
    control.SetGrayed(!enabled);
}

void UIButton::Bind(uikit::Element& control)
{
    Unbind();
    mButtonObject = uikit::ElementRef(&control);
    mButtonGCom = control.asCom();
    m_beginTokens.push_back(control.onTouchBegin().Add([this](uikit::EventContext& c) { OnTouchBegin(c); }));
    m_endTokens.push_back(control.onTouchEnd().Add([this](uikit::EventContext& c) { OnTouchEnd(c); }));
}

// The tokens belong to the control that issued them, so they are removed there while it still
// exists. When the reference is empty they are just dropped.
void UIButton::Unbind()
{
    if (uikit::Element* control = mButtonObject.Get())
    {
        for (const std::uint64_t token : m_beginTokens)
        {
            control->onTouchBegin().Remove(token);
        }
        for (const std::uint64_t token : m_endTokens)
        {
            control->onTouchEnd().Remove(token);
        }
    }
    m_beginTokens.clear();
    m_endTokens.clear();
}

void UIButton::Init(uikit::Element& control)
{
    IsFilterEvent = false;
    Bind(control);
    mArrowGroup = uikit::ElementRef();
    mArrowCtrl = nullptr;
    mArrowMaskCtrl = nullptr;
    mDict.clear();
    mCurrentObj = uikit::ElementRef();
    mCurrentName.clear();
    // A control that is not a component gets no arrows or captions: mDict stays empty, so
    // SetCaption with a non-empty name changes nothing.
    if (mButtonGCom == nullptr)
    {
        return;
    }
    mArrowGroup = uikit::ElementRef(mButtonGCom->GetChild("arrowGroup"));
    mArrowCtrl = mButtonGCom->GetController("arrowCtrl");
    mArrowMaskCtrl = mButtonGCom->GetController("ShowMask");
    for (const auto& child : mButtonGCom->children())
    {
        const std::string& name = child->name();
        if (StartsWith(name, "bg") || StartsWith(name, "title") || StartsWith(name, "arrow"))
        {
            continue;
        }
        child->SetVisible(false);
        // For a repeated name emplace keeps the first child; later ones are hidden too but can not
        // be shown by SetCaption.
        mDict.emplace(name, uikit::ElementRef(child.get()));
    }
}

void UIButton::InitSkillBtn(uikit::Element& control)
{
    Bind(control);
}

void UIButton::OnTouchBegin(uikit::EventContext& context)
{
    if (onTrigger && !IsFilterEvent && !isLimiteDown)
    {
        onTrigger(true);
    }
    // No sector equals -1, so a new press reports its first sector even when the last press ended
    // in the same one.
    m_iPreMoveIndex = -1;
    OnTouchMove(context);
}

void UIButton::OnTouchMove(uikit::EventContext& context)
{
    if (!onMove)
    {
        return;
    }
    uikit::Element* control = mButtonObject.Get();
    if (control == nullptr)
    {
        return;
    }
    const uikit::Point local = control->GlobalToLocal(context.position);
    const engine::Vector2 v = engine::Vector2{local.x, local.y}.normalized();
    const auto a = static_cast<std::int32_t>(VectorAngle360(m_StartVec, v));
    const std::int32_t sector = a / 90;
    if (sector != m_iPreMoveIndex)
    {
        // With isLimiteMove, entering sector 1 (straight towards +x, for example) raises the
        // trigger by itself; comboPressFirstTime stops a second raise while it is set.
        if (a >= 90 && a < 180 && isLimiteMove && !comboPressFirstTime)
        {
            comboPressFirstTime = true;
            if (onTrigger)
            {
                onTrigger(true);
            }
        }
        onMove(sector);
        SelectArrow(sector + 1);
    }
    m_iPreMoveIndex = sector;
}

void UIButton::OnTouchEnd(uikit::EventContext& context)
{
    static_cast<void>(context);
    if (onTrigger)
    {
        if (!IsFilterEvent && !isLimiteDown)
        {
            onTrigger(false);
        }
        else if (comboPressFirstTime)
        {
            // The begin was held back, but the move into sector 1 raised the trigger, so the end
            // must still lower it.
            comboPressFirstTime = false;
            onTrigger(false);
        }
    }
    m_iPreMoveIndex = -1;
    if (onMove)
    {
        onMove(-1);
    }
    SelectArrow(-1);
}

void UIButton::SelectArrow(std::int32_t page)
{
    if (mArrowCtrl != nullptr)
    {
        mArrowCtrl->SetSelectedIndex(page);
    }
}

void UIButton::Disable()
{
    if (onDisable && !IsFilterEvent && !isLimiteDown)
    {
        onDisable(false);
    }
}

// The dot product gives an unsigned angle of 0 to 180 degrees and the sign of the cross product
// picks the side. From the start vector, (1, 0) has a positive cross product and gives 135, sector
// 1; (0, 1) also gives 135 but with a negative one, so it becomes -135 and then 225, sector 2.
float UIButton::VectorAngle360(engine::Vector2 from, engine::Vector2 to)
{
    const float lengths = from.magnitude() * to.magnitude();
    if (lengths < 1e-15F)
    {
        return 0.0F;
    }
    float cosine = engine::Vector2::Dot(from, to) / lengths;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    cosine = cosine < -1.0F ? -1.0F : (cosine > 1.0F ? 1.0F : cosine);
    float angle = std::acos(cosine) * 57.29578F;
    if (from.x * to.y - from.y * to.x < 0.0F)
    {
        angle = -angle;
    }
    if (angle < 0.0F)
    {
        angle += 360.0F;
    }
    return angle;
}

void UIButton::SetButtonEnable(bool value)
{
    uikit::Element* control = mButtonObject.Get();
    if (control == nullptr || !mCurrentObj.Get() || ControlEnabled(*control) == value)
    {
        return;
    }
    SetControlEnabled(*control, value);
}

const std::string& UIButton::CaptionShown() const
{
    static const std::string None;
    return mCurrentObj.Get() != nullptr ? mCurrentName : None;
}

void UIButton::SetCaption(std::string_view actionName)
{
    uikit::Element* control = mButtonObject.Get();
    if (actionName.empty())
    {
        if (uikit::Element* shown = mCurrentObj.Get())
        {
            shown->SetVisible(false);
        }
        mCurrentObj = uikit::ElementRef();
        mCurrentName.clear();
        if (control != nullptr)
        {
            SetControlEnabled(*control, false);
        }
        return;
    }
    // Asking for the caption already shown leaves the enabled state alone, so an earlier
    // SetButtonEnable(false) stays in force.
    if (mCurrentObj.Get() != nullptr && mCurrentName == actionName)
    {
        return;
    }
    // The lookup comes before anything is hidden, so an unknown name, or one whose child has gone,
    // keeps the shown caption.
    const auto found = mDict.find(actionName);
    if (found == mDict.end() || found->second.Get() == nullptr)
    {
        return;
    }
    if (uikit::Element* shown = mCurrentObj.Get())
    {
        shown->SetVisible(false);
    }
    found->second.Get()->SetVisible(true);
    mCurrentObj = found->second;
    mCurrentName = found->first;
    if (control != nullptr)
    {
        SetControlEnabled(*control, true);
    }
}

} // namespace client
