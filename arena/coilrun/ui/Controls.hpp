#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/ui/Graphics.hpp"

namespace coilrun
{

// The floating stick: it shows where the primary button goes down and hides when it is lifted; off with mouse
// control.
class IngameJoystick : public ui::Joystick
{
public:
    bool backgroundShown = false;
    void OnPointerDown(const uikit::EventContext& event) override;
    void OnPointerUp(const uikit::EventContext& event) override;

protected:
    void Start() override;
};

// The steering point a few units from the player's head in the pushed direction.
class JoystickPositionController : public engine::Component
{
public:
    float offset = 3.0F;
    engine::Vector2 joystickHelperPosInScene;
    engine::ObjectRef<IngameJoystick> ingameJoystick;

protected:
    void Update() override;
};

// The boost button.
class SpeedBoostController : public ui::Button
{
protected:
    void Awake() override;
};

// The button of one booster kind with its stored stock.
class BoosterButtonController : public ui::Button
{
public:
    int boosterID = 0;
    int availableAmount = 0;
    engine::ObjectRef<ui::CanvasGroup> boosterIconCanvasGroup;
    engine::ObjectRef<ui::Text> amountUI;
    engine::ObjectRef<ui::Image> boosterFillUI;

    void UpdateBoosterStatus();
    void UseThisBooster();
    void MakeInteractable(bool state) { interactable = state; }
    void RunTimerUI(float remTime, float maxTime);

protected:
    void Awake() override;
    void Start() override { UpdateBoosterStatus(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace coilrun
