#pragma once

#include "framework/core/TypeName.hpp"
#include "net/proto/EconomyMessages.hpp"

namespace client
{

// The match screen. So far only its handler of the leader's coin notice, which does nothing yet.
class GameView
{
    MOX_TYPE_NAME(GameView, "GameView")
public:
    static void LeaderCoinNotify(kest::proto::LeaderCoinNotifyACK* msg) { static_cast<void>(msg); }
};

} // namespace client
