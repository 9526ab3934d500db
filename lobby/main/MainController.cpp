/*
 * Turns match data into a running match, by two paths that meet in SetMatchData. PvpReadyAck takes
 * the server's notice, checks its code, announces the match and passes the description to
 * MatchManager. SendPveMatchStartReq sends nothing: it fills a PVPReadyACK locally with the player
 * and bots, and converts it the same way for a demo match. Bot names come from one comma-separated
 * constant that is split on first use. Without a MatchManager neither path starts a match.
 */
#include "lobby/main/MainController.hpp"

#include <fmt/format.h>

#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "match/flow/MatchManager.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"

namespace client
{
namespace
{
constexpr std::string_view kBotNames =
    "RapidBoa,FrostSpark,JollyHiss,JollyScale,FuzzyAsp,SneakyDash,CosmicSlither,RustyKrait,FuzzyHiss,"
    "JollyPython,GoldenWiggle,IronScale,TinyFang,CosmicScale,StormySpark,HyperNoodle,RustyHiss,SlySpark,"
    "SilentRacer,ZestyBolt,TurboDash,ZestyAsp,SwiftWiggle,IronAsp,NeonCobra,CrimsonSpark,ZestyPython,"
    "HyperAdder,TurboWiggle,QuietSlither,MightyFang,BlazeNoodle,QuietFang,TinyPython,TurboZigzag,"
    "JollyBolt,WittyRocket,IronKrait,FrostScale,SneakyBoa,ShadowBolt,StormyCobra,StormyZigzag,"
    "CrimsonWiggle,GrumpyComet,HyperCobra,JollyAdder,StormyViper,RustyAdder,PixelTail,WittyViper,"
    "TinyCoil,WittyScale,StormyRacer,JollyComet,GoldenPython,RustyTwist,RapidScale,ShadowHiss,GrumpyTail,"
    "GrumpyRocket,LuckyComet,ShadowPython,RapidRocket,WildMamba,TinyTwist,SavageWiggle,QuietCobra,"
    "TinyHiss,SavageBoa,StormyMamba,TurboNoodle,SwiftMamba,CrimsonSlither,TurboComet,FrostTail,"
    "SavageTail,ZestyRocket,CrimsonTwist,SavageMamba,PixelFang,SlyTail,SneakyPython,RustyComet,NeonScale,"
    "RustyViper,WildFang,WittyTwist,BlazeWiggle,NeonTail,CrimsonMamba,WittyCoil,ZestySpark,CrimsonHiss,"
    "CrimsonFang,CosmicNoodle,JollyRocket,ZestySlither,SneakyRacer,IronTail,StormyCoil,BlazeDash,"
    "WildBolt,RapidZigzag,SilentBoa,CrimsonBolt,TinyBoa,IronCoil,SilentSpark,RapidSlither,QuietSpark,"
    "BraveAdder,CrimsonTail,RustySpark,JollyCoil,SneakyViper,SneakyScale,GrumpyBoa,CosmicBoa,"
    "GrumpyNoodle,SlyBoa,WildDash,CosmicAdder,LuckyZigzag,GrumpyFang,JollyFang,ZestyKrait,SwiftScale,"
    "SavageSpark,SlyRacer,MightyMamba,FuzzyScale,QuietRacer,FrostRocket,GoldenNoodle,CrimsonNoodle,"
    "SilentRocket,CrimsonRacer,GoldenHiss,FrostHiss,PixelPython,FrostRacer,FuzzyDash,SwiftBolt,IronHiss,"
    "SneakyCobra,BraveTwist,GoldenMamba,NeonAsp,BraveRocket,WildCobra,WittyCobra,WildSlither,GrumpyCoil,"
    "WittyZigzag,SilentMamba,QuietComet,PixelMamba,RapidFang,GrumpyPython,StormyPython,QuietMamba,"
    "BlazeBolt,JollyDash,PixelSpark,BraveSpark,RapidMamba,GoldenAsp,ShadowFang,NeonZigzag,MightyZigzag,"
    "RapidSpark,ZestyHiss,JollySpark,LuckyScale,WittyFang,PixelCobra,SilentCoil,BraveRacer,SwiftSpark,"
    "SneakyWiggle,SilentNoodle,SneakyMamba,FuzzyRocket,FuzzyBolt,WildRacer,WittyBolt,CosmicZigzag,"
    "BlazeMamba,BraveViper,GoldenTail,PixelZigzag,RustyNoodle,LuckyTwist,ShadowCobra,StormyFang,"
    "CrimsonAdder,MightyBolt,HyperMamba,BlazeScale,WildTwist,QuietKrait,SlyCoil,GrumpyAsp,CrimsonScale,"
    "MightyViper,RustyBolt,WittyDash,ShadowSlither,RustyBoa,FuzzyTwist,CosmicCoil,BraveBoa";

// The own team id a match description is built with; the match flow takes the player's index from the join
// reply instead.
constexpr std::int64_t kOwnTeamId = 1;

// Cuts kBotNames at its commas. The views point into the constant's own characters, which live as
// long as the program, so they may be kept. The result has at least one entry, since even a text
// without a comma is pushed once.
std::vector<std::string_view> SplitNames()
{
    std::vector<std::string_view> names;
    std::string_view rest = kBotNames;
    while (true)
    {
        const std::size_t comma = rest.find(',');
        // For the first name the comma is at 8, so substr(0, 8) gives "RapidBoa" and
        // remove_prefix(9) below drops the name with its comma. At the last name comma is npos,
        // and substr takes all that is left.
        names.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
        {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return names;
}
} // namespace

std::string_view MainController::BotNames()
{
    return kBotNames;
}

// Copies the notice field by field and does not look at its Code; callers test that first where it
// matters. The demo path passes a notice that holds only Players, so its other fields arrive at
// their defaults.
MatchDataInfo MainController::SetMatchData(const kest::proto::PVPReadyACK& ack)
{
    MatchDataInfo data;
    data.GameID = ack.GameID;
    data.PVPAddress = ack.PVPAddress;
    data.Token = ack.Token;
    data.SetPlayerData(ack.Players, kOwnTeamId);
    data.TypeEnum = MatchDataInfo::MatchTypeEnum::MTE_Default;
    data.GameID = ack.GameID;
    data.LeaderTeamId = ack.LeaderTeamId;
    data.MapId = ack.MapId;
    data.FoodTypeId = ack.FoodTypeId;
    return data;
}

// Static, so it works without a controller object. A null message is ignored without a log line.
void MainController::PvpReadyAck(kest::proto::PVPReadyACK* msg)
{
    if (msg == nullptr)
    {
        return;
    }
    const auto code = static_cast<std::int32_t>(msg->Code);
    if (code != 0)
    {
        engine::Log::Error(fmt::format("PvpReadyAck refused: {0}", kest::proto::MessageMeta::GetErrorCodeString(code)));
        return;
    }
    // Listeners hear of the match before it is started, and also when there is no MatchManager to
    // start it.
    mox::core::MoxWorld::GetSystem<mox::events::EventSystem>().BroadCast(kest::Events::EVENT_GAME_PVPREADY);
    if (MatchManager* manager = MatchManager::Instance())
    {
        manager->StartPvpMatch(SetMatchData(*msg), msg->GameHasStart);
    }
}

// Builds the player list in order: the player at index 0, then the bots.
void MainController::SendPveMatchStartReq()
{
    kest::proto::PVPReadyACK ack;
    kest::proto::MatchPlayerData self;
    // Without a login or team record the player still joins, with the default name and skin of
    // MatchPlayerData.
    if (auto* login = mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
        login != nullptr && login->TeamInfo)
    {
        self.Name = login->TeamInfo->Name;
        self.SkinID = login->TeamInfo->CurrentSkinId;
    }
    ack.Players.push_back(self);
    // Starts at 1 because the player already holds the first place: with DemoPlayers at 10, i runs
    // from 1 to 9, giving nine bots and ten players in total.
    for (std::int32_t i = 1; i < DemoPlayers; ++i)
    {
        kest::proto::MatchPlayerData bot;
        bot.IsBot = true;
        bot.SkinID = i;
        bot.Name = GenerateNickname();
        ack.Players.push_back(std::move(bot));
    }
    if (MatchManager* manager = MatchManager::Instance())
    {
        manager->StartDemoMatch(SetMatchData(ack));
    }
}

// Each draw is independent, so two bots of one match can get the same name.
std::string MainController::GenerateNickname() const
{
    // Split once and kept for later calls.
    static const std::vector<std::string_view> names = SplitNames();
    // The count is passed as the upper bound, so the lookup below relies on Range leaving that
    // bound out: for n names the valid indices are 0 to n - 1.
    const std::int32_t index = engine::Random::Range(0, static_cast<std::int32_t>(names.size()));
    return std::string(names[static_cast<std::size_t>(index)]);
}

} // namespace client
