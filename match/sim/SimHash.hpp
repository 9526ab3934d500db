#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace client
{

class GameContext;

// Hashes of a context's state after a frame (FNV-1a 64 over 32-bit words, each fed as four little-endian
// bytes, as the kit's golden run hashes). Numbers enter as their raw bits; no kit call is made. The field order
// is listed in match/sim/README.md.
class SimHash
{
public:
    struct Pair
    {
        std::uint64_t Shared = 0;
        std::uint64_t Local = 0;
    };

    // What every client of the match computes alike.
    static std::uint64_t Shared(const GameContext& context);
    // Shared, continued with what only this client has: the own snake's zoom, which food flies for it, and the
    // queued camera messages.
    static std::uint64_t Local(const GameContext& context);
    static Pair Both(const GameContext& context);

    // The same fields in groups, each group hashed on its own from the start value, for telling where two states
    // part: "frame" (FrameId, the generator), "match", one per snake in player order, "food", "messages" (the
    // pending ones Shared reads), then "local" (what Local adds). GroupCount(players) entries.
    static void GroupHashes(const GameContext& context, std::vector<std::uint64_t>& out);
    static constexpr std::size_t GroupCount(std::size_t players) { return players + 5; }
};

} // namespace client
