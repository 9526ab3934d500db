#pragma once

#include <cstdint>
#include <functional>

#include "match/flow/AbstractMatchGameBuilder.hpp"

namespace client
{

// Builds the demo match: a local match against computer players on the local frame channels, the local
// player at index 0.
class MatchGameBuilder_Demo final : public AbstractMatchGameBuilder
{
public:
    static constexpr std::int32_t SeedMin = 1658;
    static constexpr std::int32_t SeedEnd = 9586; // excluded

    // A StandardGame from MatchData with a non-deterministic seed, status Frame once initialised; then the game
    // view.
    void CreateGame(IMatchManagerContext& ctx, bool restart) override;
    // A StandardGame from the parameters, status Local. Nothing calls it.
    void OnLoaded(IMatchManagerContext& ctx, InitGameParameters& initParameters);

    // A seed in [SeedMin, SeedEnd), from the system's random device unless set (tests).
    static std::int32_t NextSeed();
    static void SetSeedSource(std::function<std::int32_t()> source);
};

} // namespace client
