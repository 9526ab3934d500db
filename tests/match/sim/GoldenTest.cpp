/*
 * Plays a scripted match from a scenario file and compares it frame by frame: with recorded
 * hashes, with a run on the full distance formulas, and between clients that differ in which snake
 * is their own. SimHash::Shared covers what clients must agree on, SimHash::Local is compared
 * between runs of the same client. Clients agree until one's own snake dies, after which that
 * client freezes. The last test compares the kit calls themselves through KitDigest, which puts
 * itself between the simulation and the native table.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/math/Native.hpp"
#include "match/sim/SimHash.hpp"
#include "tests/match/sim/SimFixture.hpp"
#include "tests/support/SourceFiles.hpp"

namespace sim_tests
{
namespace
{

using client::Defines;
using client::SimHash;

constexpr const char* ScenarioFile = "tests/match/sim/golden/scripted_match.scenario";
constexpr const char* GoldenFile = "tests/match/sim/golden/scripted_match.txt";

// The clients of a match share the scenario and differ in self alone, the index of the own snake.
testing_support::Scenario Golden(int self = 0)
{
    testing_support::Scenario scenario = testing_support::Scenario::FromSourceFile(ScenarioFile);
    scenario.self = self;
    return scenario;
}

// One line per frame: "FrameId SimHash::Shared Seed Step" (the hash in hex).
std::string Line(const client::GameContext& context)
{
    // The longest line needs 53 bytes with its terminator: 11 + 16 + 11 + 10 for the numbers,
    // three spaces, the newline and the null.
    char text[96];
    std::snprintf(text, sizeof(text), "%d %016" PRIx64 " %d %u\n", context.FrameId, SimHash::Shared(context),
                  context.Random.Seed(), context.Random.Step());
    return text;
}

// What the run covered.
struct Coverage
{
    // A set, so it tells which cases came up at least once, not how often.
    std::set<std::string> seen;

    void Watch(Arena& arena, const std::vector<int>& flyingBefore, std::size_t ghostsBefore)
    {
        client::GameContext& context = arena.C();
        bool death = false;
        // Pending holds what the frame just played has sent; the next Step would move it on, so
        // Watch has to run right after each Step.
        for (client::GameMessage* message : context.Fc->queue.Pending())
        {
            if (message->id == Defines::MsgSnakeDeath)
            {
                death = true;
                const DVector3& head = static_cast<client::SnakeDeathMessage*>(message)->PlayerComponent->Position;
                const DFloat border(99.0f);
                // A head beyond 99 on any of the four sides died at the border, e.g. x = -99.5
                // through -head.x > border. A death further in counts as a collision.
                const bool outside = head.x > border || head.y > border || -head.x > border || -head.y > border;
                seen.insert(outside ? "border death" : "body-collision death");
            }
            if (message->id == Defines::MsgMagnet && static_cast<client::MagnetMessage*>(message)->Active)
            {
                seen.insert("magnet pick-up");
            }
            if (message->id == Defines::MsgSnakeBoost)
            {
                seen.insert(static_cast<client::SnakeBoostMessage*>(message)->Boost ? "boost on" : "boost off");
            }
        }
        // An arrival is found by comparison: the index was in the flying list before the step, and
        // its food no longer flies after it.
        for (const int index : flyingBefore)
        {
            if (!arena.Food().Foods()[static_cast<std::size_t>(index)].Flying)
            {
                seen.insert("flying-food arrival");
            }
        }
        // Fewer ghost food than before the step is read as eaten; frames that send a death are not
        // judged.
        if (!death && arena.Food().GhostFoods().size() < ghostsBefore)
        {
            seen.insert("ghost food eaten");
        }
    }
};

TEST(GoldenTest, TheScriptedMatchGivesTheRecordedHashes)
{
    Arena arena(Golden());
    std::string lines;
    Coverage coverage;
    for (;;)
    {
        // Taken before Step, because Watch needs the state from before the frame to see what went
        // away.
        std::vector<int> flying;
        for (const client::Food* food : arena.Food().FlyingFoods())
        {
            flying.push_back(food->Index);
        }
        const std::size_t ghosts = arena.Food().GhostFoods().size();
        if (!arena.driver->Step())
        {
            break;
        }
        lines += Line(arena.C());
        coverage.Watch(arena, flying, ghosts);
    }
    // Keeps the scenario worth recording: if an edited script no longer reaches one of these
    // cases, this fails even when the hashes match.
    EXPECT_EQ(coverage.seen, (std::set<std::string>{"body-collision death", "border death", "boost off", "boost on",
                                                    "flying-food arrival", "ghost food eaten", "magnet pick-up"}));
    EXPECT_EQ(arena.C().Match->State->MatchBehaviourType, client::MatchBehaviourType::MatchEnd);
    EXPECT_FALSE(arena.Snake(0).Dead) << "the own snake lives to the end, so the whole match is recorded";

    if (testing_support::SimGolden::Updating())
    {
        // Binary mode keeps the line ends as they are, so the size comparison below holds on
        // Windows too. The skip leaves the test before that comparison.
        std::ofstream out(testing_support::SimGolden::SourcePath(GoldenFile), std::ios::binary);
        out << lines;
        GTEST_SKIP() << "rewrote " << GoldenFile;
    }
    const std::string golden = testing_support::ReadSourceFile(GoldenFile);
    // The sizes come first because the loop below ends with the shorter text and would not notice
    // missing frames at the end.
    ASSERT_EQ(golden.size(), lines.size());
    std::istringstream want(golden);
    std::istringstream got(lines);
    std::string a;
    std::string b;
    while (std::getline(want, a) && std::getline(got, b))
    {
        ASSERT_EQ(b, a) << "the first frame that differs (SIM_GOLDEN_UPDATE=1 rewrites the file)";
    }
}

TEST(GoldenTest, FullDistanceFormulasGiveTheSameMatch)
{
    Arena shortcut(Golden());
    Arena literal(Golden(), true);
    while (shortcut.driver->Step())
    {
        // Both arenas advance in lockstep, so a failure names the first frame in which the
        // shortcut decided something differently.
        literal.driver->Step();
        ASSERT_EQ(SimHash::Local(literal.C()), SimHash::Local(shortcut.C())) << "frame " << shortcut.C().FrameId;
    }
}

TEST(GoldenTest, TwoClientsAgreeUntilTheFirstOwnDeathFreezes)
{
    // Clients 0 and 1 of the scripted match, and client 1 again from the same parameters.
    Arena first(Golden(0));
    Arena second(Golden(1));
    Arena again(Golden(1));
    int compared = 0;
    while (first.driver->Step())
    {
        second.driver->Step();
        again.driver->Step();
        ASSERT_EQ(SimHash::Local(again.C()), SimHash::Local(second.C())) << "frame " << second.C().FrameId;
        // True once this client's match has ended or its end is scheduled, that is, a next state
        // has a start frame. From then on the shared hashes may differ, so the loop must stop
        // before comparing them.
        const auto own = [](Arena& arena)
        {
            const client::MatchState& state = *arena.C().Match->State;
            return state.MatchBehaviourType == client::MatchBehaviourType::MatchEnd ||
                   (state.Next != nullptr && state.Next->StartFrame > 0);
        };
        if (own(first) || own(second))
        {
            break;
        }
        ASSERT_EQ(SimHash::Shared(second.C()), SimHash::Shared(first.C())) << "frame " << first.C().FrameId;
        ++compared;
    }
    // Guards against an early break that would leave almost nothing compared.
    EXPECT_GT(compared, 1200);
}

TEST(GoldenTest, OwnDeathFreezesOnlyTheDyingClient)
{
    // Client 2 of the scripted match: its snake runs into the border at frame 974.
    Arena two(Golden(2));
    Arena zero(Golden(0));
    int firstDifference = 0;
    while (two.driver->Step() && zero.driver->Step())
    {
        // Keeps the first difference only; 0 stands for none so far.
        if (firstDifference == 0 && SimHash::Shared(two.C()) != SimHash::Shared(zero.C()))
        {
            firstDifference = two.C().FrameId;
        }
    }
    EXPECT_EQ(firstDifference, 975); // the frame after the death, when the end becomes pending
    EXPECT_EQ(two.C().Match->State->StartFrame, 976);
    EXPECT_EQ(two.events->With("MainPlayerDead"), std::vector<std::string>{"MainPlayerDead 17"});
}

// Folds every kit call (entry, operands, result) into one running digest while it lives, forwarding each call
// to the table that was in use; cheap enough for whole matches. One at a time; main thread only.
class KitDigest
{
public:
    // The order matters: m_previous is declared before m_installed and so reads the table in use
    // before this one replaces it. s_next is set last, so no kit call may happen between the two.
    KitDigest() : m_installed(kest::tessel::NativeApi::Install(Table())) { s_next = m_previous; }

    // The digest of the calls since the last Take, and a fresh start.
    static std::uint64_t Take()
    {
        const std::uint64_t digest = s_digest;
        s_digest = 0xCBF29CE484222325ULL;
        return digest;
    }

private:
    // The multiplication after each xor makes the digest depend on the order of the calls, not
    // just on which ones were made.
    static void Mix(std::uint64_t value) { s_digest = (s_digest ^ value) * 0x100000001B3ULL; }
    template <class T>
    static std::uint64_t Word(T value)
    {
        // Addresses differ from arena to arena, so pointers count as 0; otherwise equal runs would
        // give different digests.
        if constexpr (std::is_pointer_v<T>)
        {
            return 0;
        }
        else
        {
            // The step through 32 bits stops sign extension: -1 becomes 0x00000000FFFFFFFF.
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
        }
    }
    template <class... Args>
    static void MixAll(std::uint64_t entry, Args... args)
    {
        Mix(entry);
        (Mix(Word(args)), ...);
    }

// Defines one forwarding function per kit entry. The args come in parentheses, so (a, b) gives the
// call s_next.name(a, b), and KIT_DIGEST_ARGS strips them to give MixAll(hash, a, b). std::hash is
// fixed only within one run of the program, so digests can be compared with each other but not
// stored in a file.
#define KIT_DIGEST_ENTRY(name, result, params, args)                                                                   \
    static result name params                                                                                          \
    {                                                                                                                  \
        const result r = s_next.name args;                                                                             \
        MixAll(std::hash<std::string_view>{}(#name), KIT_DIGEST_ARGS args);                                            \
        Mix(Word(r));                                                                                                  \
        return r;                                                                                                      \
    }
#define KIT_DIGEST_ARGS(...) __VA_ARGS__
    KEST_TESSEL_ENTRIES(KIT_DIGEST_ENTRY)
#undef KIT_DIGEST_ENTRY
#undef KIT_DIGEST_ARGS

    static kest::tessel::NativeTable Table()
    {
        kest::tessel::NativeTable table;
// Fills the table from the same list that defined the functions, so an entry added there is
// digested without a change here.
#define KIT_DIGEST_SLOT(name, result, params, args) table.name = &KitDigest::name;
        KEST_TESSEL_ENTRIES(KIT_DIGEST_SLOT)
#undef KIT_DIGEST_SLOT
        return table;
    }

    kest::tessel::NativeTable m_previous = kest::tessel::NativeApi::Current();
    kest::tessel::NativeApi::Installed m_installed;
    // Static because the table holds plain functions without an object, which is why two digests
    // cannot live at once.
    static inline kest::tessel::NativeTable s_next;
    static inline std::uint64_t s_digest = 0xCBF29CE484222325ULL;
};

TEST(GoldenTest, TwoClientsMakeTheSameKitCallsUntilTheFirstOwnDeathFreezes)
{
    // Clients 0 and 1 of the scripted match (neither own snake dies) and client 2 (its snake dies at 974).
    const auto digests = [](int self)
    {
        Arena arena(Golden(self));
        std::vector<std::uint64_t> frames;
        KitDigest digest;
        // Drops what an earlier run left in the static digest. The arena is built before the
        // digest is installed, so only calls made by the steps are counted.
        KitDigest::Take();
        while (arena.driver->Step())
        {
            frames.push_back(KitDigest::Take());
        }
        return frames;
    };
    const std::vector<std::uint64_t> zero = digests(0);
    EXPECT_EQ(digests(1), zero);
    const std::vector<std::uint64_t> two = digests(2);
    ASSERT_EQ(two.size(), zero.size());
    // Equal through the frame after the death; from frame 976 client 2 stands still.
    EXPECT_TRUE(std::equal(two.begin(), two.begin() + 975, zero.begin()));
    // Entry i belongs to frame i + 1: the 975 equal entries end with frame 975, and index 975 is
    // frame 976, the first in which client 2 stands still.
    EXPECT_NE(two[975], zero[975]);
}

} // namespace
} // namespace sim_tests
