/*
 * Gathers button and steering input into static state that the sampler reads. Initialize and
 * InitializeShowSkill tie screen controls to the handlers, which set or clear entries of
 * mButtonStates; the steering is computed at each read from the joystick or, failing that, the
 * engine axes. SetButton also notes the engine frame, which CheckButton later compares with its
 * own.
 */
#include "match/input/GameInput.hpp"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "match/input/JoystickModule.hpp"
#include "match/input/UIButton.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Component.hpp"

namespace client
{

namespace
{

using Handler = void (*)(bool);
// Position is the button index, so both tables must keep the order of mButtonStates: entry 0 sets
// and clears button A.
constexpr std::array<Handler, GameInput::ButtonCount> Triggers{&GameInput::OnButtonA, &GameInput::OnButtonB,
                                                               &GameInput::OnButtonC, &GameInput::OnButtonD,
                                                               &GameInput::OnButtonE, &GameInput::OnButtonF};
constexpr std::array<Handler, GameInput::ButtonCount> Disables{
    &GameInput::OnDisableButtonA, &GameInput::OnDisableButtonB, &GameInput::OnDisableButtonC,
    &GameInput::OnDisableButtonD, &GameInput::OnDisableButtonE, &GameInput::OnDisableButtonF};

// Returns 0 without a scene manager, the same value that stands for no change, so CheckButton then
// stays silent.
std::int32_t EngineFrame()
{
    const engine::SceneManager* manager = engine::SceneManager::Current();
    return manager != nullptr ? static_cast<std::int32_t>(manager->FrameCount()) : 0;
}

float RawAxis(std::string_view name)
{
    engine::SceneManager* manager = engine::SceneManager::Current();
    engine::Input* input = manager != nullptr ? manager->input() : nullptr;
    return input != nullptr ? input->GetAxisRaw(name) : 0.0F;
}

float Axis(float joystick, std::string_view name)
{
    // Decided for each axis alone: a stick pushed exactly sideways leaves its vertical value at 0,
    // and the engine's vertical axis may fill it in.
    if (joystick != 0.0F)
    {
        return joystick;
    }
    return GameInput::AxisEnableInput ? RawAxis(name) : 0.0F;
}

} // namespace

float GameInput::Horizontal()
{
    return Axis(JoystickModule::Horizontal(), "Horizontal");
}

float GameInput::Vertical()
{
    return Axis(JoystickModule::Vertical(), "Vertical");
}

engine::Vector3 GameInput::Move()
{
    return engine::Vector3{Horizontal(), Vertical(), 0.0F}.normalized();
}

void GameInput::SetButton(std::size_t index, bool down)
{
    mButtonStates[index] = down;
    buttonClickFrame = EngineFrame();
}

// The click frame is left alone, so CheckButton does not notice a button cleared this way.
void GameInput::ClearButton(std::size_t index, bool down)
{
    static_cast<void>(down);
    mButtonStates[index] = false;
}

void GameInput::CheckButton()
{
    const std::int32_t frame = EngineFrame();
    // A change in frame 120 checked in frame 121 is logged; checked in frame 120 it passes
    // silently.
    if (buttonClickFrame > 0 && buttonClickFrame != frame)
    {
        engine::Log::Error(
            fmt::format("GameInput: button changed in frame {0}, checked in frame {1}", buttonClickFrame, frame));
    }
    buttonClickFrame = 0;
}

void GameInput::Initialize(uikit::Component& inputGCom)
{
    MButtonDict.clear();
    constexpr std::array<std::string_view, ButtonCount> Names{"FireA", "FireB", "FireC", "FireD", "FireE", "FireF"};
    for (const auto& child : inputGCom.children())
    {
        // The match may be anywhere in the name, but handlers need an exact one: a control named
        // "FireX" is bound and listed, yet drives no button. Of two children with the same name,
        // the later one replaces the earlier in the map.
        if (child->name().find("Fire") == std::string::npos)
        {
            continue;
        }
        auto button = std::make_shared<UIButton>();
        for (std::size_t i = 0; i < ButtonCount; ++i)
        {
            if (child->name() == Names[i])
            {
                button->onTrigger = Triggers[i];
                button->onDisable = Disables[i];
            }
        }
        button->Init(*child);
        MButtonDict[child->name()] = std::move(button);
    }
}

std::shared_ptr<UIButton> GameInput::InitializeShowSkill(uikit::Component& inputGcom, std::int32_t index)
{
    auto button = std::make_shared<UIButton>();
    if (index >= 0 && static_cast<std::size_t>(index) < ButtonCount)
    {
        button->onTrigger = Triggers[static_cast<std::size_t>(index)];
        button->onDisable = Disables[static_cast<std::size_t>(index)];
    }
    button->InitSkillBtn(inputGcom);
    return button;
}

void GameInput::Reset()
{
    mButtonStates.fill(false);
    buttonClickFrame = 0;
    AxisEnableInput = true;
    // Drops this map's shares only; buttons from InitializeShowSkill belong to whoever holds them.
    MButtonDict.clear();
}

} // namespace client
