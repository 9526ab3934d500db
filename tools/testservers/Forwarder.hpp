#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct sockaddr_in;

namespace testservers
{

// Listens where the servers are asked to be (address and port, 0: any free port) and passes bytes to the
// loopback peers, which always sit on 127.0.0.1 at a free port: each TCP connection gets its own connection to
// its peer; UDP datagrams go to the peer from an inner socket of their source address's own (so that the peer
// tells the clients apart), the peer's datagrams on it back to that address. At most MaxUdpClients addresses;
// datagrams of further ones are dropped. One thread polls every socket.
class Forwarder
{
public:
    static constexpr std::size_t MaxUdpClients = 64;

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
    struct UdpClient
    {
        std::vector<std::uint8_t> addr; // its sockaddr_in
        int inner = -1;                 // connected to the peer
    };
    struct UdpRoute
    {
        int outer = -1;
        std::uint16_t peerPort = 0;
        std::vector<UdpClient> clients;
    };

    void Run();
    void Accept(const TcpRoute& route);
    // The inner socket of that source address, made on its first datagram; -1 past the limit.
    int InnerFor(UdpRoute& route, const sockaddr_in& from);

    std::vector<TcpRoute> m_tcp;
    std::vector<UdpRoute> m_udp;
    std::vector<Pair> m_pairs;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace testservers
