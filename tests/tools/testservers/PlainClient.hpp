/*
 * Opens a blocking TCP connection to a server on this machine and trades whole packets with it. A
 * packet is a 7-byte head (total length, message id and sequence number, 16 bits apiece, low byte
 * first, then one more byte) followed by the marshalled body. NextOf and Next both draw on
 * NextPacket, which draws on ReadAll, so a packet passed over by one call is gone for the next.
 * Tests must therefore ask for replies in the order the server sends them.
 */
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/proto/IProtoMessage.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace testservers_test
{

// A bare client on 127.0.0.1 that speaks before any handshake, so nothing is enciphered either way. Reads wait
// at most 2 s.
class PlainClient
{
public:
    struct Reply
    {
        std::uint16_t Id = 0;
        std::uint16_t Ser = 0;
        std::vector<std::uint8_t> Body;
    };

    explicit PlainClient(std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        // The limit holds for each recv, not for a whole packet.
        const timeval limit{2, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~PlainClient() { ::close(m_fd); }
    // The destructor closes the socket, so a copy would close the same descriptor a second time.
    PlainClient(const PlainClient&) = delete;
    PlainClient& operator=(const PlainClient&) = delete;

    bool Connected() const { return m_connected; }

    void Send(const kest::proto::IProtoMessage& msg)
    {
        std::vector<std::uint8_t> packet(7 + 256);
        kest::OutputBitstream out;
        out.Init(std::span<std::uint8_t>(packet.data() + 7, packet.size() - 7));
        // A body over 256 bytes has no room; on failure the assertion leaves Send before anything
        // goes out.
        ASSERT_TRUE(msg.Marshal(out));
        // The length counts the head: a 10-byte body gives 17, sent as 0x11 0x00.
        packet.resize(7 + static_cast<std::size_t>(out.Length()));
        Put16(packet, 0, packet.size());
        Put16(packet, 2, msg.GetMessageID());
        Put16(packet, 4, m_ser++);
        // MSG_NOSIGNAL turns a send to a closed connection into an error return; a SIGPIPE would
        // kill the whole test process.
        ASSERT_EQ(::send(m_fd, packet.data(), packet.size(), MSG_NOSIGNAL), static_cast<ssize_t>(packet.size()));
    }

    // The next packet the server sends; none when nothing comes within the limit or the server closed.
    std::optional<Reply> NextPacket()
    {
        std::uint8_t head[7];
        if (!ReadAll(head, sizeof(head)))
        {
            return std::nullopt;
        }
        Reply reply;
        reply.Id = static_cast<std::uint16_t>(head[2] | (head[3] << 8));
        reply.Ser = static_cast<std::uint16_t>(head[4] | (head[5] << 8));
        reply.Body.resize(static_cast<std::size_t>(head[0] | (head[1] << 8)) - sizeof(head));
        if (!ReadAll(reply.Body.data(), reply.Body.size()))
        {
            return std::nullopt;
        }
        return reply;
    }

    // The id and sequence number of the next packet.
    std::optional<std::pair<std::uint16_t, std::uint16_t>> Next()
    {
        const std::optional<Reply> reply = NextPacket();
        if (!reply)
        {
            return std::nullopt;
        }
        return std::pair{reply->Id, reply->Ser};
    }

    // The next packet of class T, skipping others (pings); none when none comes.
    template <class T>
    std::optional<T> NextOf()
    {
        // The bound ends the search on a server that keeps sending other messages, where the read
        // limit would never strike.
        for (int i = 0; i < 64; ++i)
        {
            const std::optional<Reply> reply = NextPacket();
            if (!reply)
            {
                return std::nullopt;
            }
            if (reply->Id == T::kMessageID)
            {
                T msg;
                kest::InputBitstream in;
                in.Init(std::span<const std::uint8_t>(reply->Body));
                if (!msg.Unmarshal(in))
                {
                    return std::nullopt;
                }
                return msg;
            }
        }
        return std::nullopt;
    }

private:
    static void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value)
    {
        out[at] = static_cast<std::uint8_t>(value & 0xFFU);
        out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFFU);
    }

    bool ReadAll(std::uint8_t* into, std::size_t size)
    {
        // TCP may hand over a packet in pieces, hence the loop. An empty body returns true without
        // a recv.
        for (std::size_t got = 0; got < size;)
        {
            const ssize_t count = ::recv(m_fd, into + got, size - got, 0);
            if (count <= 0)
            {
                return false;
            }
            got += static_cast<std::size_t>(count);
        }
        return true;
    }

    int m_fd;
    bool m_connected = false;
    std::size_t m_ser = 0;
};

} // namespace testservers_test
