#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/AllMessages.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/net/wire/TcpTestSupport.hpp"

extern char** environ;

namespace
{

// The program started with its stdout on a pipe; killed and reaped if the test leaves early.
class ServersProcess
{
public:
    bool Start(const std::string& path, std::vector<std::string> args)
    {
        int out[2] = {-1, -1};
        if (::pipe(out) != 0)
        {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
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
        m_out = out[0];
        return spawned == 0;
    }

    // One line of stdout, waiting at most the limit.
    std::string ReadLine(std::chrono::milliseconds limit)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos)
        {
            pollfd wait{m_out, POLLIN, 0};
            if (::poll(&wait, 1, 100) == 1)
            {
                char c = 0;
                if (::read(m_out, &c, 1) != 1)
                {
                    break;
                }
                line += c;
            }
        }
        return line;
    }

    // The exit status after the signal, or -1 when it does not end within the limit.
    int Stop(int signal, std::chrono::milliseconds limit)
    {
        ::kill(m_pid, signal);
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
        if (m_out >= 0)
        {
            ::close(m_out);
        }
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

TEST(TestServersToolTest, LoginAnswersVerifyAndSigtermEndsCleanly)
{
    const char* path = std::getenv("TESTSERVERS_BIN");
    if (path == nullptr)
    {
        GTEST_SKIP() << "run through the net.testservers_smoke ctest";
    }
    ServersProcess servers;
    ASSERT_TRUE(servers.Start(path, {"--login-port", "0", "--game-port", "0", "--match-port", "0", "--udp-port", "0",
                                     "--print-ports", "--exit-after", "60"}));
    const nlohmann::json ports =
        nlohmann::json::parse(servers.ReadLine(std::chrono::milliseconds(5000)), nullptr, false);
    ASSERT_TRUE(ports.is_object());
    for (const char* key : {"login", "game", "match", "udp"})
    {
        ASSERT_TRUE(ports.contains(key) && ports[key].is_number_unsigned()) << key;
        EXPECT_GT(ports[key].get<int>(), 0) << key;
    }

    engine::SceneManager scenes;
    scenes.SetPlaying(false);
    scenes.CreateGameObject("Net").AddComponent<kest::messenger::MessengerManager>();
    std::uint64_t gameMs = 1000;
    auto messenger = std::make_shared<kest::messenger::LoginMessenger>(
        "127.0.0.1:" + std::to_string(ports["login"].get<int>()), nullptr);
    auto verify = kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>();
    verify->Channel = "local";
    std::string gameAddress;
    messenger->Request<kest::proto::VerifyACK>(
        std::move(verify),
        [&](kest::proto::VerifyACK* ack) { gameAddress = ack->Default.IP + ":" + std::to_string(ack->Default.Port); });
    const bool answered = wire_tests::WaitFor(
        [&]
        {
            gameMs += 16;
            scenes.BeginFrame(gameMs);
            scenes.RunUpdate();
            scenes.RunEndOfFrame();
            return !gameAddress.empty();
        },
        std::chrono::milliseconds(5000));
    ASSERT_TRUE(answered);
    EXPECT_EQ(gameAddress, "127.0.0.1:" + std::to_string(ports["game"].get<int>()));

    EXPECT_EQ(servers.Stop(SIGTERM, std::chrono::milliseconds(5000)), 0);
}

} // namespace
