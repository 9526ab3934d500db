#pragma once

#include <cstdint>
#include <string_view>

#include "framework/core/TypeName.hpp"

// Declares, inside a message class, its names, its id and what the client does with it; it changes no access, so it
// stands in the public section:
//     class PingACK final : public BodyMessage<PingACK, StableProto>
//     {
//     public:
//         KEST_PROTO_MESSAGE(PingACK, 58557, "socket: both ways on long connections")
//         ...
// kName is the simple class name, TypeName<T>::Full "Kest.Proto.<Name>", kMessageID the wire id (0 for a
// message that is not registered), kClientUse the catalogue's client-use text.
#define KEST_PROTO_MESSAGE(Name, Id, ClientUse)                                                                        \
    MOX_TYPE_NAME(Name, "Kest.Proto." #Name)                                                                           \
    static constexpr std::string_view kName = #Name;                                                                   \
    static constexpr std::uint16_t kMessageID = Id;                                                                    \
    static constexpr std::string_view kClientUse = ClientUse;                                                          \
    std::uint16_t MessageID() const override                                                                           \
    {                                                                                                                  \
        return kMessageID;                                                                                             \
    }

// The same for a record: no id of its own (MessageID 0), and where it travels instead of a client use.
#define KEST_PROTO_RECORD(Name, CarriedIn)                                                                             \
    MOX_TYPE_NAME(Name, "Kest.Proto." #Name)                                                                           \
    static constexpr std::string_view kName = #Name;                                                                   \
    static constexpr std::uint16_t kMessageID = 0;                                                                     \
    static constexpr std::string_view kClientUse = CarriedIn;
