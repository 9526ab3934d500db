#pragma once

#include <poll.h>

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/EventSystem.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/main/MainView.hpp"
#include "lobby/room/RoomView.hpp"
#include "match/flow/AbstractMatchGameBuilder.hpp"
#include "match/flow/MatchManager.hpp"
#include "net/proto/AllMessages.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/support/AudioRecording.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/LoginHarness.hpp"
#include "tests/support/PacketDecode.hpp"

namespace lobby_tests
{

// The match starts the lobby hands to the match manager, as the builders see them.
struct Starts
{
    std::vector<client::MatchDataInfo> pvp;
    std::vector<bool> pvpHasStarted;
    std::vector<client::MatchDataInfo> demo;
    int shutdowns = 0;
};

class RecordingBuilder final : public client::AbstractMatchGameBuilder
{
public:
    RecordingBuilder(Starts& starts, bool pvp) : m_starts(starts), m_pvp(pvp) {}
    void CreateGame(client::IMatchManagerContext& ctx, bool restart) override
    {
        (m_pvp ? m_starts.pvp : m_starts.demo).push_back(ctx.MatchData());
        if (m_pvp)
        {
            m_starts.pvpHasStarted.push_back(restart);
        }
    }
    void Shutdown() override { ++m_starts.shutdowns; }

private:
    Starts& m_starts;
    bool m_pvp;
};

// A match notice: game 77 at "127.0.0.1:P", token 0xA1B2C3D4, three players, leader 5, map 3, food 2, started.
inline kest::proto::PVPReadyACK ReadyNotice()
{
    kest::proto::PVPReadyACK ack;
    ack.GameID = 77;
    ack.PVPAddress = "127.0.0.1:P";
    ack.Token = 0xA1B2C3D4U;
    for (std::int64_t team : {11, 12, 13})
    {
        kest::proto::MatchPlayerData player;
        player.TeamID = team;
        player.Name = fmt::format("p{}", team);
        ack.Players.push_back(player);
    }
    ack.LeaderTeamId = 5;
    ack.MapId = 3;
    ack.FoodTypeId = 2;
    ack.GameHasStart = true;
    return ack;
}

inline std::string Text(const char* key)
{
    return client::LanguageHelper::GetLanguage(key);
}

// A signed-in client in the lobby against the game server's lobby model, the match manager's builders
// recording, and the audio seam recording.
class LobbyFixture
{
public:
    explicit LobbyFixture(testing_support::LobbyScript script = {},
                          std::shared_ptr<testing_support::MatchEndLedger> matchEnd = nullptr)
        : harness(Options(std::move(script), std::move(matchEnd)))
    {
        client::MatchManager* manager = client::MatchManager::Instance();
        manager->PvpBuilderFactory = [this] { return std::make_unique<RecordingBuilder>(starts, true); };
        manager->DemoBuilderFactory = [this] { return std::make_unique<RecordingBuilder>(starts, false); };
        pvpReady = [this] { ++pvpReadyEvents; };
        Bus().AddEventListener(kest::Events::EVENT_GAME_PVPREADY, pvpReady);
    }

    static testing_support::LoginHarness::Options Options(testing_support::LobbyScript script,
                                                          std::shared_ptr<testing_support::MatchEndLedger> matchEnd)
    {
        testing_support::LoginHarness::Options options;
        options.Lobby = std::make_shared<const testing_support::LobbyScript>(std::move(script));
        options.MatchEnd = std::move(matchEnd);
        return options;
    }

    static mox::events::EventSystem& Bus() { return mox::core::MoxWorld::GetSystem<mox::events::EventSystem>(); }
    static mox::ui::UIViewSystem& Views() { return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>(); }
    static client::LoginController& Session()
    {
        return *mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<client::LoginController>();
    }
    client::MainView& Main() { return *Views().Cached<client::MainView>(); }
    testing_support::GameServerRole& Game() { return *harness.Game(); }
    testing_support::LobbyModel& Model() { return *harness.Game()->Lobby(); }

    // Frames until the condition holds (network waits included).
    bool Until(const std::function<bool()>& condition) { return harness.FramesUntil(condition); }
    // A few frames with short network waits: what is on its way arrives.
    void Settle(int frames = 20)
    {
        for (int i = 0; i < frames; ++i)
        {
            ::poll(nullptr, 0, 1);
            harness.Frame();
        }
    }

    // A rename round trip from the lobby: once its reply is applied, every reply the server sent before it has
    // been handled too (one connection, answered and read in order). Whether it came back.
    bool Barrier()
    {
        const std::string name = fmt::format("barrier-{}", ++m_barriers);
        client::MainView& main = Main();
        main.TxtName->SetText(name);
        return uikit::FocusOut(*main.TxtName) && Until([&] { return Session().TeamInfo->Name == name; });
    }

    // The client's requests of that class the server read, decoded, in order.
    template <class T>
    std::vector<T> Sent()
    {
        std::vector<T> found;
        for (const testing_support::TcpTestPeer::Packet& packet : Game().Peer().Received())
        {
            if (packet.Id == T::kMessageID)
            {
                if (std::optional<T> msg = testing_support::Decode<T>(packet))
                {
                    found.push_back(std::move(*msg));
                }
            }
        }
        return found;
    }
    // The class names of the client's requests ("...REQ") after the first `skip` packets the server read.
    std::vector<std::string> SentNames(std::size_t skip = 0)
    {
        std::vector<std::string> names;
        const std::vector<testing_support::TcpTestPeer::Packet> packets = Game().Peer().Received();
        for (std::size_t i = skip; i < packets.size(); ++i)
        {
            std::string name;
            testing_support::VisitCatalogue(
                [&]<class T>(std::type_identity<T>)
                {
                    if (T::kMessageID != packets[i].Id)
                    {
                        return false;
                    }
                    name = std::string(mox::TypeName<T>::Short);
                    return true;
                });
            if (name.ends_with("REQ"))
            {
                names.push_back(std::move(name));
            }
        }
        return names;
    }
    std::size_t Received() { return Game().Peer().ReceivedCount(); }

    static client::AudioSystem& Audio() { return mox::core::MoxWorld::GetSystem<client::AudioSystem>(); }
    static std::vector<std::string> Playing() { return testing_support::PlayingInRecorder(); }

    testing_support::LogCapture log;
    testing_support::LoginHarness harness;
    Starts starts;
    int pvpReadyEvents = 0;
    int m_barriers = 0;
    mox::events::EventHandler<> pvpReady;
};

} // namespace lobby_tests
