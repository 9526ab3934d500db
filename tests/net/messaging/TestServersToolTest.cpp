#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lobby/login/LoginController.hpp"
#include "lobby/main/LobbyHandlers.hpp"
#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
#include "net/proto/AllMessages.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/http/Client.hpp"
#include "platform/wallet/IWalletKit.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"
#include "tests/support/LoginSession.hpp"
#include "tests/support/TempFolder.hpp"

extern char** environ;

namespace
{

// The program started with its stdout and stderr on pipes; killed and reaped if the test leaves early.
class ServersProcess
{
public:
    bool Start(const std::string& path, std::vector<std::string> args)
    {
        int out[2] = {-1, -1};
        int err[2] = {-1, -1};
        if (::pipe(out) != 0 || ::pipe(err) != 0)
        {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        args.insert(args.begin(), path);
        std::vector<char*> argv;
        for (std::string& arg : args)
        {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        m_out = out[0];
        m_err = err[0];
        return spawned == 0;
    }

    // One line of stdout, waiting at most the limit.
    std::string ReadLine(std::chrono::milliseconds limit) { return Read(m_out, limit, true); }
    // All of stderr up to its end, waiting at most the limit.
    std::string ReadErrors(std::chrono::milliseconds limit) { return Read(m_err, limit, false); }

    // The exit status after the signal, or -1 when it does not end within the limit.
    int Stop(int signal, std::chrono::milliseconds limit)
    {
        ::kill(m_pid, signal);
        return Wait(limit);
    }
    int Wait(std::chrono::milliseconds limit)
    {
        int status = 0;
        const bool ended = wire_tests::WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, limit);
        if (!ended)
        {
            return -1;
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    ~ServersProcess()
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_out, m_err})
        {
            if (fd >= 0)
            {
                ::close(fd);
            }
        }
    }

private:
    static std::string Read(int fd, std::chrono::milliseconds limit, bool oneLine)
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline && !(oneLine && text.find('\n') != std::string::npos))
        {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, 100) == 1)
            {
                char c = 0;
                if (::read(fd, &c, 1) != 1)
                {
                    break;
                }
                text += c;
            }
        }
        return text;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

const char* ProgramPath()
{
    return std::getenv("TESTSERVERS_BIN");
}

// Frames of a scene with the messenger manager until done, at most five seconds.
class ClientFrames
{
public:
    ClientFrames()
    {
        m_scenes.SetPlaying(false);
        m_manager = m_scenes.CreateGameObject("Net").AddComponent<kest::messenger::MessengerManager>();
    }
    kest::messenger::MessengerManager& Manager() { return *m_manager; }
    bool Until(const std::function<bool()>& done)
    {
        return wire_tests::WaitFor(
            [&]
            {
                m_gameMs += 16;
                m_scenes.BeginFrame(m_gameMs);
                m_scenes.RunUpdate();
                m_scenes.RunEndOfFrame();
                return done();
            },
            std::chrono::milliseconds(5000));
    }

private:
    engine::SceneManager m_scenes;
    kest::messenger::MessengerManager* m_manager = nullptr;
    std::uint64_t m_gameMs = 1000;
};

nlohmann::json ReadPorts(ServersProcess& servers)
{
    return nlohmann::json::parse(servers.ReadLine(std::chrono::milliseconds(5000)), nullptr, false);
}

