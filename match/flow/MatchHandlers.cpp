/*
 * Pairs two match messages with the functions that handle them, one here that only logs an error
 * and one on StandardGame.
 */
#include "match/flow/MatchHandlers.hpp"

#include "match/flow/MatchManager.hpp"
#include "match/flow/StandardGame.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

void MatchManager::GameNotifyACK(kest::proto::GameNotifyACK* msg)
{
    static_cast<void>(msg);
    engine::Log::Error("game notifyack");
}

const kest::network::MsgFuncTable& MatchHandlerTable()
{
    using namespace kest::network;
    using namespace kest::proto;
    // A function-local static: it is built on the first call, and later calls return the same
    // table.
    static const MsgFuncTable table = {
        MsgFunc<&MatchManager::GameNotifyACK, GameNotifyACK>(mox::TypeName<MatchManager>::Full, "GameNotifyACK"),
        MsgFunc<&StandardGame::OnReportFSyncHashACK, ReportFSyncHashACK>(mox::TypeName<StandardGame>::Full,
                                                                         "OnReportFSyncHashACK"),
    };
    return table;
}

} // namespace client
