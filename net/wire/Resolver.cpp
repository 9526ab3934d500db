/*
 * Looks up host names with asio and passes the result to the callback as address texts. The lookup
 * completes on the thread of the given IOService, so callbacks must not block it for long.
 */
#include "net/wire/Resolver.hpp"

#include <memory>

#include <asio.hpp>

#include "net/wire/IOService.hpp"

namespace kest::network
{

void AsioResolver::BeginResolve(const std::string& host, Callback callback)
{
    // The handler holds a copy of this pointer; without it the resolver would be destroyed on
    // return and the lookup cancelled.
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(m_service.Context());
    // The empty service name asks for no port; the handler uses just the addresses.
    resolver->async_resolve(host, "",
                            [resolver, callback = std::move(callback)](const std::error_code& ec,
                                                                       asio::ip::tcp::resolver::results_type results)
                            {
                                std::vector<std::string> addresses;
                                if (!ec)
                                {
                                    for (const auto& entry : results)
                                    {
                                        addresses.push_back(entry.endpoint().address().to_string());
                                    }
                                }
                                // On an error the list is empty.
                                callback(ec ? ec.message() : std::string(), addresses);
                            });
}

AsioResolver& AsioResolver::Shared()
{
    static AsioResolver* const s_shared = new AsioResolver(IOService::Shared());
    return *s_shared;
}

} // namespace kest::network