TEST(TestServersToolTest, LoginAnswersVerifyAndSigtermEndsCleanly)
{
    const char* path = ProgramPath();
    if (path == nullptr)
    {
        GTEST_SKIP() << "run through the net.testservers_smoke ctest";
    }
    ServersProcess servers;
    ASSERT_TRUE(servers.Start(path, {"--login-port", "0", "--game-port", "0", "--match-port", "0", "--udp-port", "0",
                                     "--print-ports", "--exit-after", "60"}));
    const nlohmann::json ports = ReadPorts(servers);
    ASSERT_TRUE(ports.is_object());
    for (const char* key : {"login", "game", "match", "udp"})
    {
        ASSERT_TRUE(ports.contains(key) && ports[key].is_number_unsigned()) << key;
        EXPECT_GT(ports[key].get<int>(), 0) << key;
    }

    ClientFrames frames;
    auto messenger = std::make_shared<kest::messenger::LoginMessenger>(
        "127.0.0.1:" + std::to_string(ports["login"].get<int>()), nullptr);
    auto verify = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
    verify->Channel = "local";
    std::string gameAddress;
    messenger->Request<kest::proto::VerifyACK>(
        std::move(verify),
        [&](kest::proto::VerifyACK* ack) { gameAddress = ack->Default.IP + ":" + std::to_string(ack->Default.Port); });
    ASSERT_TRUE(frames.Until([&] { return !gameAddress.empty(); }));
    EXPECT_EQ(gameAddress, "127.0.0.1:" + std::to_string(ports["game"].get<int>()));

    EXPECT_EQ(servers.Stop(SIGTERM, std::chrono::milliseconds(5000)), 0);
}

// The script's field values reach a game client: a pushed coin notice with its Coin, a reply with its Code.
TEST(TestServersToolTest, ScriptedFieldsReachTheGameClient)
{
    const char* path = ProgramPath();
    if (path == nullptr)
    {
        GTEST_SKIP() << "run through the net.testservers_smoke ctest";
    }
    const testing_support::TempFolder folder("testservers-script");
    folder.WriteFile("script.json", R"({"game": {
        "pushes": [{"message": "CoinNotifyACK", "after_ms": 0, "fields": {"Coin": 12345}}],
        "replies": [{"message": "TeamStatusACK", "fields": {"Code": 3, "Status": "Battle"}}]}})");
    ServersProcess servers;
    ASSERT_TRUE(servers.Start(path, {"--login-port", "0", "--game-port", "0", "--script",
                                     (folder / "script.json").string(), "--print-ports", "--exit-after", "60"}));
    const nlohmann::json ports = ReadPorts(servers);
    ASSERT_TRUE(ports.is_object() && ports.contains("game"));

    kest::network::MsgFuncClassAttribute::SetModules({&client::LobbyHandlerTable()});
    testing_support::SignedInController().SetCoin(0);
    ClientFrames frames;
    kest::messenger::GameMessenger& game = *frames.Manager().GameMsger();
    game.Address("127.0.0.1:" + std::to_string(ports["game"].get<int>()));
    bool ready = false;
    frames.Manager().StartCoroutine(game.StartConnect([&](bool ok) { ready = ok; }, 5.0f));
    ASSERT_TRUE(frames.Until([&] { return ready; }));
    frames.Manager().StartCoroutine(game.RecvLoop());
    bool loggedIn = false;
    frames.Manager().Request<kest::proto::LoginACK>(kest::proto::ProtocolObject::New<kest::proto::LoginREQ>(),
                                                    [&](kest::proto::LoginACK*) { loggedIn = true; });
    EXPECT_TRUE(frames.Until([&] { return loggedIn && testing_support::SignedInController().Coin() == 12345; }));
    std::int32_t code = -1;
    kest::proto::TeamStatus status = kest::proto::TeamStatus::Offline;
    frames.Manager().Request<kest::proto::TeamStatusACK>(kest::proto::ProtocolObject::New<kest::proto::TeamStatusREQ>(),
                                                         [&](kest::proto::TeamStatusACK* ack)
                                                         {
                                                             code = static_cast<std::int32_t>(ack->Code);
                                                             status = ack->Status;
                                                         });
    EXPECT_TRUE(frames.Until([&] { return code != -1; }));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(status, kest::proto::TeamStatus::Battle);
    frames.Manager().StopAll();
    kest::network::MsgFuncClassAttribute::SetModules({});

    EXPECT_EQ(servers.Stop(SIGTERM, std::chrono::milliseconds(5000)), 0);
}

