#pragma once

#include <string>
#include <vector>

#include "net/wire/Resolver.hpp"

namespace testing_support
{

// A name lookup that answers every host with fixed addresses (or an error), on the shared I/O service's
// thread, as the system's lookup would.
class FixedResolver final : public kest::network::IResolver
{
public:
    explicit FixedResolver(std::vector<std::string> addresses, std::string error = {})
        : m_addresses(std::move(addresses)), m_error(std::move(error))
    {
    }

    void BeginResolve(const std::string& host, Callback callback) override;

private:
    std::vector<std::string> m_addresses;
    std::string m_error;
};

} // namespace testing_support
