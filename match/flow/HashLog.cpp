#include "match/flow/HashLog.hpp"

#include <fmt/format.h>

#include "match/flow/MatchManager.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/SimHash.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/proto/MatchMessages.hpp"
#include "platform/engine/Log.hpp"

namespace client
{

std::shared_ptr<HashLog> HashLog::Open(const std::filesystem::path& file)
{
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (handle == nullptr)
    {
        engine::Log::Error(fmt::format("hash log: can not write {}", file.string()));
        return nullptr;
    }
    return std::shared_ptr<HashLog>(new HashLog(handle, file));
}

HashLog::HashLog(std::FILE* file, std::filesystem::path path) : m_file(file), m_path(std::move(path)) {}

HashLog::~HashLog()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
    }
}

void HashLog::Write(const std::string& line)
{
    if (m_file == nullptr)
    {
        return;
    }
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fputc('\n', m_file) == EOF ||
        std::fflush(m_file) != 0)
    {
        engine::Log::Error(fmt::format("hash log: writing {} failed; the log stops", m_path.string()));
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void HashLog::OnGameCreated(const InitGameParameters& parameters, const GameContext& context)
{
    Write(fmt::format(R"({{"GameCreated":true,"Self":{},"Players":{}}})", context.Self, parameters.players.size()));
}

std::string HashLog::FrameLine(const FrameBuffer& frame, const GameContext& context)
{
    const SimHash::Pair hashes = SimHash::Both(context);
    const PoolPtr<kest::proto::CheckFSyncStateACK> check = MatchManager::GenCheckHash(context);
    std::string line =
        fmt::format(R"({{"FrameId":{},"Shared":"{:016x}","Local":"{:016x}","CheckSum":[{}],"Chasing":{})",
                    context.FrameId, hashes.Shared, hashes.Local, fmt::join(check->CheckSum, ","), context.IsChasing());
    bool own = false;
    for (std::int32_t i = 0; i < frame.MsgCount && i < FrameBuffer::MaxFrameBufferMsgCount; ++i)
    {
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
