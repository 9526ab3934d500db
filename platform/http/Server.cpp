/*
 * Wraps an httplib server whose listening loop runs on one thread held by the object. Handlers are
 * registered first, Start binds and then starts the loop, and Stop, also run by the destructor,
 * ends the loop and joins the thread.
 */
#include "platform/http/Server.hpp"

#include <httplib.h>

#include <chrono>

namespace http
{

Server::Server() : m_server(std::make_unique<httplib::Server>()) {}

Server::~Server()
{
    Stop();
}

void Server::Get(const std::string& path, Handler handler)
{
    // httplib takes the path as a regular expression, so special characters are escaped: "/a.b"
    // becomes "/a\.b" and no longer matches "/axb".
    std::string pattern;
    for (char c : path)
    {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
        {
            pattern += '\\';
        }
        pattern += c;
    }
    m_server->Get(pattern,
                  [handler = std::move(handler), path](const httplib::Request& in, httplib::Response& out)
                  {
                      Request request;
                      request.path = path;
                      for (const auto& [name, value] : in.params)
                      {
                          request.query[name] = value;
                      }
                      Reply reply = handler(request);
                      out.status = reply.status;
                      out.set_content(reply.body, reply.contentType.c_str());
                  });
}

int Server::Start(const std::string& host, int port)
{
    if (port == 0)
    {
        m_port = m_server->bind_to_any_port(host);
    }
    else
    {
        m_port = m_server->bind_to_port(host, port) ? port : 0;
    }
    // Either bind may fail; no thread is started then, and Port() gives 0.
    if (m_port <= 0)
    {
        m_port = 0;
        return 0;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Stop must find it listening, or the listen that starts after it would never end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::yield();
    }
    return m_port;
}

void Server::Stop()
{
    // Joinable only after a successful Start, so a second Stop does nothing.
    if (m_thread.joinable())
    {
        m_server->stop();
        m_thread.join();
    }
}

} // namespace http
