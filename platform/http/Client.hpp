#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/SyncContext.hpp"

namespace httplib
{
class Client;
}

namespace http
{

// What a request gave: ok for a 2xx answer read whole. A non-2xx answer keeps its status and body; a request
// that got no answer has status 0. `error` says what went wrong (empty when ok) and never holds the body.
struct Response
{
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

// Plain-HTTP GET requests on a worker thread of the client's own, one at a time in the order asked, each
// completion posted to the given context (the main thread's queue). Only "http://" addresses; 5 s to connect,
// 15 s for each read; a body over 1 MiB fails the request. Destroying the client aborts the request in flight,
// joins the worker and drops every completion not yet run. Make, use and destroy it on the context's thread.
class Client
{
public:
    static constexpr std::chrono::seconds ConnectTimeout{5};
    static constexpr std::chrono::seconds ReadTimeout{15};
    static constexpr std::size_t MaxBodyBytes = std::size_t{1} << 20;

    using Completion = std::function<void(Response)>;

    struct Url
    {
        std::string host;
        int port = 80;
        // Path and query, at least "/".
        std::string target;
    };
    // "http://host[:port][/path][?query]"; none for another scheme, no host, a bad port or blanks and controls.
    static std::optional<Url> ParseUrl(std::string_view url);

    // The limits of every request (the defaults are the ones above).
    struct Limits
    {
        std::chrono::milliseconds connect = ConnectTimeout;
        std::chrono::milliseconds read = ReadTimeout;
        std::size_t maxBody = MaxBodyBytes;
    };

    explicit Client(engine::SyncContext& completions);
    Client(engine::SyncContext& completions, Limits limits);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Get(std::string url, Completion done);

private:
    struct Job
    {
        std::string url;
        Completion done;
    };

    void Run();
    Response Fetch(const std::string& url);

    engine::SyncContext& m_completions;
    Limits m_limits;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // read and cleared on the context's thread
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    httplib::Client* m_inFlight = nullptr; // guarded by m_mutex
    std::thread m_worker;
};

} // namespace http