// A script with a field value of the wrong kind is refused before anything listens: one line, status 2.
TEST(TestServersToolTest, BadFieldValueRefusesTheScript)
{
    const char* path = ProgramPath();
    if (path == nullptr)
    {
        GTEST_SKIP() << "run through the net.testservers_smoke ctest";
    }
    const testing_support::TempFolder folder("testservers-script");
    folder.WriteFile("bad.json", R"({"game": {"pushes": [{"message": "CoinNotifyACK", "fields": {"Coin": "x"}}]}})");
    const std::string script = (folder / "bad.json").string();
    ServersProcess servers;
    ASSERT_TRUE(servers.Start(path, {"--login-port", "0", "--game-port", "0", "--script", script, "--print-ports"}));
    const std::string errors = servers.ReadErrors(std::chrono::milliseconds(5000));
    EXPECT_EQ(servers.Wait(std::chrono::milliseconds(5000)), 2);
    EXPECT_EQ(errors, "testservers: bad script " + script +
                          ": game.pushes[0].fields.Coin: expected an integer from -9223372036854775808 to "
                          "9223372036854775807, got a string\n");
    EXPECT_EQ(servers.ReadLine(std::chrono::milliseconds(100)), "");
}

} // namespace

namespace
{

// Wallet mode: the registry answers on its port, a challenge gets a nonce of 64 digits and an expiry, and a proof
// the server cannot verify is refused with code 17 and no game token.
TEST(TestServersToolTest, WalletLoginServesTheRegistryAndChallenges)
{
    const char* path = ProgramPath();
    if (path == nullptr)
    {
        GTEST_SKIP() << "run through the net.testservers_smoke ctest";
    }
    ServersProcess servers;
    ASSERT_TRUE(servers.Start(path, {"--wallet-login", "--login-port", "0", "--game-port", "0", "--registry-port", "0",
                                     "--print-ports", "--exit-after", "60"}));
    const nlohmann::json ports = ReadPorts(servers);
    ASSERT_TRUE(ports.is_object() && ports.contains("registry"));

    engine::MainThreadQueue queue;
    std::optional<http::Response> page;
    {
        http::Client client(queue);
        client.Get("http://127.0.0.1:" + std::to_string(ports["registry"].get<int>()) + "/wallets?page=1&entries=20",
                   [&](http::Response response) { page = std::move(response); });
        ASSERT_TRUE(wire_tests::WaitFor(
            [&]
            {
                queue.Drain();
                return page.has_value();
            },
            std::chrono::milliseconds(5000)));
    }
    ASSERT_TRUE(page->ok) << page->error;
    const auto parsed = wallet::IWalletKit::ParseWalletPage(page->body);
    ASSERT_TRUE(parsed.Ok() && parsed.Value() && parsed.Value()->Data);
    EXPECT_EQ(parsed.Value()->Data->size(), 9U);

    ClientFrames frames;
    const std::string login = "127.0.0.1:" + std::to_string(ports["login"].get<int>());
    const auto ask = [&](const std::string& token)
    {
        auto messenger = std::make_shared<kest::messenger::LoginMessenger>(login, nullptr);
        auto verify = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
        verify->Channel = "wallet";
        verify->ChannelToken = token;
        std::optional<kest::proto::VerifyACK> reply;
        messenger->Request<kest::proto::VerifyACK>(std::move(verify),
                                                   [&](kest::proto::VerifyACK* ack) { reply = *ack; });
        EXPECT_TRUE(frames.Until([&] { return reply.has_value(); })) << token.substr(0, 6);
        return reply.value_or(kest::proto::VerifyACK{});
    };
    const std::string address = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";
    const kest::proto::VerifyACK challenge = ask("challenge:" + address);
    EXPECT_EQ(static_cast<int>(challenge.Code), 0);
    EXPECT_EQ(challenge.Userid.size(), 64U);
    EXPECT_TRUE(evm::IsHexDigits(challenge.Userid));
    EXPECT_EQ(challenge.GameToken, "");
    const kest::proto::VerifyACK proof =
        ask("proof:" + address + ":" + challenge.Userid + ":0x" + std::string(130, '1'));
    EXPECT_EQ(static_cast<int>(proof.Code), 17);
    EXPECT_EQ(proof.GameToken, "");

    EXPECT_EQ(servers.Stop(SIGTERM, std::chrono::milliseconds(5000)), 0);
}

} // namespace
