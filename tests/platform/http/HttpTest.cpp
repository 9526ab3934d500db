/*
 * Runs the HTTP client against a real server on the loopback address. A request finishes in the
 * background and puts its completion into a MainThreadQueue; the completion runs only when the
 * test drains that queue. The fixture's Get helper goes through this whole path, so a test that
 * uses it only compares the Response. Routes on the server supply an echo, an error, a body of
 * chosen size and an answer that stalls.
 */
#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/Server.hpp"

namespace
{
using http::Client;
using http::Response;
using http::Server;

// Checks every millisecond, for at most five seconds.
bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock, so it runs at least once, even if the thread was
    // held up past the deadline.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        ::poll(nullptr, 0, 1);
    }
    return true;
}

class HttpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.Get("/wallets",
                   [](const Server::Request& request) {
                       return Server::Reply{200, request.query.count("page") ? request.query.at("page") : ""};
                   });
        server.Get("/missing", [](const Server::Request&) { return Server::Reply{404, "{\"count\":0}"}; });
        // The size is read per request, so a test can change it after the server has started.
        server.Get("/big", [this](const Server::Request&) { return Server::Reply{200, std::string(bigSize, 'x')}; });
        server.Get("/stall",
                   [this](const Server::Request&)
                   {
                       std::unique_lock lock(mutex);
                       // Holds the answer back until TearDown sets the flag, or for five seconds
                       // at most.
                       released.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
                       return Server::Reply{200, "late"};
                   });
        // Port 0 asks the system for a free port, so the address can be built only after the
        // start.
        ASSERT_NE(server.Start("127.0.0.1", 0), 0);
        base = "http://127.0.0.1:" + std::to_string(server.Port());
    }
    void TearDown() override
    {
        {
            std::lock_guard lock(mutex);
            // Set under the lock, so that a handler between its check and its sleep cannot miss
            // the wake-up.
            release = true;
        }
        released.notify_all();
    }

    // One request through the client, its completion run by draining the main queue.
    Response Get(Client& client, const std::string& url)
    {
        std::optional<Response> got;
        client.Get(url, [&](Response response) { got = std::move(response); });
        // Not an ASSERT, because those need a function returning void.
        EXPECT_TRUE(WaitFor([&] { return queue.Pending() > 0; })) << url;
        EXPECT_FALSE(got) << "the completion waits for the main thread";
        queue.Drain();
        return got.value_or(Response{});
    }

    engine::MainThreadQueue queue;
    Server server;
    std::string base;
    std::size_t bigSize = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
};

TEST_F(HttpTest, AnswersReachTheMainThreadWithStatusAndBody)
{
    Client client(queue);
    const Response ok = Get(client, base + "/wallets?page=2&entries=20");
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "2");
    EXPECT_EQ(ok.error, "");

    const Response missing = Get(client, base + "/missing");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "{\"count\":0}") << "an error status keeps its body";
    EXPECT_EQ(missing.error, "HTTP status 404");
}

TEST_F(HttpTest, BodyOverTheLimitFails)
{
    Client client(queue, Client::Limits{.maxBody = 4096});
    // The limit is inclusive: 4096 bytes pass, while 4097 fail and leave the body empty.
    bigSize = 4096;
    EXPECT_TRUE(Get(client, base + "/big").ok);
    bigSize = 4097;
    const Response over = Get(client, base + "/big");
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.body, "");
    EXPECT_EQ(over.error, "HTTP response body over 4096 bytes");
    EXPECT_EQ(Client::MaxBodyBytes, 1U << 20);
    EXPECT_EQ(Client::ConnectTimeout, std::chrono::seconds(5));
    EXPECT_EQ(Client::ReadTimeout, std::chrono::seconds(15));
}

TEST_F(HttpTest, OnlyPlainHttpAddressesAndNoAnswerIsAnError)
{
    Client client(queue);
    // In turn: two other schemes, no host twice, port 0, a port over 65535, a letter in the port,
    // a user part, and a space. Even these errors arrive through the queue.
    for (const char* url : {"https://127.0.0.1/", "ftp://127.0.0.1/", "http://", "http://:80/", "http://h:0/",
                            "http://h:70000/", "http://h:8x/", "http://user@h/", "http://h/a b"})
    {
        EXPECT_FALSE(Client::ParseUrl(url)) << url;
        EXPECT_EQ(Get(client, url).error, "Only http:// addresses are supported") << url;
    }
    const auto parts = Client::ParseUrl("http://127.0.0.1:10107?page=1");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->host, "127.0.0.1");
    EXPECT_EQ(parts->port, 10107);
    EXPECT_EQ(parts->target, "/?page=1");

    // Starting and stopping a server yields a port on which it no longer listens, so the
    // connection is refused.
    Server closed;
    const int port = closed.Start("127.0.0.1", 0);
    closed.Stop();
    const Response refused = Get(client, "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error, "");
}

TEST_F(HttpTest, ReadTimeOutFailsTheRequest)
{
    // Far below the stall's five seconds, so the client gives up first.
    Client client(queue, Client::Limits{.read = std::chrono::milliseconds(50)});
    const Response late = Get(client, base + "/stall");
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(late.error.find("Read"), std::string::npos) << late.error;
}

TEST_F(HttpTest, DestroyingTheClientDropsItsCompletionsAndAbortsTheRequestInFlight)
{
    bool ran = false;
    {
        Client client(queue);
        client.Get(base + "/wallets?page=1", [&](Response) { ran = true; });
        // Waits until the first completion is queued, so that the client's destructor meets one
        // finished request and one under way.
        ASSERT_TRUE(WaitFor([&] { return queue.Pending() > 0; }));
        client.Get(base + "/stall", [&](Response) { ran = true; }); // in flight when the client goes
    }
    queue.Drain();
    EXPECT_FALSE(ran);
}

} // namespace
