/*
 * Keeps the arena's lasting values in an attached settings store and turns experience points into
 * levels. Reads go through a table of rules, so a missing, mistyped or out-of-range value becomes
 * the key's default, with one warning per key for the latter two. Writes aren't checked against
 * the table; each one saves at once unless a OneSave is alive, which joins them into a single
 * save. Without a store, reads give defaults and writes do nothing. XpManager works on top of this
 * and, when the cheat key is on, changes the points from the keyboard.
 */
#include "arena/coilrun/profile/ArenaPrefs.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "arena/coilrun/scenes/Lasting.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/StoredSettings.hpp"

namespace coilrun
{
namespace
{

// What a read of one key accepts and what it gives otherwise. The bounds are 64 bits wide because
// LastSpinTime may go beyond 32; text keys use textFallback and leave the numeric fields at zero.
struct KeyRule
{
    std::string_view key;
    bool isText;
    std::int32_t fallback;
    std::int64_t min;
    std::int64_t max;
    std::string_view textFallback;
};

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Looked up by exact key. A key not listed here still works: it reads as 0 or an empty text by
// default and has no bounds beyond those of the integer type. A stored GameModeID of 7 is outside
// 0 to 4 and so reads as 0.
constexpr std::array Rules{
    KeyRule{"PlayerName", true, 0, 0, 0, "You"},
    KeyRule{"PlayerCoins", false, 0, 0, Max, ""},
    KeyRule{"PlayerCurrentXP", false, 0, 0, Max, ""},
    KeyRule{"SavedBestScore", false, 0, 0, Max, ""},
    KeyRule{"GamesPlayed", false, 0, 0, Max, ""},
    KeyRule{"TotalPlayTime", false, 0, 0, Max, ""},
    KeyRule{"TotalKills", false, 0, 0, Max, ""},
    KeyRule{"CollectedFood", false, 0, 0, Max, ""},
    KeyRule{"GameModeID", false, 0, 0, 4, ""},
    KeyRule{"TutorialIsShown", false, 0, 0, 1, ""},
    KeyRule{"AutoplayTheGameAfterTutorial", false, 0, 0, 1, ""},
    KeyRule{"ReceivedFreeBoosters", false, 0, Min, Max, ""},
    KeyRule{"AvailableBoosterByID0", false, 0, 0, Max, ""},
    KeyRule{"AvailableBoosterByID1", false, 0, 0, Max, ""},
    KeyRule{"AvailableBoosterByID2", false, 0, 0, Max, ""},
    KeyRule{"AvailableBoosterByID3", false, 0, 0, Max, ""},
    KeyRule{"LastSpinTime", false, 0, 0, std::numeric_limits<std::int64_t>::max(), ""},
    KeyRule{"SelectedSkinID", false, 0, 0, ArenaPrefs::SkinCount - 1, ""},
    KeyRule{"SelectedFoodSkinID", false, 0, 0, Max, ""},
    KeyRule{"SelectedPitSkinID", false, 0, 0, Max, ""},
    KeyRule{"ShopIsInited", false, 0, 0, 1, ""},
    KeyRule{"Inited", false, 0, Min, Max, ""},
    KeyRule{"SoundState", false, 0, 0, 1, ""},
    KeyRule{"MusicState", false, 0, 0, 1, ""},
    KeyRule{"EditorCheats", false, 0, 0, 1, ""},
};

// Borrowed from the caller of Use and not deleted here, so it must stay alive until another
// pointer, or null, is set.
engine::StoredSettings* s_settings = nullptr;
// Counts the OneSave objects alive at the moment; above zero, single writes don't save.
int s_oneSaveDepth = 0;

// Doesn't test the store itself; the setters return early on a null store before they get here.
void SaveUnlessHeld()
{
    if (s_oneSaveDepth == 0)
    {
        s_settings->Save();
    }
}

std::set<std::string, std::less<>>& Warned()
{
    static std::set<std::string, std::less<>> s_warned;
    return s_warned;
}

const KeyRule* RuleOf(std::string_view key)
{
    for (const KeyRule& rule : Rules)
    {
        if (rule.key == key)
        {
            return &rule;
        }
    }
    return nullptr;
}

void WarnOnce(std::string_view key, std::string_view why)
{
    // The insert succeeds only for a key not yet in the set, so repeated reads, such as those made
    // each frame, don't fill the log. The reason isn't part of the entry: a second kind of fault
    // in the same key stays silent until ResetWarnings.
    if (Warned().insert(std::string(key)).second)
    {
        engine::Log::Warning(fmt::format("ArenaPrefs: '{}' {}; its default is used", key, why));
    }
}

// The common path of both integer reads. The caller's limits are those of its return type, the
// rule's are those of the key, and a value must meet both. Nothing is written back, so a rejected
// value stays in the store as it was.
std::int64_t ReadChecked(std::string_view key, const KeyRule* rule, std::int64_t fallback, std::int64_t lowest,
                         std::int64_t highest)
{
    if (s_settings == nullptr || !s_settings->HasKey(key))
    {
        return fallback;
    }
    // A sentinel default tells a stored value of another type from a stored one.
    const std::int64_t wide = s_settings->GetInt64(key, std::numeric_limits<std::int64_t>::min());
    if (wide == std::numeric_limits<std::int64_t>::min())
    {
        WarnOnce(key, "is not a whole number");
        return fallback;
    }
    // The two ranges are intersected: a LastSpinTime of 5000000000 passes through GetInt64, but
    // GetInt narrows the top to 2147483647 and so returns the default 0.
    const std::int64_t min = std::max(rule != nullptr ? rule->min : lowest, lowest);
    const std::int64_t max = std::min(rule != nullptr ? rule->max : highest, highest);
    if (wide < min || wide > max)
    {
        WarnOnce(key, fmt::format("holds {}, outside {} to {}", wide, min, max));
        return fallback;
    }
    return wide;
}

} // namespace

ArenaPrefs::OneSave::OneSave()
{
    ++s_oneSaveDepth;
}

ArenaPrefs::OneSave::~OneSave()
{
    // With nested objects only the outermost one saves. The store may have been detached
    // meanwhile, so it is tested again.
    if (--s_oneSaveDepth == 0 && s_settings != nullptr)
    {
        s_settings->Save();
    }
}

void ArenaPrefs::Use(engine::StoredSettings* settings)
{
    s_settings = settings;
}

engine::StoredSettings* ArenaPrefs::Store()
{
    return s_settings;
}

void ArenaPrefs::ResetWarnings()
{
    Warned().clear();
}

std::string ArenaPrefs::BoosterKey(int boosterId)
{
    return fmt::format("AvailableBoosterByID{0}", boosterId);
}

bool ArenaPrefs::HasKey(std::string_view key)
{
    return s_settings != nullptr && s_settings->HasKey(key);
}

std::int32_t ArenaPrefs::GetInt(std::string_view key)
{
    const KeyRule* rule = RuleOf(key);
    const std::int64_t fallback = rule != nullptr ? rule->fallback : 0;
    // Keys kept in 64 bits read here only within the 32-bit range.
    const std::int64_t wide = ReadChecked(key, rule, fallback, Min, Max);
    // Can't lose digits, as ReadChecked was given the 32-bit limits and the fallback is itself a
    // 32-bit value.
    return static_cast<std::int32_t>(wide);
}

std::int64_t ArenaPrefs::GetInt64(std::string_view key)
{
    const KeyRule* rule = RuleOf(key);
    const std::int64_t fallback = rule != nullptr ? rule->fallback : 0;
    return ReadChecked(key, rule, fallback, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max());
}

void ArenaPrefs::SetInt(std::string_view key, std::int32_t value)
{
    if (s_settings == nullptr)
    {
        return;
    }
    s_settings->SetInt(key, value);
    SaveUnlessHeld();
}

void ArenaPrefs::SetInt64(std::string_view key, std::int64_t value)
{
    if (s_settings == nullptr)
    {
        return;
    }
    s_settings->SetInt64(key, value);
    SaveUnlessHeld();
}

// Adds to the value as GetInt reports it, so a rejected stored value counts as its default: with
// -150 stored for PlayerCurrentXP, adding 150 gives 150 and not 0. The returned sum is what was
// passed on for storing; with no store it is returned but not kept.
std::int32_t ArenaPrefs::AddInt(std::string_view key, std::int64_t amount)
{
    // Summed in 64 bits and then held to the 32-bit range, so 2147483600 plus 150 stays at
    // 2147483647 and doesn't wrap to a negative count.
    const std::int64_t sum = std::clamp<std::int64_t>(std::int64_t{GetInt(key)} + amount, Min, Max);
    SetInt(key, static_cast<std::int32_t>(sum));
    return static_cast<std::int32_t>(sum);
}

std::string ArenaPrefs::GetString(std::string_view key)
{
    const KeyRule* rule = RuleOf(key);
    const std::string fallback(rule != nullptr ? rule->textFallback : std::string_view());
    if (s_settings == nullptr || !s_settings->HasKey(key))
    {
        return fallback;
    }
    const std::optional<std::string> text = s_settings->FindString(key);
    // An empty result means the key holds something other than a text, as its presence was checked
    // above.
    if (!text)
    {
        WarnOnce(key, "is not a text");
        return fallback;
    }
    return *text;
}

void ArenaPrefs::SetString(std::string_view key, std::string_view value)
{
    if (s_settings == nullptr)
    {
        return;
    }
    s_settings->SetString(key, value);
    SaveUnlessHeld();
}

// The level is one more than the index of the first threshold above the points, so reaching a
// threshold already counts: 199 is level 1, 200 is level 2, and 76700 or more is level 10.
int XpManager::GetLevelByXP(std::int32_t currentXP)
{
    constexpr std::array<std::int32_t, 9> Thresholds{200, 500, 1100, 2300, 4700, 9500, 19100, 38300, 76700};
    for (std::size_t i = 0; i < Thresholds.size(); ++i)
    {
        if (currentXP < Thresholds[i])
        {
            return static_cast<int>(i) + 1;
        }
    }
    return 10;
}

std::int32_t XpManager::GetNextLevelXP(std::int32_t currentXP)
{
    // The first nine entries must match the thresholds in GetLevelByXP; the tenth serves the top
    // level, which has no threshold of its own. Levels run from 1 to 10, so the index stays within
    // 0 to 9.
    constexpr std::array<std::int32_t, 10> Next{200, 500, 1100, 2300, 4700, 9500, 19100, 38300, 76700, 1000000};
    return Next[static_cast<std::size_t>(GetLevelByXP(currentXP) - 1)];
}

} // namespace coilrun

