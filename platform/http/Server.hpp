#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

namespace http
{

// A small plain-HTTP server for the local test roles: GET handlers by exact path, served on threads of its own.
class Server
{
public:
    struct Request
    {
        std::string path;
        // Query parameters (the last value of a repeated name).
        std::map<std::string, std::string> query;
    };
    struct Reply
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    // Runs on a server thread.
    using Handler = std::function<Reply(const Request&)>;

    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Before Start.
    void Get(const std::string& path, Handler handler);
    // Binds host:port (0: any free port) and serves; the bound port, or 0 when it could not bind.
    int Start(const std::string& host, int port);
    void Stop();
    int Port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace http
