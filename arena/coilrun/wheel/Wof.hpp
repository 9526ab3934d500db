#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arena/coilrun/wheel/WheelRules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/ui/Graphics.hpp"

namespace coilrun
{

// The scene parts of the wheel, given when it is made.
struct WofParts
{
    engine::ObjectRef<engine::GameObject> wheelBody, wheelIndicator;
    engine::ObjectRef<ui::Button> spinButtonUI;
    engine::ObjectRef<engine::GameObject> spinButtonReadyLabel, spinButtonNotreadyLabel;
    engine::ObjectRef<ui::Text> countdownUI;
    engine::ObjectRef<engine::GameObject> ResultPanel;
    engine::ObjectRef<ui::Image> resultIconUI;
    engine::ObjectRef<ui::Text> resultValueUI, resultDescriptionUI;
    std::int64_t spinCooldown = WheelRules::defaultSpinCooldown;
};

// The menu's wheel of fortune: one free spin per cooldown. The prize is drawn when the spin starts and stored with
// the spin time in one save (WheelRules::CommitSpin); the wheel then turns for show and the result panel only
// displays what is already stored.
class WofController : public engine::Component, public WofParts
{
public:
    explicit WofController(WofParts parts = {}) : WofParts(std::move(parts)) {}

    static inline engine::ObjectRef<WofController> instance;
    static inline bool canSpinTheWheel = false;
    static inline int spinResult = -1;
    static inline std::optional<WheelItemData> selectedItemData;
    // When set, the next spins stop on this slot instead of a drawn one (scripted runs and tests).
    static inline std::optional<int> scriptedSlot;
    static constexpr int totalWheelItems = WheelRules::totalWheelItems;

    std::vector<engine::ObjectRef<engine::GameObject>> wheelItems;
    std::array<WheelItemData, 8> wheelItemDatas = WheelRules::PrizeRecords();
    std::int64_t currentTime = 0;
    // The wheel body's rotation about z in degrees.
    float wheelAngle = 0.0F;
    // The prize type of the last spin and its stored amount.
    WheelItemTypes lastType = WheelItemTypes::NoPrize;
    std::int64_t lastStoredAmount = 0;

    void SpinTheWheel();
    void CloseWheelResultPanel();
    void CheckFreeSpinCondition();
    void UpdateSpinButton();
    WheelItemData GetItemDataByType(int itemType) const;
    void StopTheWheel();
    void DisplaySpinResult();

    // Class-wide values back to their start (a new run).
    static void ResetProcessState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    WheelItemTypes TypeOfSlot(int slot) const;
    engine::Animator* wheelAnimator();
    engine::Animator* wheelIndicatorAnimator();
};

// One slot of the wheel: its prize type and the icon and amount it shows.
class WofItemController : public engine::Component
{
public:
    WheelItemTypes itemType = WheelItemTypes::NoPrize;
    int itemID = 0;
    engine::ObjectRef<ui::Image> itemIconUI;
    engine::ObjectRef<ui::Text> itemValueUI;
    WheelItemData itemData;

    void UpdateItemState();

protected:
    void Start() override { UpdateItemState(); }
};

} // namespace coilrun
