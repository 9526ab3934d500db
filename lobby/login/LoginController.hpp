#pragma once

#include <cstdint>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"

namespace kest::proto
{
class CoinNotifyACK;
}

namespace client
{

// The state of the login screen. The session fields come with the login flow.
class LoginController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(LoginController, "LoginController")
public:
    // Handler of the server's coin notice (CoinNotifyACK): stores the coin value.
    static void CoinNotify(kest::proto::CoinNotifyACK* msg);
    static inline std::int64_t Coin = 0;
};

} // namespace client
