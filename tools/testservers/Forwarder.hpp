#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace testservers
{

// Listens where the servers are asked to be (address and port, 0: any free port) and passes bytes to the
// loopback peers, which always sit on 127.0.0.1 at a free port: each TCP connection gets its own connection to
// its peer; UDP datagrams go to the peer from one inner socket, the peer's datagrams back to the client's last
// source address. One thread polls every socket.
class Forwarder
{
public:
    Forwarder();
    ~Forwarder();
    Forwarder(const Forwarder&) = delete;
    Forwarder& operator=(const Forwarder&) = delete;

    // Before Start. Throws std::runtime_error when the address cannot be bound. Returns the bound port.
    std::uint16_t AddTcp(const std::string& bindIp, std::uint16_t port, std::uint16_t peerPort);
    // The UDP side in two steps, so that the port is known before the peer is made: bind, then name the peer.
    std::uint16_t BindUdp(const std::string& bindIp, std::uint16_t port);
    void ConnectUdp(std::uint16_t peerPort);
    void Start();

private:
    struct TcpRoute
    {
        int listener = -1;
        std::uint16_t peerPort = 0;
    };
    struct Pair
    {
        int client = -1;
        int inner = -1;
    };
    struct UdpRoute
    {
        int outer = -1;
        int inner = -1;
        std::vector<std::uint8_t> clientAddr; // a sockaddr_in once a client has sent
    };

    void Run();
    void Accept(const TcpRoute& route);

    std::vector<TcpRoute> m_tcp;
    std::vector<UdpRoute> m_udp;
    std::vector<Pair> m_pairs;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace testservers
