/*
 * Keeps one MetaInfo per message class under three keys: wire id, C++ type and simple name. The
 * maps are filled through RegisterMeta, which adds an entry to all three or to none, and the
 * lookups hand out pointers into them. Creating a message, finding its endpoint and naming its
 * class all start from the id, so until entries are registered they yield null or false. Nothing
 * here locks, so filling must not overlap with lookups.
 */
#include "net/messaging/MessageMeta.hpp"

#include <string>

#include "framework/core/Errors.hpp"
#include "net/proto/ConnectionMessages.hpp"
#include "net/proto/HotFixMessageMeta.hpp"
#include "net/proto/MatchMessages.hpp"

namespace kest::proto
{

namespace
{

// With is_transparent here and equal_to<> in the map, metaByName can be searched by string_view
// without building a std::string for the lookup.
struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Maps
{
    std::unordered_map<std::uint16_t, MetaInfo> metaByID;
    std::unordered_map<TypeKey, MetaInfo, TypeKeyHash> metaByType;
    std::unordered_map<std::string, MetaInfo, NameHash, std::equal_to<>> metaByName;
};

// Made empty on first use.
Maps& maps()
{
    static Maps s_maps;
    return s_maps;
}

template <class T>
MetaInfo Meta(PeerIndex endPoint)
{
    return MetaInfo::Of<T>(endPoint, MessageCreator<T>::Instance());
}

[[noreturn]] void ThrowDuplicate(const std::string& key)
{
    throw mox::DuplicateKey(std::string(mox::ErrorText::DuplicateKey) + " Key: " + key);
}

} // namespace

void MessageMeta::StaticInit()
{
    Maps& m = maps();
    // Starting from empty maps lets this run again on a later wake; otherwise the first stable
    // entry would raise DuplicateKey. Pointers handed out before the clear dangle after it.
    m.metaByID.clear();
    m.metaByType.clear();
    m.metaByName.clear();
    const std::vector<MetaInfo> stable = RegisterGeneratedMeta();
    RegisterHotfixMeta(stable);
    const std::vector<MetaInfo> hotfix = HotFixMessageMeta::RegisterGeneratedMeta();
    // Entries are not overwritten: a hot-fix entry that repeats a stable id, class or simple name
    // raises DuplicateKey instead of replacing the stable one, and what was registered before it
    // stays in the maps.
    RegisterHotfixMeta(hotfix);
    RegisterMeta(MetaInfo::Of<FrameDataREQ>(PeerIndex::Pvpudp, FrameDataREQ_Creator::Instance()));
    RegisterMeta(MetaInfo::Of<FrameDataACK>(PeerIndex::MAXPeers, FrameDataACK_Creator::Instance()));
}

void MessageMeta::RegisterMeta(const MetaInfo& info)
{
    // The id is checked before the class and the name, so registering one class twice under id 12
    // ends in "Key: 12", not in its name.
    Maps& m = maps();
    // All three keys are checked first, so a clash leaves the maps as they were and in agreement.
    if (m.metaByID.contains(info.ID))
    {
        ThrowDuplicate(std::to_string(info.ID));
    }
    if (m.metaByType.contains(info.Type))
    {
        ThrowDuplicate(std::string(info.Type.FullName));
    }
    if (m.metaByName.find(info.Type.Name) != m.metaByName.end())
    {
        ThrowDuplicate(std::string(info.Type.Name));
    }
    m.metaByID.emplace(info.ID, info);
    m.metaByType.emplace(info.Type, info);
    m.metaByName.emplace(std::string(info.Type.Name), info);
}

void MessageMeta::RegisterHotfixMeta(std::span<const MetaInfo> metainfos)
{
    for (const MetaInfo& info : metainfos)
    {
        RegisterMeta(info);
    }
}

std::vector<MetaInfo> MessageMeta::RegisterGeneratedMeta()
{
    // The endpoint decides whether MessengerManager can send a class: Game, Pvp and Tvb have a
    // connection there, while sending one marked Pvpudp or MAXPeers through it raises
    // NoSocketError. PingACK thus goes to the game connection and GameJoinREQ to the match
    // connection.
    return {
        Meta<EnterGameACK>(PeerIndex::MAXPeers),
        Meta<UDPDetectACK>(PeerIndex::Pvpudp),
        Meta<RTTConfirmACK>(PeerIndex::Pvpudp),
        Meta<PlayerActionACK>(PeerIndex::Pvpudp),
        Meta<RecoverFrameREQ>(PeerIndex::Pvpudp),
        Meta<RecoverFrameACK>(PeerIndex::Pvpudp),
        Meta<GameFrameNotifyACK>(PeerIndex::MAXPeers),
        Meta<ReportFSyncHashREQ>(PeerIndex::Pvp),
        Meta<ReportFSyncHashACK>(PeerIndex::MAXPeers),
        Meta<UploadClientStateACK>(PeerIndex::Pvp),
        Meta<CheckFSyncStateACK>(PeerIndex::Pvp),
        Meta<UploadClientSyncStateACK>(PeerIndex::Pvp),
        Meta<VerifyACK>(PeerIndex::MAXPeers),
        Meta<GameJoinREQ>(PeerIndex::Pvp),
        Meta<GameJoinACK>(PeerIndex::MAXPeers),
        Meta<GameLoadProgressREQ>(PeerIndex::Pvp),
        Meta<GameLoadProgressACK>(PeerIndex::MAXPeers),
        Meta<GameLoadCompletedACK>(PeerIndex::MAXPeers),
        Meta<GameReadyACK>(PeerIndex::Pvp),
        Meta<GameNotifyACK>(PeerIndex::MAXPeers),
        Meta<TeamModelACK>(PeerIndex::MAXPeers),
        Meta<SetTVViewSatusREQ>(PeerIndex::Game),
        Meta<SetTVViewSatusACK>(PeerIndex::MAXPeers),
        Meta<HandShakeREQ>(PeerIndex::MAXPeers),
        Meta<HandShakeACK>(PeerIndex::MAXPeers),
        Meta<ReadyACK>(PeerIndex::MAXPeers),
        Meta<PingACK>(PeerIndex::Game),
        Meta<TeamBaseInfoACK>(PeerIndex::MAXPeers),
    };
}

const MetaInfo* MessageMeta::GetMetaByID(std::uint16_t msgid)
{
    const auto& byID = maps().metaByID;
    const auto found = byID.find(msgid);
    // Points into the map. Entries of an unordered_map do not move when others are added, so the
    // pointer holds until StaticInit clears the map.
    return found == byID.end() ? nullptr : &found->second;
}

const MetaInfo* MessageMeta::GetMetaByType(std::type_index type)
{
    const auto& byType = maps().metaByType;
    // Hash and equality of TypeKey look at Index alone, so a key with empty names finds the full
    // entry.
    const auto found = byType.find(TypeKey{type, {}, {}});
    return found == byType.end() ? nullptr : &found->second;
}

const MetaInfo* MessageMeta::GetMetaByName(std::string_view name)
{
    const auto& byName = maps().metaByName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &found->second;
}

std::uint16_t MessageMeta::GetMsgIDByType(std::type_index type)
{
    const MetaInfo* meta = GetMetaByType(type);
    return meta == nullptr ? 0 : meta->ID;
}

const TypeKey* MessageMeta::MsgToSelfType(const IProtoMessage* msg)
{
    if (msg == nullptr)
    {
        return nullptr;
    }
    const MetaInfo* meta = GetMetaByID(msg->GetMessageID());
    return meta == nullptr ? nullptr : &meta->Type;
}

bool MessageMeta::GetMessageEndpointIndex(const IProtoMessage& msg, std::int32_t& index)
{
    const MetaInfo* meta = GetMetaByID(msg.GetMessageID());
    if (meta == nullptr)
    {
        return false;
    }
    index = static_cast<std::int32_t>(meta->EndPoint);
    return true;
}

client::PoolPtr<IProtoMessage> MessageMeta::CreateMessageByID(std::uint16_t msgid)
{
    const MetaInfo* meta = GetMetaByID(msgid);
    if (meta == nullptr || meta->Creator == nullptr)
    {
        return nullptr;
    }
    return meta->Creator->Create();
}

std::string_view MessageMeta::GetErrorCodeString(std::int32_t code)
{
    return ErrorCodeText(code);
}

std::size_t MessageMeta::CountByID()
{
    return maps().metaByID.size();
}

std::size_t MessageMeta::CountByType()
{
    return maps().metaByType.size();
}

std::size_t MessageMeta::CountByName()
{
    return maps().metaByName.size();
}

} // namespace kest::proto
