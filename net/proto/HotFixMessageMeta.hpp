#pragma once

#include <vector>

#include "net/messaging/MessageMeta.hpp"

namespace kest::proto
{

// The second built-in list of the registry: the 80 hot-fix entries, LoginREQ and LoginACK first.
class HotFixMessageMeta
{
public:
    HotFixMessageMeta() = delete;
    static std::vector<MetaInfo> RegisterGeneratedMeta();
};

} // namespace kest::proto
