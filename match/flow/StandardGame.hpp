#pragma once

#include "framework/core/TypeName.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

// The networked match game. So far only its handler of the server's desynchronisation hashes, which does
// nothing yet.
class StandardGame
{
    MOX_TYPE_NAME(StandardGame, "StandardGame")
public:
    static void OnReportFSyncHashACK(kest::proto::ReportFSyncHashACK* msg) { static_cast<void>(msg); }
};

} // namespace client
