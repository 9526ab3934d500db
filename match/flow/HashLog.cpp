/*
 * Writes the state of a match as text lines that can be compared between runs. Open wraps an
 * output file in an observer; once that is added to FrameObservers, its callbacks build a line
 * from the context and pass it through Write. FrameLine reads the context after the frame has run,
 * so its hashes and check codes describe the result of that frame.
 */
#include "match/flow/HashLog.hpp"

#include <fmt/format.h>

#include "match/flow/MatchManager.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/SimHash.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/proto/MatchMessages.hpp"

namespace client
{

std::shared_ptr<HashLog> HashLog::Open(const std::filesystem::path& file)
{
    std::unique_ptr<OutputFile> output = OutputFile::Open(file, "hash log");
    return output != nullptr ? std::make_shared<HashLog>(std::move(output)) : nullptr;
}

void HashLog::Write(std::string line)
{
    // The newline joins the text first, so a line and its end go out in one write.
    line += '\n';
    m_file->Write(line);
}

void HashLog::OnGameCreated(const InitGameParameters& parameters, const GameContext& context)
{
    Write(fmt::format(R"({{"GameCreated":true,"Self":{},"Players":{}}})", context.Self, parameters.players.size()));
}

std::string HashLog::FrameLine(const FrameBuffer& frame, const GameContext& context)
{
    const SimHash::Pair hashes = SimHash::Both(context);
    const PoolPtr<kest::proto::CheckFSyncStateACK> check = MatchManager::GenCheckHash(context);
    // The object stays open here because optional fields may follow; its brace is added at the
    // end. Hashes are padded to 16 digits, so 0x1f is written as 000000000000001f.
    std::string line =
        fmt::format(R"({{"FrameId":{},"Shared":"{:016x}","Local":"{:016x}","CheckSum":[{}],"Chasing":{})",
                    context.FrameId, hashes.Shared, hashes.Local, fmt::join(check->CheckSum, ","), context.IsChasing());
    bool own = false;
    for (std::int32_t i = 0; i < frame.MsgCount && i < FrameBuffer::MaxFrameBufferMsgCount; ++i)
    {
        // The cast gives null for an empty slot or another kind of message, and both are passed
        // over.
        const auto* action =
            dynamic_cast<const kest::proto::PlayerActionACK*>(frame.Msg[static_cast<std::size_t>(i)].get());
        own = own || (action != nullptr && action->PlayerIndex == context.Self);
    }
    if (own && context.Fc != nullptr)
    {
        line += fmt::format(R"(,"inputLatency":{})", context.Fc->inputLatency);
    }
    const PlayerComponent* self = context.GetPlayer(context.Self);
    if (self != nullptr && self->CoinAtDeath)
    {
        line += fmt::format(R"(,"CoinAtDeath":{})", *self->CoinAtDeath);
    }
    line += '}';
    return line;
}

void HashLog::OnFrameExecuted(const FrameBuffer& frame, const GameContext& context)
{
    Write(FrameLine(frame, context));
}

} // namespace client