namespace coilrun
{

void XpManager::Awake()
{
    m_duplicate = !KeepFirstInstance(*this, instance);
}

void XpManager::Update()
{
    const engine::Input* input = gameObject().manager().input();
    // The setting is read each frame, so switching the cheats on or off takes effect without a
    // restart.
    if (m_duplicate || input == nullptr || ArenaPrefs::GetInt("EditorCheats") != 1)
    {
        return;
    }
    // Stays empty when none of the three keys went down, and then nothing is logged or reloaded.
    // The keys are tested in turn, so one frame makes at most one change.
    std::optional<std::int32_t> changed;
    if (input->GetKeyDown(engine::KeyCode::KeypadPlus))
    {
        changed = ArenaPrefs::AddInt("PlayerCurrentXP", 150);
    }
    else if (input->GetKeyDown(engine::KeyCode::KeypadMinus))
    {
        // Stored as it comes (it may go below 0); readers show a negative count as 0.
        const std::int64_t raw =
            ArenaPrefs::Store() != nullptr ? ArenaPrefs::Store()->GetInt64("PlayerCurrentXP", 0) : 0;
        // Reading the raw value lets repeated presses go on downwards, -150 and then -300, where
        // GetInt would report 0 each time. The lower bound keeps the cast within 32 bits.
        const auto lowered = static_cast<std::int32_t>(std::max<std::int64_t>(raw - 150, Min));
        ArenaPrefs::SetInt("PlayerCurrentXP", lowered);
        changed = lowered;
    }
    else if (input->GetKeyDown(engine::KeyCode::R))
    {
        ArenaPrefs::SetInt("PlayerCurrentXP", 0);
        changed = 0;
    }
    if (changed)
    {
        engine::Log::Info(fmt::format("PlayerCurrentXP: {}", *changed));
        engine::SceneManager& scenes = gameObject().manager();
        // The active scene is loaded again so that labels filled at its start, such as those of
        // MenuManager::Start, show the new points.
        scenes.LoadSceneAsync(scenes.GetActiveScene().name());
    }
}

void XpManager::OnDestroy()
{
    // A duplicate that goes away must leave the first instance registered.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

} // namespace coilrun
