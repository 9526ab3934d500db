#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "net/proto/IProtoMessage.hpp"
#include "net/wire/TcpSocketBase.hpp"

namespace testservers
{

// A script value that does not fit where it goes; what() is one line: "<path>: <what is wrong>".
class ScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How a JSON value was written ("a string", "the decimal number 1.5"), for error texts.
std::string JsonKind(const nlohmann::json& value);
// Raises ScriptError "<at>: expected <expected>, got <kind of value>".
[[noreturn]] void WrongKind(const std::string& at, std::string_view expected, const nlohmann::json& value);
// "an integer from <min> to <max>" of I.
std::string IntegerRange(std::int64_t min, std::uint64_t max);

// A JSON integer within the range of I; otherwise ScriptError naming `at`.
template <class I>
I ScriptInteger(const nlohmann::json& value, const std::string& at)
{
    const std::string range = IntegerRange(static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                                           static_cast<std::uint64_t>(std::numeric_limits<I>::max()));
    if (!value.is_number_integer())
    {
        WrongKind(at, range, value);
    }
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (std::in_range<I>(number))
        {
            return static_cast<I>(number);
        }
    }
    else
    {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<I>(number))
        {
            return static_cast<I>(number);
        }
    }
    throw ScriptError(at + ": " + value.dump() + " is out of range, expected " + range);
}

// The largest body one packet of a server may carry: what the client's transport sends and accepts as payload,
// less the payload's header (message id, sequence number, flag).
inline constexpr std::size_t MaxBodyBytes =
    static_cast<std::size_t>(kest::network::TcpSocketBase::MaxPayload - kest::network::TcpSocketBase::HeaderSize);

// Raises ScriptError "<path>: <name> does not fit in one packet (at most <MaxBodyBytes> body bytes)" when the
// message's body is larger than one packet carries. Any thread.
void CheckFitsInOnePacket(const kest::proto::IProtoMessage& message, std::string_view name, const std::string& path);

// Sets the fields of a message, or of the records inside it, by name from a JSON object, walking the fields each
// message declares for its wire body:
// - integers (and enumerations, also by the name of a member) from JSON integers within the field's range;
// - bools from true/false, text from strings, floats from any JSON number within the float range;
// - number arrays and byte blocks from arrays of integers; records from objects; lists of records from arrays
//   of objects (each element starts from a fresh record).
// Fields not named keep their values. An unknown field, a value of the wrong JSON kind or a number out of
// range raises ScriptError naming `path` and the field; the message may then be partly set. Any thread.
void SetFields(kest::proto::IProtoMessage& message, const nlohmann::json& fields, const std::string& path);

// The message of the game server's catalogue (testing_support::MakeMessageByName) with that class name and the
// given fields; null for a name that is no such message. Raises ScriptError as SetFields does, and when the body
// would not fit in one packet.
std::unique_ptr<kest::proto::IProtoMessage> MakeMessage(std::string_view name, const nlohmann::json& fields,
                                                        const std::string& path);

} // namespace testservers
