/*
 * Runs the wheel in the scene, from the cooldown check to the result panel. SpinTheWheel settles
 * and stores the prize first, then starts the animation; two seconds later StopTheWheel turns the
 * body to the chosen slot, and its coroutine ends by calling DisplaySpinResult. The spin
 * permission, chosen slot and selected record are static, so they are shared by all controllers
 * and outlive any one of them. Scene references are checked before use, so a missing part drops
 * its display but not the stored prize.
 */
#include "arena/coilrun/wheel/Wof.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "arena/coilrun/fx/Fx.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"

namespace coilrun
{
namespace
{

// Returns the object's animator, adding one if it has none. The result is null when the object
// itself is gone.
engine::Animator* AnimatorOn(const engine::ObjectRef<engine::GameObject>& object)
{
    engine::GameObject* own = object.Get();
    if (own == nullptr)
    {
        return nullptr;
    }
    auto* animator = own->GetComponent<engine::Animator>();
    return animator != nullptr ? animator : own->AddComponent<engine::Animator>();
}

void SetActive(const engine::ObjectRef<engine::GameObject>& object, bool active)
{
    if (engine::GameObject* own = object.Get())
    {
        own->SetActive(active);
    }
}

} // namespace

// The instance reference and the stored spin time are left untouched.
void WofController::ResetProcessState()
{
    canSpinTheWheel = false;
    spinResult = -1;
    selectedItemData.reset();
    scriptedSlot.reset();
}

engine::Animator* WofController::wheelAnimator()
{
    return AnimatorOn(wheelBody);
}

engine::Animator* WofController::wheelIndicatorAnimator()
{
    return AnimatorOn(wheelIndicator);
}

void WofController::Awake()
{
    instance = this;
    canSpinTheWheel = false;
    spinResult = -1;
    SetActive(ResultPanel, false);
    selectedItemData.reset();
    // Written just when the key is missing, so an earlier spin's time survives a restart.
    // SpinAllowed reads the 0 as never spun.
    if (!ArenaPrefs::HasKey("LastSpinTime"))
    {
        ArenaPrefs::SetInt64("LastSpinTime", 0);
        engine::Log::Info(fmt::format("Initial timestamp is saved: {0}", ArenaPrefs::GetInt64("LastSpinTime")));
    }
    std::vector<engine::GameObject*> found = gameObject().manager().FindGameObjectsWithTag("WheelItem");
    // The position in this list becomes the slot number in TypeOfSlot, so the order must follow
    // the numbers in the names. Plain text order would put "WheelItem-10" before "WheelItem-2".
    std::stable_sort(found.begin(), found.end(),
                     [](const engine::GameObject* a, const engine::GameObject* b)
                     { return WheelRules::NaturalSortKey(a->name()) < WheelRules::NaturalSortKey(b->name()); });
    wheelItems.assign(found.begin(), found.end());
}

void WofController::OnEnable()
{
    // The clock is read again on enabling, so a cooldown that ran out while the wheel was disabled
    // is noticed.
    CheckFreeSpinCondition();
}

void WofController::OnDestroy()
{
    // Another controller may have taken the reference in its own Awake; it is then left in place.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

void WofController::CheckFreeSpinCondition()
{
    // Stored before UpdateSpinButton runs, which computes the remaining time from this field and
    // does not read the clock itself.
    currentTime = WheelRules::WheelClockNow();
    engine::Log::Info(fmt::format("Current time: {}", currentTime));
    const bool allowed = WheelRules::SpinAllowed(currentTime, WheelRules::LastSpinTime(), spinCooldown);
    engine::Log::Info(allowed ? "Free spin is allowed" : "Free spin is NOT allowed");
    canSpinTheWheel = allowed;
    UpdateSpinButton();
}

void WofController::UpdateSpinButton()
{
    if (ui::Button* button = spinButtonUI.Get())
    {
        button->interactable = canSpinTheWheel;
    }
    SetActive(spinButtonReadyLabel, canSpinTheWheel);
    SetActive(spinButtonNotreadyLabel, !canSpinTheWheel);
    if (canSpinTheWheel)
    {
        return;
    }
    // With a cooldown of 3600, a last spin at 1000 and a current time of 2000, 2600 seconds
    // remain, shown as 00:43:20.
    const std::int64_t remaining = spinCooldown + WheelRules::LastSpinTime() - currentTime;
    engine::Log::Info(fmt::format("remainingTimeToNextSpin: {}", remaining));
    if (ui::Text* text = countdownUI.Get())
    {
        text->text = WheelRules::CountdownText(remaining);
    }
}

WheelItemData WofController::GetItemDataByType(int itemType) const
{
    // at() throws std::out_of_range for a type outside 0 to 7; a negative value turns into a huge
    // index and throws as well.
    return wheelItemDatas.at(static_cast<std::size_t>(itemType));
}

WheelItemTypes WofController::TypeOfSlot(int slot) const
{
    // The type set on the scene's slot item wins over the built-in table, so the prize stored
    // matches the one that item shows. The table serves when the item is absent, destroyed or has
    // no WofItemController.
    if (slot >= 0 && static_cast<std::size_t>(slot) < wheelItems.size())
    {
        if (engine::GameObject* item = wheelItems[static_cast<std::size_t>(slot)].Get())
        {
            if (const auto* controller = item->GetComponent<WofItemController>())
            {
                return controller->itemType;
            }
        }
    }
    // This index is unchecked, so callers must pass a slot from 0 to 15.
    return WheelRules::SlotTypes()[static_cast<std::size_t>(slot)];
}

void WofController::SpinTheWheel()
{
    if (!canSpinTheWheel)
    {
        return;
    }
    // Cleared before the rest, so a second press while the wheel turns returns at the check above.
    canSpinTheWheel = false;
    PlaySfx(10, 1.0F);
    // Drawn even when a slot is scripted, so the random sequence advances alike in both cases.
    const int drawn = engine::Random::Range(0, totalWheelItems);
    spinResult = scriptedSlot.value_or(drawn);
    currentTime = WheelRules::WheelClockNow();
    // The spin time and the prize reach the file in one save: a quit during the animation loses neither.
    lastType = TypeOfSlot(spinResult);
    lastStoredAmount = WheelRules::CommitSpin(lastType, currentTime);
    // Must follow CommitSpin: it reads the stored spin time, now equal to currentTime, so the
    // countdown starts at the full cooldown.
    UpdateSpinButton();
    if (engine::Animator* animator = wheelAnimator())
    {
        // StopTheWheel switches this animator off, so a later spin has to switch it on again.
        animator->enabled = true;
        animator->Play("WheelFakeRotation");
    }
    // Twenty sounds 0.1 s apart fill about the two seconds until StopTheWheel is invoked.
    StartCoroutine("PlayWheelSpinSfxCo",
                   []() -> engine::Routine
                   {
                       for (int i = 0; i < 20; ++i)
                       {
                           PlaySfx(2, 1.0F);
                           co_yield engine::WaitForSeconds{0.1F};
                       }
                   }());
    if (engine::Animator* pointer = wheelIndicatorAnimator())
    {
        pointer->speed = 1.0F;
        pointer->Play("WheelIndicatorPivot");
    }
    engine::Log::Info(fmt::format("SpinResult: {}", spinResult));
    selectedItemData = GetItemDataByType(static_cast<int>(lastType));
    Invoke("StopTheWheel", 2.0F, [this] { StopTheWheel(); });
}

void WofController::StopTheWheel()
{
    const WheelRules::StopPlan plan = WheelRules::PlanStop(spinResult);
    engine::Log::Info(fmt::format("targetAngle: {}", plan.targetAngle));
    if (engine::Animator* pointer = wheelIndicatorAnimator())
    {
        // Short turns slow the pointer more: slot 4 gives about 0.25, and slot 0 gives 0, which
        // halts it.
        pointer->speed = plan.extraSpinData;
    }
    if (engine::Animator* animator = wheelAnimator())
    {
        // Switched off so that the running clip no longer competes with the angles the coroutine
        // below writes.
        animator->enabled = false;
    }
    // The values come in as parameters because those are copied into the coroutine's frame.
    // Captures would sit in the temporary lambda, which is gone before the first wait ends. Each
    // wait comes before its sound, so zero ticks stay silent.
    StartCoroutine("PlayFinalWheelSpinSfxCo",
                   [](int ticks, float interval) -> engine::Routine
                   {
                       for (int i = 0; i < ticks; ++i)
                       {
                           co_yield engine::WaitForSeconds{interval};
                           PlaySfx(2, 1.0F);
                       }
                   }(plan.finalTicks, plan.finalTickInterval));
    // The controller is passed by reference, so it must outlive the coroutine. The turn starts at
    // 0 degrees, whatever angle the wheel had before.
    StartCoroutine("StopTheWheelCo",
                   [](WofController& self, float from, float to, float speed) -> engine::Routine
                   {
                       float t = 0;
                       for (;;)
                       {
                           t += engine::Time::deltaTime() * speed;
                           // The clamp makes the last step land exactly on the target when a frame
                           // overshoots, as when t goes from 0.98 to 1.03.
                           self.wheelAngle = from + std::clamp(t, 0.0F, 1.0F) * (to - from);
                           if (engine::GameObject* body = self.wheelBody.Get())
                           {
                               body->transform().SetLocalEulerAngles({0, 0, self.wheelAngle});
                           }
                           co_yield engine::Yield();
                           // Tested after the yield, so the final angle stays for a frame before
                           // the pointer idles and the panel opens.
                           if (t >= 1)
                           {
                               break;
                           }
                       }
                       if (engine::Animator* pointer = self.wheelIndicatorAnimator())
                       {
                           pointer->Play("Idle");
                       }
                       self.DisplaySpinResult();
                   }(*this, 0.0F, plan.targetAngle, plan.speed));
}

void WofController::DisplaySpinResult()
{
    canSpinTheWheel = true;
    if (engine::GameObject* panel = ResultPanel.Get())
    {
        panel->SetActive(true);
        AnimatorOn(ResultPanel)->Play("PopIn");
    }
    // Without a selected record, as after ResetProcessState, the panel shows an empty icon and
    // description and "x0".
    const WheelItemData shown = selectedItemData.value_or(WheelItemData{});
    if (ui::Image* icon = resultIconUI.Get())
    {
        icon->sprite = shown.wheelItemIcon;
    }
    if (ui::Text* value = resultValueUI.Get())
    {
        value->text = fmt::format("x{}", shown.wheelItemValue);
    }
    if (ui::Text* description = resultDescriptionUI.Get())
    {
        description->text = shown.wheelItemDescription;
    }
    PlaySfx(13, 1.0F);
    // The prize was stored when the spin started; this only tells what it came to.
    engine::Log::Info(fmt::format("Prize detail: {} / {}", WheelRules::TypeName(lastType), lastStoredAmount));
}

void WofController::CloseWheelResultPanel()
{
    PlaySfx(10, 1.0F);
    if (engine::Animator* animator = AnimatorOn(ResultPanel))
    {
        animator->Play("PopOut");
    }
    // Hiding waits half a second, since deactivating the panel at once would cut off the PopOut
    // animation.
    Invoke("CloseWheelResultPanelDelayed", 0.5F, [this] { SetActive(ResultPanel, false); });
}

void WofItemController::UpdateItemState()
{
    // Prefers the controller's own records, the source of the result panel too, so slot and panel
    // agree. Without a controller the shared table is used.
    if (const WofController* wheel = WofController::instance.Get())
    {
        itemData = wheel->GetItemDataByType(static_cast<int>(itemType));
    }
    else
    {
        itemData = WheelRules::PrizeRecords()[static_cast<std::size_t>(itemType)];
    }
    if (ui::Image* icon = itemIconUI.Get())
    {
        icon->sprite = itemData.wheelItemIcon;
    }
    if (ui::Text* value = itemValueUI.Get())
    {
        value->text = fmt::format("x{}", itemData.wheelItemValue);
    }
}

} // namespace coilrun
