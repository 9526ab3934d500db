/*
 * Holds the wheel's rules without touching scene objects: the time source, prize tables, cooldown
 * check, prize storage and the numbers for the stopping turn. A slot leads to a prize type through
 * SlotTypes, and the type's numeric value then selects both its record and its stored key. Times
 * passed between these methods count seconds on the wheel clock, whose zero lies eight hours after
 * the Unix epoch.
 */
#include "arena/coilrun/wheel/WheelRules.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "arena/coilrun/labels/NumberText.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "platform/engine/Random.hpp"

namespace coilrun
{
namespace
{

// Empty means the device clock is used. An optional lets 0 be a valid fixed time.
std::optional<std::int64_t> s_fixedNow;

using enum WheelItemTypes;

} // namespace

std::int64_t ArenaWallClock::NowUnixSeconds()
{
    if (s_fixedNow)
    {
        return *s_fixedNow;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ArenaWallClock::Fix(std::optional<std::int64_t> unixSeconds)
{
    s_fixedNow = unixSeconds;
}

const std::array<WheelItemData, 8>& WheelRules::PrizeRecords()
{
    // The order must match the numeric values of WheelItemTypes, because CommitSpin indexes this
    // array with the cast type: CoinPrize_250x is 5 and reaches "coins_250".
    static const std::array<WheelItemData, 8> s_records{
        WheelItemData{"booster_unzoom", 1, "Unzoom booster"},
        WheelItemData{"booster_magnet", 1, "Magnet booster"},
        WheelItemData{"booster_score", 1, "Score multiplier booster"},
        WheelItemData{"booster_speed", 1, "Extra speed booster"},
        WheelItemData{"coins_100", 100, "100 coins"},
        WheelItemData{"coins_250", 250, "250 coins"},
        WheelItemData{"coins_1000", 1000, "1000 coins"},
        WheelItemData{"no_prize", 0, "No prize this time"},
    };
    return s_records;
}

const std::array<WheelItemTypes, WheelRules::totalWheelItems>& WheelRules::SlotTypes()
{
    // Each booster twice, 100 coins three times, 250 twice, 1000 once, no prize twice.
    static constexpr std::array<WheelItemTypes, totalWheelItems> s_slots{
        UnzoomBooster_1x,          CoinPrize_100x,  MagnetBooster_1x,        CoinPrize_250x,
        ScoreMultiplierBooster_1x, NoPrize,         ExtraSpeedMultiplier_1x, CoinPrize_100x,
        UnzoomBooster_1x,          CoinPrize_1000x, MagnetBooster_1x,        CoinPrize_250x,
        ScoreMultiplierBooster_1x, CoinPrize_100x,  ExtraSpeedMultiplier_1x, NoPrize};
    return s_slots;
}

std::string_view WheelRules::TypeName(WheelItemTypes type)
{
    switch (type)
    {
        case UnzoomBooster_1x:
            return "UnzoomBooster_1x";
        case MagnetBooster_1x:
            return "MagnetBooster_1x";
        case ScoreMultiplierBooster_1x:
            return "ScoreMultiplierBooster_1x";
        case ExtraSpeedMultiplier_1x:
            return "ExtraSpeedMultiplier_1x";
        case CoinPrize_100x:
            return "CoinPrize_100x";
        case CoinPrize_250x:
            return "CoinPrize_250x";
        case CoinPrize_1000x:
            return "CoinPrize_1000x";
        case NoPrize:
            return "NoPrize";
    }
    // Reached for a value outside the enumerators, which a cast from int can produce.
    return "NoPrize";
}

std::string WheelRules::PrizeKey(WheelItemTypes type)
{
    // The numeric values carry meaning here: 0 to 3 are passed on as booster numbers, and 4 to 6
    // share one coin balance. Renumbering the enum would credit prizes to other keys.
    const int value = static_cast<int>(type);
    if (value >= 0 && value <= 3)
    {
        return ArenaPrefs::BoosterKey(value);
    }
    if (value >= 4 && value <= 6)
    {
        return "PlayerCoins";
    }
    return {};
}

std::string WheelRules::NaturalSortKey(std::string_view name)
{
    std::string key;
    std::size_t i = 0;
    while (i < name.size())
    {
        if (name[i] < '0' || name[i] > '9')
        {
            key += name[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9')
        {
            ++i;
        }
        // A run shorter than four digits gets the missing zeros: "2" becomes "0002" and "10"
        // becomes "0010", while longer runs stay as they are. Comparing start + 4 with i first
        // keeps the unsigned subtraction from wrapping on long runs.
        key.append(start + 4 > i ? start + 4 - i : 0, '0');
        key.append(name.substr(start, i - start));
    }
    return key;
}

std::int64_t WheelRules::WheelClockNow()
{
    return ArenaWallClock::NowUnixSeconds() - baseTimeUnixSeconds;
}

std::int64_t WheelRules::LastSpinTime()
{
    return ArenaPrefs::GetInt64("LastSpinTime");
}

bool WheelRules::SpinAllowed(std::int64_t now, std::int64_t lastSpinTime, std::int64_t cooldown)
{
    // A last spin time of 0 stands for never spun and skips the cooldown. Otherwise the limit is
    // inclusive: with a last spin at 1000 and a cooldown of 3600, spinning is allowed from 4600
    // on.
    return lastSpinTime == 0 || now >= cooldown + lastSpinTime;
}

std::string WheelRules::CountdownText(std::int64_t remainingSeconds)
{
    return "NEXT SPIN IN   " + NumberText::TimeOfDay(remainingSeconds);
}

std::int64_t WheelRules::CommitSpin(WheelItemTypes type, std::int64_t spinTime)
{
    const WheelItemData& record = PrizeRecords()[static_cast<std::size_t>(type)];
    const std::string key = PrizeKey(type);
    // Lives until the function returns, so it spans both the spin time and the prize written in
    // the return statement. Narrowing its scope would split the two writes.
    const ArenaPrefs::OneSave oneSave;
    ArenaPrefs::SetInt64("LastSpinTime", spinTime);
    // NoPrize has no key, so just the spin time is written and the record's 0 is returned.
    if (key.empty())
    {
        return record.wheelItemValue;
    }
    return ArenaPrefs::AddInt(key, record.wheelItemValue);
}

WheelRules::SpinOutcome WheelRules::Spin(std::int64_t now)
{
    SpinOutcome outcome;
    // The slot is drawn, not the type, so a type's odds follow from its number of slots: 3 in 16
    // for 100 coins, 1 in 16 for 1000.
    outcome.slot = engine::Random::Range(0, totalWheelItems);
    outcome.type = SlotTypes()[static_cast<std::size_t>(outcome.slot)];
    outcome.storedAmount = CommitSpin(outcome.type, now);
    return outcome;
}

WheelRules::StopPlan WheelRules::PlanStop(int slot)
{
    StopPlan plan;
    // Sixteen slots share 360 degrees, 22.5 each, and the turn goes in the negative direction:
    // slot 4 lies at -90.
    plan.targetAngle = static_cast<float>(slot) * -22.5F;
    // Slot 0 needs no turn, so the stop takes a tenth of a second and the tick count stays 0.
    if (plan.targetAngle == 0.0F)
    {
        plan.speed = 10.0F;
        return plan;
    }
    // Longer turns get more ticks at shorter intervals. Slot 4 gives 91 / 360 = 0.253, so 2 ticks
    // about 0.39 s apart; slot 15 gives 0.94, so 9 ticks about 0.11 s apart. The floor of 0.15
    // leaves slot 1 with one tick. The added 0.001 keeps the ticks' total time just under the
    // one-second turn.
    plan.extraSpinData = std::max(std::abs(plan.targetAngle - 1.0F) / 360.0F, 0.15F);
    plan.finalTicks = static_cast<int>(plan.extraSpinData * 10.0F);
    plan.finalTickInterval = 1.0F / ((plan.extraSpinData + 0.001F) * 10.0F);
    return plan;
}

} // namespace coilrun
