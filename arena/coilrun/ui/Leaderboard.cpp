/*
 * Ranks the living snakes by length, marks the leader with a crown and pays out the end-of-game
 * rewards. UpdateLeaderboard does the central work on a timer and whenever a snake is created or
 * dies: it rebuilds the sorted list, fills the rows, stores the player's rank and score and then
 * notifies the crown. Those stored values are static and stop changing once the player is dead.
 * GameoverPanel relies on that when it reads them afterwards to work out coins, experience and the
 * best score.
 */
#include "arena/coilrun/ui/Leaderboard.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "arena/coilrun/bots/BotController.hpp"
#include "arena/coilrun/game/GameController.hpp"
#include "arena/coilrun/profile/ArenaPrefs.hpp"
#include "arena/coilrun/snakes/Snake.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"

namespace coilrun
{

// Ranks passed in start at 1, because UpdateLeaderboard treats a row with rank 0 or less as empty.
void ListItem::BuildListItemInstance(int newRank, std::string name, int newScore, engine::Color newColor)
{
    rank = newRank;
    playerName = std::move(name);
    score = newScore;
    color = newColor;
}

void IngameLeaderboardManager::Awake()
{
    instance = this;
    UIListItems.clear();
    ResetArrays();
}

void IngameLeaderboardManager::Start()
{
    // Until this runs there are no rows, so an earlier event-driven update only ranks the snakes.
    // A negative row limit counts as zero.
    UIListItems.resize(static_cast<std::size_t>(std::max(maxItemsInUiList, 0)));
    InvokeRepeating("UpdateLeaderboard", 0.5F, 1.0F, [this] { UpdateLeaderboard(); });
}

void IngameLeaderboardManager::OnEnable()
{
    // The event covers creation and death at once; growth in between shows up with the next timed
    // update.
    Snake::OnUpdateLeaderboard.Add(Snake::UpdateLeaderboard(this, &IngameLeaderboardManager::UpdateLeaderboard));
}

void IngameLeaderboardManager::OnDisable()
{
    Snake::OnUpdateLeaderboard.Remove(Snake::UpdateLeaderboard(this, &IngameLeaderboardManager::UpdateLeaderboard));
}

void IngameLeaderboardManager::OnDestroy()
{
    // The reference is cleared only if it still points here, so a board that has since taken over
    // stays registered.
    if (instance.Get() == this)
    {
        instance.Reset();
    }
}

void IngameLeaderboardManager::UpdateLeaderboard()
{
    leaderboardItemData.clear();
    for (Snake* snake : gameObject().manager().FindObjectsOfType<Snake>())
    {
        // A dying snake sets isDead before it raises the event, and its object can still be found
        // at that moment, so it has to be skipped here.
        if (snake->isDead)
        {
            continue;
        }
        leaderboardItemData.push_back(LeaderboardItemData{snake->GetBodypartsCount(), engine::ObjectRef<Snake>(snake),
                                                          snake->gameObject().CreationSerial()});
    }
    // Longest first, and among equals the one created earlier. std::sort does not keep the order
    // of equal elements, so without the second key tied snakes could swap rows between updates.
    // Lengths 12, 12 and 15 with serials 5, 3 and 8 come out as 15, then the 12 with serial 3,
    // then the one with serial 5.
    std::sort(leaderboardItemData.begin(), leaderboardItemData.end(),
              [](const LeaderboardItemData& a, const LeaderboardItemData& b)
              { return a.score != b.score ? a.score > b.score : a.created < b.created; });
    for (std::size_t i = 0; i < UIListItems.size(); ++i)
    {
        if (i < leaderboardItemData.size())
        {
            const LeaderboardItemData& entry = leaderboardItemData[i];
            const engine::Color color = i < tierColors.size() ? tierColors[i] : defaultColor;
            UIListItems[i].BuildListItemInstance(static_cast<int>(i) + 1, entry.snake ? entry.snake->GetNickname() : "",
                                                 entry.score, color);
        }
        else
        {
            // Rows beyond the number of living snakes are reset, or a snake that has died would
            // stay on display.
            UIListItems[i] = ListItem{};
        }
    }
    for (std::size_t i = 0; i < rowTexts.size(); ++i)
    {
        if (ui::Text* row = rowTexts[i].Get())
        {
            // There may be more text objects than list rows, so the index is checked before the
            // row is read. Texts without a ranked row are blanked.
            const ListItem* item = i < UIListItems.size() && UIListItems[i].rank > 0 ? &UIListItems[i] : nullptr;
            row->text = item != nullptr ? fmt::format("{}. {}  {}", item->rank, item->playerName, item->score) : "";
            row->color = item != nullptr ? item->color : defaultColor;
        }
    }
    // Called for its side effect of storing playerRank from the list just sorted.
    GetPlayerRank();
    if (auto* player = GameController::mainPlayerObject.Get())
    {
        // The score is written only while the player lives, so it keeps the length from the last
        // update before death.
        if (auto* snake = player->GetComponent<Snake>(); snake != nullptr && !snake->isDead)
        {
            GameController::playerScore = snake->GetBodypartsCount();
        }
    }
    // Comes last because listeners such as the crown read the top of the new list.
    OnLeaderboardUpdated.Invoke();
}

// The result is the place counted from 1, or -1 for a snake that is not in the last ranking.
int IngameLeaderboardManager::GetRankByObject(const Snake* s) const
{
    int rank = -1;
    for (std::size_t i = 0; i < leaderboardItemData.size(); ++i)
    {
        if (leaderboardItemData[i].snake.Get() == s)
        {
            rank = static_cast<int>(i) + 1;
        }
    }
    return rank;
}

// Looks the rank up again only while the player is alive; after death it returns the last stored
// one.
int IngameLeaderboardManager::GetPlayerRank()
{
    if (auto* player = GameController::mainPlayerObject.Get())
    {
        if (auto* snake = player->GetComponent<Snake>(); snake != nullptr && !snake->isDead)
        {
            playerRank = GetRankByObject(snake);
        }
    }
    return playerRank;
}

engine::GameObject* IngameLeaderboardManager::GetTopPlayer() const
{
    if (leaderboardItemData.empty())
    {
        return nullptr;
    }
    // The list dates from the last update, so its first snake may have been destroyed since, and
    // the result can be null even when the list is not empty.
    Snake* top = leaderboardItemData.front().snake.Get();
    return top != nullptr ? &top->gameObject() : nullptr;
}

// --- crown

void CrownController::OnEnable()
{
    IngameLeaderboardManager::OnLeaderboardUpdated.Add(
        IngameLeaderboardManager::LeaderboardUpdated(this, &CrownController::UpdateCrownStatus));
}

void CrownController::OnDisable()
{
    IngameLeaderboardManager::OnLeaderboardUpdated.Remove(
        IngameLeaderboardManager::LeaderboardUpdated(this, &CrownController::UpdateCrownStatus));
}

void CrownController::UpdateCrownStatus()
{
    ++crownStatusUpdateCounter;
    const auto* board = IngameLeaderboardManager::instance.Get();
    // Only the leader is chosen here, when the ranking changes; Update then follows that snake
    // every frame.
    target = board != nullptr ? board->GetTopPlayer() : nullptr;
}

void CrownController::Update()
{
    engine::Transform& transform = gameObject().transform();
    if (engine::GameObject* wearer = target.Get())
    {
        transform.SetPosition(wearer->transform().position());
        const float h = wearer->transform().localScale().x * scaleUpRatio;
        transform.SetLocalScale({h, h, 1});
        return;
    }
    // With no leader, or once the leader has been destroyed, the crown is detached and parked far
    // off at (200, 200) until the next ranking names a new one.
    gameObject().SetParent(nullptr, true);
    transform.SetPosition({200, 200, 0});
}

// --- end panel

void GameoverPanel::Awake()
{
    instance = this;
    newBestShown = false;
    battleRoyaleLayout = false;
}

int GameoverPanel::PrizeCoins(int score, int rank)
{
    // First place triples the coins, second doubles them, and every other rank, including 0 and -1
    // for unranked, counts once. A score of 20 in first place gives 20 * 1.7 * 3 = 102, while 15
    // in fifth gives 25.5, cut to 25.
    const int factor = rank <= 0 ? 1 : std::max(4 - rank, 1);
    const float coins = static_cast<float>(score) * 1.7F * static_cast<float>(factor);
    // Converting a float beyond the int range is undefined, so such amounts are capped before the
    // cast.
    if (!(coins < static_cast<float>(std::numeric_limits<int>::max())))
    {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(coins);
}

void GameoverPanel::UpdatePanelData()
{
    // Coins and experience are added to the stored totals below, so a second call must not get
    // through or it would pay twice.
    if (filled)
    {
        return;
    }
    filled = true;
    if (GameController::gameModeID == 4)
    {
        battleRoyaleLayout = true;
        const auto* spawner = BotSpawner::instance.Get();
        // In this mode the place is the number of bots left plus one: with 3 still alive the
        // player comes fourth.
        battleRoyaleRankUI = std::to_string((spawner != nullptr ? spawner->GetAvailableBotsCount() : 0) + 1);
    }
    int rank = 0;
    if (auto* board = IngameLeaderboardManager::instance.Get())
    {
        rank = board->GetPlayerRank();
    }
    else
    {
        // The rank is static, so the last stored value is available even when the board is gone.
        rank = IngameLeaderboardManager::playerRank;
    }
    const int score = GameController::playerScore;
    rankUI = std::to_string(rank);
    scoreUI = std::to_string(score);
    const int best = ArenaPrefs::GetInt("SavedBestScore");
    engine::Log::Info(fmt::format("CurrentScore/SavedBestScore: {}/{}", score, best));
    // Equalling the old best does not count as a new one.
    if (score > best)
    {
        ArenaPrefs::SetInt("SavedBestScore", score);
        // The panel is passed as a parameter and not captured: the lambda object is temporary, and
        // a coroutine resumed after the delay could no longer reach its captures. The saved score
        // is updated at once, and only the display waits 1.5 seconds.
        StartCoroutine("DisplayMewBestDelayedCo",
                       [](GameoverPanel& self) -> engine::Routine
                       {
                           co_yield engine::WaitForSeconds{1.5F};
                           self.newBestShown = true;
                       }(*this));
    }
    coinsGained = PrizeCoins(score, rank);
    prizeCoinUI = std::to_string(coinsGained);
    // Read before the prize is added, so that the log shows the old balance and the gain
    // separately.
    const int oldCoins = ArenaPrefs::GetInt("PlayerCoins");
    ArenaPrefs::AddInt("PlayerCoins", coinsGained);
    engine::Log::Info(fmt::format("Prize coin saved! ===> {} + {}", oldCoins, coinsGained));
    xpGained = XpManager::baseXpReward + (rank > 9 ? 10 : 0);
    const int xp = ArenaPrefs::AddInt("PlayerCurrentXP", xpGained);
    currentLevelUI = std::to_string(XpManager::GetLevelByXP(xp));
    const int next = XpManager::GetNextLevelXP(xp);
    xpUI = fmt::format("{}/{}", xp, next);
    xpBarFill = static_cast<float>(xp) / static_cast<float>(next);
}

} // namespace coilrun
