#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class StoredSettings;
}

namespace coilrun
{

// The arena's stored keys, each with its type, default and range, over the engine's stored settings. A value of
// the wrong type or out of its range reads as the default (one warning per key per run; the stored value is not
// rewritten). Every write is saved at once. Sums saturate at the int32 limits. Main thread only.
class ArenaPrefs
{
public:
    // The store used; nullptr makes every read give its default and every write do nothing.
    static void Use(engine::StoredSettings* settings);
    static engine::StoredSettings* Store();

    static std::int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    // The keys kept in 64 bits ("LastSpinTime").
    static std::int64_t GetInt64(std::string_view key);
    static void SetInt64(std::string_view key, std::int64_t value);
    // value + amount, saturating, then stored.
    static std::int32_t AddInt(std::string_view key, std::int64_t amount);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);

    // "AvailableBoosterByID{0}".
    static std::string BoosterKey(int boosterId);
    // The number of skins "SelectedSkinID" may name.
    static constexpr int SkinCount = 20;
    // While one lives, writes are held in memory and saved once when the last one ends: the writes of its scope
    // reach the file all together or not at all.
    class OneSave
    {
    public:
        OneSave();
        ~OneSave();
        OneSave(const OneSave&) = delete;
        OneSave& operator=(const OneSave&) = delete;
    };

    // Forgets which keys already warned (a new run).
    static void ResetWarnings();
};

// The experience levels; as a component of the launch scene (one per process: a second one made while it lives
// destroys its own object at once) it carries the development keys, active only while the stored "EditorCheats"
// is 1: keypad plus adds 150, keypad minus takes 150, R sets 0, each then reloading the active scene.
class XpManager : public engine::Component
{
public:
    static inline engine::ObjectRef<XpManager> instance;
    static inline int baseXpReward = 50;
    static int GetLevelByXP(std::int32_t currentXP);
    static std::int32_t GetNextLevelXP(std::int32_t currentXP);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_duplicate = false;
};

} // namespace coilrun
