#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "framework/pools/PoolPtr.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/wire/IChannel.hpp"
#include "net/wire/Resolver.hpp"
#include "net/wire/RingQueue.hpp"

namespace kest::network
{

// What the TCP and UDP sockets share: the address, the name every log line shows, name lookup and the locked
// queue of decoded messages. Main thread, except the queue, which any thread may fill.
class BaseSocket : public IChannel
{
public:
    // Splits a non-empty address into ip and port. Never throws: an address that does not split, or whose host
    // is not a literal IPv4 address, leaves ip empty and port 0 (callers that use host names set Address later).
    explicit BaseSocket(std::string_view address = {});
    ~BaseSocket() override;
    BaseSocket(const BaseSocket&) = delete;
    BaseSocket& operator=(const BaseSocket&) = delete;

    void Send(client::PoolPtr<proto::IProtoMessage> msg) override;
    client::PoolPtr<proto::IProtoMessage> Receive() override;
    virtual void PushMessage(client::PoolPtr<proto::IProtoMessage> msg);
    virtual void ClearQueue();
    virtual void Start() {}
    virtual void Stop() {}
    virtual void Update() {}

    client::PoolPtr<proto::IProtoMessage> PopMessage();

    // "host:port": false (host "", port 0) for an empty address, one without ':', a port that is not a decimal
    // number or one outside 0..65535. The address is split at every ':'; the first two pieces count.
    static bool SpliteAddress(std::string_view address, std::string& host, std::int32_t& port);
    // False when the host holds a dotted-quad IPv4 address anywhere in it.
    static bool NeedResolve(std::string_view host);
    // Logs the lookup and starts it on the socket's resolver; the callback runs on a completion thread.
    void BeginGetHostEntry(const std::string& host, IResolver::Callback callback);

    const std::string& Address() const { return m_address; }
    void Address(std::string_view address) { m_address = std::string(address); }
    const std::string& Name() const { return m_name; }
    void Name(std::string_view name) { m_name = std::string(name); }

    // The lookup the socket uses; the system's by default. The resolver must outlive the socket's lookups.
    void SetResolver(IResolver& resolver) { m_resolver = &resolver; }
    IResolver& Resolver() const { return *m_resolver; }

    // The literal address parsed at construction (the older socket also takes a later literal Address), its
    // host as text, port and IP address; empty and 0 without one.
    const std::string& ip() const { return m_ip; }
    std::int32_t port() const { return m_port; }
    const std::string& ipAddress() const { return m_ipAddress; }

protected:
    // Takes ip, port and ipAddress from a literal "a.b.c.d:port"; false (nothing changed) for anything else.
    bool TakeLiteralAddress(std::string_view address);

    // A receive thread of a derived socket.
    std::thread ReceiveThread;

private:
    RingQueue<client::PoolPtr<proto::IProtoMessage>> m_msgQueue;
    std::mutex m_msgQueueGuard;
    std::string m_ip;
    std::int32_t m_port = 0;
    std::string m_ipAddress;
    std::string m_address;
    std::string m_name;
    IResolver* m_resolver;
};

} // namespace kest::network
