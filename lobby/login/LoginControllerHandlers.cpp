#include "lobby/login/LoginController.hpp"
#include "net/proto/EconomyMessages.hpp"

namespace client
{

void LoginController::CoinNotify(kest::proto::CoinNotifyACK* msg)
{
    if (msg != nullptr)
    {
        Coin = msg->Coin;
    }
}

} // namespace client
