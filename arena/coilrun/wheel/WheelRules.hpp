#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace coilrun
{

// The prize types of the wheel's slots.
enum class WheelItemTypes : int
{
    UnzoomBooster_1x = 0,
    MagnetBooster_1x = 1,
    ScoreMultiplierBooster_1x = 2,
    ExtraSpeedMultiplier_1x = 3,
    CoinPrize_100x = 4,
    CoinPrize_250x = 5,
    CoinPrize_1000x = 6,
    NoPrize = 7,
};

struct WheelItemData
{
    std::string wheelItemIcon;
    std::int32_t wheelItemValue = 0;
    std::string wheelItemDescription;
};

// The device's wall clock in whole seconds since 1970-01-01 00:00:00 UTC. Tests fix it.
class ArenaWallClock
{
public:
    static std::int64_t NowUnixSeconds();
    // A fixed time replaces the device clock until reset with nullopt.
    static void Fix(std::optional<std::int64_t> unixSeconds);
};

// The wheel of fortune's rules, apart from its scene objects: the prize records and slots, the wheel clock, the
// free-spin check, the countdown, the stored prize and the stop of the wheel.
struct WheelRules
{
    static constexpr int totalWheelItems = 16;
    static constexpr std::int64_t defaultSpinCooldown = 3600;
    // 1970-01-01 08:00:00 UTC, the zero of the wheel clock.
    static constexpr std::int64_t baseTimeUnixSeconds = 8 * 3600;

    // The prize records, indexed by prize type.
    static const std::array<WheelItemData, 8>& PrizeRecords();
    // The prize type of each slot in wheel order.
    static const std::array<WheelItemTypes, totalWheelItems>& SlotTypes();
    static std::string_view TypeName(WheelItemTypes type);
    // The stored key a prize of the type raises; empty for NoPrize.
    static std::string PrizeKey(WheelItemTypes type);

    // The name with every run of decimal digits left-padded with "0" to at least 4 characters: slot names sort by
    // it so "WheelItem-2" comes before "WheelItem-10".
    static std::string NaturalSortKey(std::string_view name);

    // Whole seconds from the wheel clock's zero to now (64 bits: no end in 2038).
    static std::int64_t WheelClockNow();
    // "LastSpinTime"; 0 when never spun (or when the stored value is unusable).
    static std::int64_t LastSpinTime();
    static bool SpinAllowed(std::int64_t now, std::int64_t lastSpinTime, std::int64_t cooldown);
    // "NEXT SPIN IN   hh:mm:ss", the hours within the day.
    static std::string CountdownText(std::int64_t remainingSeconds);

    // Stores the spin time and the prize of the type with one save of the store, so the file holds both or
    // neither. Returns the prize key's new stored amount (the record's value for NoPrize).
    static std::int64_t CommitSpin(WheelItemTypes type, std::int64_t spinTime);

    // A spin at the wheel clock's now: the slot drawn with engine::Random::Range(0, 16), its prize and the spin
    // time stored together (CommitSpin).
    struct SpinOutcome
    {
        int slot = -1;
        WheelItemTypes type = WheelItemTypes::NoPrize;
        std::int64_t storedAmount = 0;
    };
    static SpinOutcome Spin(std::int64_t now);

    // How the wheel stops at a slot.
    struct StopPlan
    {
        float targetAngle = 0.0F;
        // Progress per second: the turn takes 1 / speed seconds.
        float speed = 1.0F;
        float extraSpinData = 0.0F;
        int finalTicks = 0;
        float finalTickInterval = 0.0F;
    };
    static StopPlan PlanStop(int slot);
};

} // namespace coilrun
