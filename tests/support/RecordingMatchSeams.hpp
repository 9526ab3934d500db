#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ScoreUpdateParam.hpp"
#include "match/sim/IMatchEvents.hpp"
#include "match/sim/IMatchPresentation.hpp"

namespace testing_support
{

// Records what the simulation shows, one text per call in order ("PlaySfx Sfx_Eat", "MoveFood 12",
// "SpawnGhostFood 2 7", "AddBodyPartMain 3 -1" …). Like the client's own presentation it drops sounds and
// effects while the view is off or the game chases (they are counted in Dropped). LoadContent answers Loaded.
class RecordingMatchPresentation final : public client::IMatchPresentation
{
public:
    std::optional<client::LoadedContent> LoadContent(std::int32_t foodTypeId) override;
    void PlaySfx(std::string_view name) override;
    void PlayEffect(std::string_view name, const kest::tessel::DVector3& position, std::int32_t seconds) override;
    void SpawnFood(const client::Food& food, std::int32_t templateIndex) override;
    void MoveFood(const client::Food& food) override;
    void SyncFlyingFoods(std::span<client::Food* const> flying, kest::tessel::ecs::TimeStep timeStep) override;
    client::PresentationHandle SpawnGhostFood(const kest::tessel::DVector3& position, std::int32_t templateIndex,
                                              std::int32_t spriteIndex) override;
    void DestroyGhostFood(client::PresentationHandle handle) override;
    void SpawnProp(const client::Prop& prop, std::int32_t index) override;
    void MoveProp(const client::Prop& prop, std::int32_t index) override;
    void AddBodyPartMain(const client::PlayerComponent& snake, std::int32_t index) override;
    void DestroyMatchObjects() override;

    // The calls whose text starts with prefix.
    std::vector<std::string> With(std::string_view prefix) const;

    std::vector<std::string> Calls;
    std::int32_t Dropped = 0;
    std::optional<client::LoadedContent> Loaded;
    bool ViewActive = true;
    std::function<bool()> Chasing;
    // Makes the next call of this name (e.g. "PlaySfx") throw std::runtime_error.
    std::string ThrowOn;

private:
    bool Audible() const;
    void Record(std::string text);
    client::PresentationHandle m_nextHandle = 1;
};

// Records every event and coin report in order ("ScoreUpdate 3 11 25", "PrepareTimeUpdate 2", "TimeUp",
// "PlayerDead 25" …), and the score records themselves.
class RecordingMatchEvents final : public client::IMatchEvents
{
public:
    void ScoreUpdate(const client::ScoreUpdateParam& score) override;
    void MainPlayerDead(std::int32_t bodyLength) override;
    void TimeUpdate(std::int32_t remainTime) override;
    void PrepareTimeUpdate(std::int32_t countDown) override;
    void TimeUp() override;
    void OnlyOnePlayer() override;
    void PlayerDead(std::int64_t totalCoin) override;
    void CoinUpdate(std::int32_t coin) override;

    std::vector<std::string> With(std::string_view prefix) const;

    std::vector<std::string> Calls;
    std::vector<client::ScoreUpdateParam> Scores;
};

} // namespace testing_support
