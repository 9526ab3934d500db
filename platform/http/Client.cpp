#include "platform/http/Client.hpp"

#include <httplib.h>

#include <fmt/format.h>

namespace http
{
namespace
{
bool Printable(std::string_view text)
{
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<Client::Url> Client::ParseUrl(std::string_view url)
{
    constexpr std::string_view Scheme = "http://";
    if (!url.starts_with(Scheme) || !Printable(url) || url.size() > 2048)
    {
        return std::nullopt;
    }
    url.remove_prefix(Scheme.size());
    const std::size_t slash = url.find_first_of("/?");
    std::string_view authority = url.substr(0, slash);
    Url parts;
    parts.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    if (parts.target.front() == '?')
    {
        parts.target.insert(parts.target.begin(), '/');
    }
    if (authority.find('@') != std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos)
    {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5)
        {
            return std::nullopt;
        }
        int value = 0;
        for (char c : port)
        {
            if (c < '0' || c > '9')
            {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535)
        {
            return std::nullopt;
        }
        parts.port = value;
        authority = authority.substr(0, colon);
    }
    if (authority.empty())
    {
        return std::nullopt;
    }
    parts.host = std::string(authority);
    return parts;
}

Client::Client(engine::SyncContext& completions) : Client(completions, Limits{}) {}

Client::Client(engine::SyncContext& completions, Limits limits)
    : m_completions(completions), m_limits(limits), m_worker([this] { Run(); })
{
}

Client::~Client()
{
    *m_alive = false;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
        if (m_inFlight != nullptr)
        {
            m_inFlight->stop();
        }
    }
    m_wake.notify_all();
    m_worker.join();
}

void Client::Get(std::string url, Completion done)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(url), std::move(done)});
    }
    m_wake.notify_one();
}

void Client::Run()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
            {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        Response response;
        try
        {
            response = Fetch(job.url);
        }
        catch (const std::exception& error)
        {
            response = Response{};
            response.error = fmt::format("HTTP request failed: {}", error.what());
        }
        m_completions.Post(
            [alive = m_alive, done = std::move(job.done), response = std::move(response)]() mutable
            {
                if (*alive && done)
                {
                    done(std::move(response));
                }
            });
    }
}

Response Client::Fetch(const std::string& url)
{
    Response response;
    const std::optional<Url> parts = ParseUrl(url);
    if (!parts)
    {
        response.error = "Only http:// addresses are supported";
        return response;
    }
    httplib::Client client(parts->host, parts->port);
    client.set_connection_timeout(m_limits.connect);
    client.set_read_timeout(m_limits.read);
    client.set_write_timeout(m_limits.read);
    {
        std::lock_guard lock(m_mutex);
        if (m_stop)
        {
            response.error = "HTTP client stopped";
            return response;
        }
        m_inFlight = &client;
    }
    bool tooLarge = false;
    std::string body;
    httplib::Result result = client.Get(
        parts->target, [&](const httplib::Response&) { return true; },
        [&](const char* data, std::size_t length)
        {
            if (length > m_limits.maxBody - body.size())
            {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
    {
        std::lock_guard lock(m_mutex);
        m_inFlight = nullptr;
    }
    if (tooLarge)
    {
        response.error = fmt::format("HTTP response body over {} bytes", m_limits.maxBody);
        return response;
    }
    if (!result)
    {
        response.error = fmt::format("HTTP request failed: {}", httplib::to_string(result.error()));
        return response;
    }
    response.status = result->status;
    response.body = std::move(body);
    response.ok = response.status >= 200 && response.status < 300;
    if (!response.ok)
    {
        response.error = fmt::format("HTTP status {}", response.status);
    }
    return response;
}

} // namespace http
