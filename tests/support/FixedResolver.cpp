/*
 * Posts copies of the fixed addresses and error to the shared context, so the callback never runs
 * inside BeginResolve and needs no living resolver.
 */
#include "tests/support/FixedResolver.hpp"

#include <asio.hpp>

#include "net/wire/IOService.hpp"

namespace testing_support
{

void FixedResolver::BeginResolve(const std::string& host, Callback callback)
{
    (void)host;
    asio::post(kest::network::IOService::Shared().Context(),
               [addresses = m_addresses, error = m_error, callback = std::move(callback)]
               { callback(error, addresses); });
}

} // namespace testing_support
