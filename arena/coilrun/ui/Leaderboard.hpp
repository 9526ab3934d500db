#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Delegate.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/ui/Graphics.hpp"

namespace coilrun
{

class Snake;

struct LeaderboardItemData
{
    int score = 0;
    engine::ObjectRef<Snake> snake;
    std::uint64_t created = 0;
};

// One row of the list.
struct ListItem
{
    int rank = 0;
    std::string playerName;
    int score = 0;
    engine::Color color;
    void BuildListItemInstance(int newRank, std::string name, int newScore, engine::Color newColor);
};

// The in-game leaderboard: every live snake by length, ten rows, the player's placing.
class IngameLeaderboardManager : public engine::Component
{
public:
    using LeaderboardUpdated = mox::Delegate<void()>;
    static inline mox::MulticastDelegate<void()> OnLeaderboardUpdated;
    static inline engine::ObjectRef<IngameLeaderboardManager> instance;
    static inline int maxItemsInUiList = 10;
    static inline int playerRank = 0;
    std::vector<LeaderboardItemData> leaderboardItemData;
    std::vector<ListItem> UIListItems;
    // The drawn rows (scene data): row i shows UIListItems[i] as "rank. name  score" in its colour.
    std::vector<engine::ObjectRef<ui::Text>> rowTexts;
    std::vector<engine::Color> tierColors{engine::Color{1.0F, 0.84F, 0.0F, 1}, engine::Color{0.75F, 0.75F, 0.75F, 1},
                                          engine::Color{0.8F, 0.5F, 0.2F, 1}};
    engine::Color defaultColor = engine::Color::white;

    void ResetArrays() { leaderboardItemData.clear(); }
    virtual void UpdateLeaderboard();
    int GetRankByObject(const Snake* s) const;
    int GetPlayerRank();
    engine::GameObject* GetTopPlayer() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Fills the end panel once, when it first shows: placing, score, best, coins, experience.
class GameoverPanel : public engine::Component
{
public:
    static inline engine::ObjectRef<GameoverPanel> instance;
    std::string rankUI, scoreUI, currentLevelUI, xpUI, prizeCoinUI, battleRoyaleRankUI;
    bool newBestShown = false;
    bool battleRoyaleLayout = false;
    float xpBarFill = 0;
    bool filled = false;
    int coinsGained = 0;
    int xpGained = 0;

    void UpdatePanelData();
    // The coins of a score at a placing; placings of 0 or less (not placed) count as third or below.
    static int PrizeCoins(int score, int rank);

protected:
    void Awake() override;
    void Start() override { UpdatePanelData(); }
};

} // namespace coilrun

namespace coilrun
{

// A crown over the snake at the top of the leaderboard; out of view without one.
class CrownController : public engine::Component
{
public:
    engine::ObjectRef<engine::GameObject> target;
    int crownStatusUpdateCounter = 0;
    float scaleUpRatio = 1.02F;
    void UpdateCrownStatus();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace coilrun
