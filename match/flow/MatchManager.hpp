#pragma once

#include "framework/core/TypeName.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

// The owner of the current match. So far only its handler of the server's match notices.
class MatchManager
{
    MOX_TYPE_NAME(MatchManager, "MatchManager")
public:
    // Writes the error line "game notifyack".
    static void GameNotifyACK(kest::proto::GameNotifyACK* msg);
};

} // namespace client
