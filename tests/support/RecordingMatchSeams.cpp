/*
 * Turns the calls the simulation makes on its two seams into lines of text a test can compare.
 * Presentation calls go through Record, where an armed ThrowOn turns one of them into an
 * exception; sounds and effects must first pass Audible. Event calls are appended directly and can
 * neither be dropped nor made to fail this way. Both With methods share one prefix search.
 */
#include "tests/support/RecordingMatchSeams.hpp"

#include <stdexcept>

#include "match/sim/FoodSystem.hpp"
#include "match/sim/PlayerComponent.hpp"

namespace testing_support
{

namespace
{

// The prefix is plain text, not a whole word: "MoveFood 1" finds "MoveFood 1" and also "MoveFood
// 12". End it with a space to match a full name.
std::vector<std::string> Starting(const std::vector<std::string>& calls, std::string_view prefix)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
    {
        if (call.starts_with(prefix))
        {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace

bool RecordingMatchPresentation::Audible() const
{
    // An unset Chasing counts as not chasing, so by default everything is audible.
    return ViewActive && !(Chasing && Chasing());
}

void RecordingMatchPresentation::Record(std::string text)
{
    // The empty test is needed because every text starts with an empty prefix. Matching is by
    // prefix, so "SpawnFood 3" fails the spawn of that one food and lets the others pass.
    if (!ThrowOn.empty() && text.starts_with(ThrowOn))
    {
        // Cleared before the throw, so one call fails and the next of the same name is recorded
        // again. The failed call itself does not get into Calls.
        ThrowOn.clear();
        throw std::runtime_error("presentation failed: " + text);
    }
    Calls.push_back(std::move(text));
}

std::optional<client::LoadedContent> RecordingMatchPresentation::LoadContent(std::int32_t foodTypeId)
{
    // Recorded even when Loaded is empty and the answer is therefore none.
    Record("LoadContent " + std::to_string(foodTypeId));
    return Loaded;
}

void RecordingMatchPresentation::PlaySfx(std::string_view name)
{
    if (!Audible())
    {
        // Left before Record, so a dropped sound does not use up an armed ThrowOn.
        ++Dropped;
        return;
    }
    Record("PlaySfx " + std::string(name));
}

void RecordingMatchPresentation::PlayEffect(std::string_view name, const kest::tessel::DVector3& position,
                                            std::int32_t seconds)
{
    // Left out of the text, so expected lines need no coordinates.
    static_cast<void>(position);
    if (!Audible())
    {
        ++Dropped;
        return;
    }
    Record("PlayEffect " + std::string(name) + " " + std::to_string(seconds));
}

void RecordingMatchPresentation::SpawnFood(const client::Food& food, std::int32_t templateIndex)
{
    Record("SpawnFood " + std::to_string(food.Index) + " " + std::to_string(templateIndex));
}

void RecordingMatchPresentation::MoveFood(const client::Food& food)
{
    Record("MoveFood " + std::to_string(food.Index));
}

void RecordingMatchPresentation::SyncFlyingFoods(std::span<client::Food* const> flying,
                                                 kest::tessel::ecs::TimeStep timeStep)
{
    static_cast<void>(timeStep);
    Record("SyncFlyingFoods " + std::to_string(flying.size()));
}

client::PresentationHandle RecordingMatchPresentation::SpawnGhostFood(const kest::tessel::DVector3& position,
                                                                      std::int32_t templateIndex,
                                                                      std::int32_t spriteIndex)
{
    static_cast<void>(position);
    Record("SpawnGhostFood " + std::to_string(templateIndex) + " " + std::to_string(spriteIndex));
    // Handles count up from 1 and are not reused. Record runs first, so a call made to throw uses
    // up no handle.
    return m_nextHandle++;
}

void RecordingMatchPresentation::DestroyGhostFood(client::PresentationHandle handle)
{
    Record("DestroyGhostFood " + std::to_string(handle));
}

void RecordingMatchPresentation::SpawnProp(const client::Prop& prop, std::int32_t index)
{
    Record("SpawnProp " + std::to_string(index) + " " + std::to_string(static_cast<int>(prop.PropType)));
}

void RecordingMatchPresentation::MoveProp(const client::Prop& prop, std::int32_t index)
{
    static_cast<void>(prop);
    Record("MoveProp " + std::to_string(index));
}

void RecordingMatchPresentation::AddBodyPartMain(const client::PlayerComponent& snake, std::int32_t index)
{
    Record("AddBodyPartMain " + std::to_string(snake.ID) + " " + std::to_string(index));
}

void RecordingMatchPresentation::DestroyMatchObjects()
{
    Record("DestroyMatchObjects");
}

std::vector<std::string> RecordingMatchPresentation::With(std::string_view prefix) const
{
    return Starting(Calls, prefix);
}

void RecordingMatchEvents::ScoreUpdate(const client::ScoreUpdateParam& score)
{
    // The whole record is kept too, since the text below carries just three of its values.
    Scores.push_back(score);
    Calls.push_back("ScoreUpdate " + std::to_string(score.PlayerId) + " " + std::to_string(score.Score) + " " +
                    std::to_string(score.Coin));
}

void RecordingMatchEvents::MainPlayerDead(std::int32_t bodyLength)
{
    Calls.push_back("MainPlayerDead " + std::to_string(bodyLength));
}

void RecordingMatchEvents::TimeUpdate(std::int32_t remainTime)
{
    Calls.push_back("TimeUpdate " + std::to_string(remainTime));
}

void RecordingMatchEvents::PrepareTimeUpdate(std::int32_t countDown)
{
    Calls.push_back("PrepareTimeUpdate " + std::to_string(countDown));
}

void RecordingMatchEvents::TimeUp()
{
    Calls.push_back("TimeUp");
}

void RecordingMatchEvents::OnlyOnePlayer()
{
    Calls.push_back("OnlyOnePlayer");
}

void RecordingMatchEvents::PlayerDead(std::int64_t totalCoin)
{
    Calls.push_back("PlayerDead " + std::to_string(totalCoin));
}

void RecordingMatchEvents::CoinUpdate(std::int32_t coin)
{
    Calls.push_back("CoinUpdate " + std::to_string(coin));
}

std::vector<std::string> RecordingMatchEvents::With(std::string_view prefix) const
{
    return Starting(Calls, prefix);
}

} // namespace testing_support
