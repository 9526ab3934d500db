#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kest::network
{

class IOService;

// Name lookup for the sockets. The callback runs once, on a completion thread, with an error text (empty on
// success) and the addresses found as literal IP texts, in the order the system gave them.
class IResolver
{
public:
    using Callback = std::function<void(const std::string& error, const std::vector<std::string>& addresses)>;

    virtual ~IResolver() = default;
    // May throw when the lookup cannot be started.
    virtual void BeginResolve(const std::string& host, Callback callback) = 0;
};

// The system's lookup, run by asio on an I/O service.
class AsioResolver final : public IResolver
{
public:
    explicit AsioResolver(IOService& service) : m_service(service) {}
    void BeginResolve(const std::string& host, Callback callback) override;

    // Over IOService::Shared(); made on first use, never destroyed.
    static AsioResolver& Shared();

private:
    IOService& m_service;
};

} // namespace kest::network
