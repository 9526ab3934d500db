#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/flow/MatchRecords.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/MatchEnvironment.hpp"

namespace testing_support
{

// One player's action command of a scripted match, applied before its frame runs.
struct ScriptedCommand
{
    std::int32_t player = 0;
    std::int32_t dir = -1;     // -1: no direction
    std::uint32_t buttons = 0; // bit 0: button A (boost)
};

// A scripted match: what the context is built from, how many frames run, and the commands per frame. The text
// form, one statement a line ('#' starts a comment):
//     seed 7321 | self 0 | pvp true | deathlost 20 | map 3 | food 2 | matchtime 1200 | frames 1300
//     player <name> human|bot <coins>                 (in player order)
//     cmd <frame> <player> <dir> <buttons>            (buttons as a number: 1 = A)
struct Scenario
{
    std::int32_t seed = 0;
    std::int32_t self = 0;
    bool pvp = false;
    std::int32_t deathLost = 0;
    std::int32_t map = 0;
    std::int32_t food = 0;
    std::int32_t matchTime = 3600; // frames of play
    std::int32_t frames = 0;       // frames the driver runs
    struct Player
    {
        std::string name;
        bool bot = false;
        std::int32_t coin = 0;
    };
    std::vector<Player> players;
    std::map<std::int32_t, std::vector<ScriptedCommand>> commands;

    // Null and the reason in error (with the line number) when the text does not read.
    static std::optional<Scenario> Parse(std::string_view text, std::string& error);
    // A scenario file of the source tree; raises std::runtime_error when it cannot be read or parsed.
    static Scenario FromSourceFile(std::string_view relative);

    client::InitGameParameters Parameters() const;
    // IsPvp, DeathLost, MatchTime and the content file of data/match; no seams set.
    client::MatchEnvironment Environment() const;
};

// Runs a scenario the way the game loop does: the frame's commands through ApplyActionCommand (records with
// enableAI left alone), then FrameId + 1, the systems' fixed pass and their clean-up pass.
class SimDriver
{
public:
    // The systems are initialised (food placed). Raises std::runtime_error when the context is refused.
    SimDriver(const Scenario& scenario, client::MatchEnvironment environment);
    explicit SimDriver(const Scenario& scenario) : SimDriver(scenario, scenario.Environment()) {}

    client::GameContext& Context() { return *m_context; }
    const Scenario& Script() const { return m_scenario; }
    // One frame; false once the scenario's frames have run.
    bool Step();
    // The commands of one frame, as frame execution applies them.
    void Apply(const std::vector<ScriptedCommand>& commands);

private:
    Scenario m_scenario;
    client::InitGameParameters m_parameters;
    std::unique_ptr<client::GameContext> m_context;
};

// The file of the golden scripted match's hashes, and the switch that rewrites it: with SIM_GOLDEN_UPDATE=1 in
// the environment the golden test writes the file instead of comparing.
struct SimGolden
{
    static std::string SourcePath(std::string_view relative);
    static bool Updating();
};

} // namespace testing_support
