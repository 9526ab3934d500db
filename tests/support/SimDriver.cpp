/*
 * Turns the text of a scripted match into a Scenario and plays it through the client's own
 * simulation, frame by frame. Parse fills the fields, the player list and a map of commands keyed
 * by frame; Parameters and Environment convert these into what the match context is built from.
 * SimDriver creates and initialises the context in its constructor, and each Step then applies the
 * commands due and runs the systems once. A driver goes forward only, since the frame counter
 * lives in the context and Step raises it.
 */
#include "tests/support/SimDriver.hpp"

#include <charconv>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "net/proto/MatchMessages.hpp"
#include "tests/support/SourceFiles.hpp"

namespace testing_support
{

namespace
{

// The whole word has to be a number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and is refused. A leading plus sign is refused too.
bool ReadInt(const std::string& word, std::int64_t& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Reads into 64 bits first, so that 2147483648 is seen as out of range instead of being cut down.
// The caller's value is left as it was on failure.
bool ReadInt32(const std::string& word, std::int32_t& value)
{
    std::int64_t wide = 0;
    if (!ReadInt(word, wide) || wide < INT32_MIN || wide > INT32_MAX)
    {
        return false;
    }
    value = static_cast<std::int32_t>(wide);
    return true;
}

} // namespace

// A statement is recognised by its word count together with its first word. A setting given twice
// keeps the last value, while player and cmd lines add up in text order.
std::optional<Scenario> Scenario::Parse(std::string_view text, std::string& error)
{
    Scenario scenario;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // The comment is cut before the words are split, so a line holding just a comment counts
        // as empty. Skipped lines still raise the number, which keeps the error message in step
        // with the text.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
        {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
        {
            w.push_back(word);
        }
        if (w.empty())
        {
            continue;
        }
        bool ok = false;
        const std::string& key = w[0];
        if (w.size() == 2 && key == "pvp")
        {
            ok = w[1] == "true" || w[1] == "false";
            scenario.pvp = w[1] == "true";
        }
        else if (w.size() == 2)
        {
            // An unknown key gives a null field and so ends in the error below, as does a player
            // or cmd line with too few words.
            std::int32_t* field = key == "seed"        ? &scenario.seed
                                  : key == "self"      ? &scenario.self
                                  : key == "deathlost" ? &scenario.deathLost
                                  : key == "map"       ? &scenario.map
                                  : key == "food"      ? &scenario.food
                                  : key == "matchtime" ? &scenario.matchTime
                                  : key == "frames"    ? &scenario.frames
                                                       : nullptr;
            ok = field != nullptr && ReadInt32(w[1], *field);
        }
        else if (w.size() == 4 && key == "player")
        {
            Player player{w[1], w[2] == "bot", 0};
            ok = (w[2] == "bot" || w[2] == "human") && ReadInt32(w[3], player.coin);
            scenario.players.push_back(player);
        }
        else if (w.size() == 5 && key == "cmd")
        {
            std::int32_t frame = 0;
            ScriptedCommand command;
            std::int32_t buttons = 0;
            // Apply narrows the buttons to 8 unsigned bits and the direction to 8 signed bits, so
            // wider values are refused here: 256 would otherwise arrive as 0. The player index is
            // not checked, because player lines may come later in the text; Apply skips an index
            // without an input record.
            ok = ReadInt32(w[1], frame) && ReadInt32(w[2], command.player) && ReadInt32(w[3], command.dir) &&
                 ReadInt32(w[4], buttons) && buttons >= 0 && buttons < 256 && command.dir >= -128 && command.dir < 128;
            command.buttons = static_cast<std::uint32_t>(buttons);
            scenario.commands[frame].push_back(command);
        }
        // A line that matched none of the branches still has ok false. Whatever a bad line already
        // stored goes away with the local scenario.
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
    }
    return scenario;
}

Scenario Scenario::FromSourceFile(std::string_view relative)
{
    std::string error;
    std::optional<Scenario> scenario = Parse(ReadSourceFile(relative), error);
    if (!scenario)
    {
        throw std::runtime_error(std::string(relative) + ": " + error);
    }
    return *scenario;
}

client::InitGameParameters Scenario::Parameters() const
{
    client::InitGameParameters parameters;
    parameters.seed = seed;
    parameters.self = self;
    parameters.MapId = map;
    parameters.FoodTypeId = food;
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        kest::proto::MatchPlayerData data;
        data.Name = players[i].name;
        data.IsBot = players[i].bot;
        data.Coin = players[i].coin;
        // Gives each player a team of their own: player 0 gets 1000, player 2 gets 1002.
        data.TeamID = static_cast<std::int64_t>(1000 + i);
        parameters.players.emplace_back(static_cast<std::int32_t>(i), data);
    }
    return parameters;
}

client::MatchEnvironment Scenario::Environment() const
{
    client::MatchEnvironment environment;
    environment.IsPvp = pvp;
    environment.DeathLost = deathLost;
    environment.MatchTime = matchTime;
    std::string error;
    std::optional<client::MatchContent> content =
        client::MatchContent::Parse(ReadSourceFile("data/match/content.json"), error);
    if (!content)
    {
        throw std::runtime_error("data/match/content.json: " + error);
    }
    environment.Content = *content;
    return environment;
}

SimDriver::SimDriver(const Scenario& scenario, client::MatchEnvironment environment)
    : m_scenario(scenario), m_parameters(scenario.Parameters())
{
    m_context = client::GameContext::CreateContext(m_parameters, environment);
    // Has to come before Initialize, which works on the context itself.
    if (m_context == nullptr)
    {
        throw std::runtime_error("the scenario's context was refused");
    }
    m_context->Systems.Initialize(*m_context);
}

void SimDriver::Apply(const std::vector<ScriptedCommand>& commands)
{
    client::GameContext& context = *m_context;
    for (const ScriptedCommand& scripted : commands)
    {
        if (scripted.player < 0 || static_cast<std::size_t>(scripted.player) >= context.Fc->inputs.size())
        {
            continue;
        }
        client::PlayerInput& input = context.Fc->inputs[static_cast<std::size_t>(scripted.player)];
        // Records driven by the AI keep their own input, so a cmd line for such a player has no
        // effect.
        if (input.enableAI)
        {
            continue;
        }
        kest::proto::PlayerActionACK command;
        command.PlayerIndex = static_cast<std::uint8_t>(scripted.player);
        command.Dir = static_cast<std::int8_t>(scripted.dir);
        command.Button = static_cast<std::uint8_t>(scripted.buttons);
        command.Combo = -1;
        client::ApplyActionCommand(input, command, context.FrameId);
    }
}

bool SimDriver::Step()
{
    client::GameContext& context = *m_context;
    // Checked before anything changes, so further calls after the last frame leave the context as
    // it is.
    if (context.FrameId >= m_scenario.frames)
    {
        return false;
    }
    // Commands are looked up under the number of the frame about to run: with FrameId at 9, those
    // of "cmd 10" are applied. ApplyActionCommand still gets 9, as the counter goes up afterwards.
    const auto due = m_scenario.commands.find(context.FrameId + 1);
    if (due != m_scenario.commands.end())
    {
        Apply(due->second);
    }
    context.FrameId += 1;
    context.Systems.FixedUpdate(context);
    context.Systems.Cleanup(context);
    return true;
}

std::string SimGolden::SourcePath(std::string_view relative)
{
    return std::string(CLIENT_SOURCE_DIR) + "/" + std::string(relative);
}

bool SimGolden::Updating()
{
    const char* value = std::getenv("SIM_GOLDEN_UPDATE");
    // Just the exact value "1" switches rewriting on; "true" or an empty value does not.
    return value != nullptr && std::string_view(value) == "1";
}

} // namespace testing_support
