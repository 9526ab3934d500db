/*
 * Turns on-screen controls into values that the snake and the boosters use. The joystick's push
 * becomes a steering point near the player's head, which PlayerController reads when the control
 * type is 0. The boost and booster buttons hold no game logic: they pass presses on to
 * GameController and BoostersController. Booster buttons show the stored stock when they start and
 * whenever the amount event fires, and while a booster runs they redraw its timer every frame.
 */
#include "arena/coilrun/ui/Controls.hpp"

#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/items/FoodSpawner.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/SceneManager.hpp"

namespace coilrun
{

void IngameJoystick::Start()
{
    backgroundShown = false;
    // With control type 1 the snake steers by the mouse, so the stick switches its own object off.
    if (GameController::controlType == 1)
    {
        gameObject().SetActive(false);
    }
}

void IngameJoystick::OnPointerDown(const uikit::EventContext& event)
{
    // Other buttons are ignored on both press and release, so a right click during a drag neither
    // moves the stick nor hides it.
    if (event.button != 0)
    {
        return;
    }
    backgroundCentre = {event.position.x, event.position.y};
    backgroundShown = true;
    ui::Joystick::OnPointerDown(event);
}

void IngameJoystick::OnPointerUp(const uikit::EventContext& event)
{
    if (event.button != 0)
    {
        return;
    }
    backgroundShown = false;
    ui::Joystick::OnPointerUp(event);
}

void JoystickPositionController::Update()
{
    engine::GameObject* player = GameController::mainPlayerObject.Get();
    if (!GameController::isGameStarted || GameController::isGameFinished || player == nullptr)
    {
        return;
    }
    const engine::Input* input = gameObject().manager().input();
    // The stick counts as held while the primary mouse button is down or at least one touch has
    // not ended or been cancelled.
    bool held = input != nullptr && input->GetMouseButton(0);
    for (std::size_t i = 0; input != nullptr && i < input->touchCount(); ++i)
    {
        const engine::TouchPhase phase = input->GetTouch(i).phase;
        held = held || (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled);
    }
    // The push is sampled only while held. After release the last value stays, so the steering
    // point keeps its place relative to the head and the snake carries on in the same direction.
    if (held)
    {
        if (const IngameJoystick* joystick = ingameJoystick.Get())
        {
            joystickHelperPosInScene = {joystick->Horizontal(), joystick->Vertical()};
        }
    }
    // Recomputed every frame because the head moves on. At the default offset of 3, a push of
    // (0.6, 0.8) puts the point 1.8 right of and 2.4 above the head.
    gameObject().transform().SetPosition(player->transform().position() +
                                         engine::Vector3{joystickHelperPosInScene.x, joystickHelperPosInScene.y, 0} *
                                             offset);
}

void SpeedBoostController::Awake()
{
    ui::Button::Awake();
    // Press and release have separate handlers because the boost lasts as long as the button is
    // held, unlike a booster, which starts on a click.
    onPointerDown = [](int button)
    {
        if (button == 0)
        {
            GameController::EnableSpeedBoostViaUI();
        }
    };
    onPointerUp = [](int button)
    {
        if (button == 0)
        {
            GameController::DisableSpeedBoostViaUI();
        }
    };
}

void BoosterButtonController::Awake()
{
    ui::Button::Awake();
    onClick = [this] { UseThisBooster(); };
}

void BoosterButtonController::OnEnable()
{
    ui::Button::OnEnable();
    // Paired with the removal in OnDisable, which must build its delegate from the same object and
    // method to match this entry. Disabled buttons miss updates.
    BoostersController::OnBoosterAmountUpdateAction.Add(
        BoostersController::BoosterAmountUpdateAction(this, &BoosterButtonController::UpdateBoosterStatus));
}

void BoosterButtonController::OnDisable()
{
    ui::Button::OnDisable();
    BoostersController::OnBoosterAmountUpdateAction.Remove(
        BoostersController::BoosterAmountUpdateAction(this, &BoosterButtonController::UpdateBoosterStatus));
}

// Reads the stock afresh from the preferences, so the button never counts by itself. With a stock
// of 0 it cannot be pressed and its icon fades to 0.3. The timer fill is cleared as well; if the
// booster is running, Update draws it again.
void BoosterButtonController::UpdateBoosterStatus()
{
    availableAmount = ArenaPrefs::GetInt(ArenaPrefs::BoosterKey(boosterID));
    if (ui::Text* amount = amountUI.Get())
    {
        amount->text = std::to_string(availableAmount);
    }
    if (ui::Image* fill = boosterFillUI.Get())
    {
        fill->SetFillAmount(0);
    }
    MakeInteractable(availableAmount > 0);
    if (ui::CanvasGroup* icon = boosterIconCanvasGroup.Get())
    {
        icon->alpha = availableAmount > 0 ? 1.0F : 0.3F;
    }
}

void BoosterButtonController::UseThisBooster()
{
    if (auto* boosters = BoostersController::instance.Get())
    {
        boosters->UseThisBooster(boosterID);
    }
}

void BoosterButtonController::RunTimerUI(float remTime, float maxTime)
{
    if (ui::Image* fill = boosterFillUI.Get())
    {
        // The fill is the share of time left, so 3 of 10 seconds gives 0.3. A maximum of zero
        // shows an empty bar instead of dividing by it.
        fill->SetFillAmount(maxTime > 0 ? remTime / maxTime : 0);
    }
}

void BoosterButtonController::Update()
{
    const auto* boosters = BoostersController::instance.Get();
    // The ID indexes the booster arrays below, so anything outside 0 to 3 has to stop here.
    if (boosters == nullptr || boosterID < 0 || boosterID > 3)
    {
        return;
    }
    const auto kind = static_cast<std::size_t>(boosterID);
    if (boosters->enabled[kind])
    {
        // A timer may end a frame slightly below zero, so the value is clamped to keep the fill
        // from going negative.
        RunTimerUI(std::max(boosters->remainingTime[kind], 0.0F), boosters->maxTime[kind]);
    }
}

} // namespace coilrun
