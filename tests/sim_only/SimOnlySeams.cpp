// What the simulation reaches beyond itself, as this build has it: no world, no match server and no resource
// store (they stand on libraries the cross build leaves out). The client's own match events go nowhere and no
// resource is found; a context given its own IMatchEvents and MatchContent reaches neither.
#include "match/sim/IMatchEvents.hpp"
#include "platform/engine/Resources.hpp"

namespace client
{

void WorldMatchEvents::ScoreUpdate(const ScoreUpdateParam&) {}
void WorldMatchEvents::MainPlayerDead(std::int32_t) {}
void WorldMatchEvents::TimeUpdate(std::int32_t) {}
void WorldMatchEvents::PrepareTimeUpdate(std::int32_t) {}
void WorldMatchEvents::TimeUp() {}
void WorldMatchEvents::OnlyOnePlayer() {}
void WorldMatchEvents::PlayerDead(std::int64_t) {}
void WorldMatchEvents::CoinUpdate(std::int32_t) {}

} // namespace client

namespace engine
{

std::optional<std::string> Resources::Load(std::string_view)
{
    return std::nullopt;
}

} // namespace engine
