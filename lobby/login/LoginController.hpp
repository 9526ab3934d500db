#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace kest::proto
{
class CoinNotifyACK;
}

namespace client
{

// The session state every lobby screen reads through the controller system: the signed-in wallet address, the
// team record and server configuration from EnterGameACK, the notice from LoginACK and the coin balance.
class LoginController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(LoginController, "LoginController")
public:
    // Not written by the login.
    std::int64_t UserId = 0;
    // The wallet address in lower case.
    std::string UserName;
    std::optional<kest::proto::TeamInfo> TeamInfo;
    std::optional<kest::proto::AllConfig> AllConfig;
    std::string Notice;
    // Not written by the login.
    std::optional<std::string> WalletAddress;

    // TeamInfo's coin; 0 without a team record.
    std::int64_t Coin() const { return TeamInfo ? TeamInfo->Coin : 0; }
    // Stores a new balance when there is a team record and it differs, then redraws the bound views and
    // broadcasts event 9 (EVENT_UI_COIN_UPDATE) with it; otherwise nothing.
    void SetCoin(std::int64_t value);

    // Handler of the server's coin notice (CoinNotifyACK): the balance of the registered controller.
    static void CoinNotify(kest::proto::CoinNotifyACK* msg);
};

} // namespace client
