/*
 * Turns JSON values into the typed fields of protocol messages, with errors that name the exact
 * path of the bad value. MakeMessage creates a message by name, SetFields finds its concrete
 * class, and ApplyObject matches each JSON key to a declared field. SetField then converts the
 * value by the field's notation, calling ApplyObject again for records and lists, so nesting in
 * the JSON follows nesting in the message. CheckFitsInOnePacket marshals the result to learn
 * whether it can be sent. No state is kept between calls.
 */
#include "tools/testservers/MessageFields.hpp"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "net/proto/AllMessages.hpp"
#include "net/proto/BodyCodec.hpp"
#include "net/wire/OutputBitstream.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tests/support/TcpTestPeer.hpp"

namespace testservers
{
std::string JsonKind(const nlohmann::json& value)
{
    // Tested before is_number, which is true for decimals as well; the split lets an error say why
    // 1.5 is no integer.
    if (value.is_number_float())
    {
        return "the decimal number " + value.dump();
    }
    if (value.is_number())
    {
        return "the number " + value.dump();
    }
    return value.is_boolean()  ? "a boolean"
           : value.is_string() ? "a string"
           : value.is_object() ? "an object"
           : value.is_array()  ? "an array"
                               : "null";
}

void WrongKind(const std::string& at, std::string_view expected, const nlohmann::json& value)
{
    throw ScriptError(fmt::format("{}: expected {}, got {}", at, expected, JsonKind(value)));
}

std::string IntegerRange(std::int64_t min, std::uint64_t max)
{
    return fmt::format("an integer from {} to {}", min, max);
}

namespace
{

using kest::proto::Notation;
using nlohmann::json;

// Accepts a member name, matched exactly, or an integer. A number is held only to the 32-bit range
// and need not belong to a declared member, so a script can also send values the enumeration does
// not name.
template <class E>
E EnumValue(const json& value, const std::string& at)
{
    const std::string_view type = kest::proto::EnumTypeName(E{});
    if (value.is_string())
    {
        const std::string& name = value.get_ref<const std::string&>();
        for (const kest::proto::EnumMember& member : kest::proto::EnumMembers(E{}))
        {
            if (member.name == name)
            {
                return static_cast<E>(member.value);
            }
        }
        throw ScriptError(fmt::format("{}: {} has no member \"{}\"", at, type, name));
    }
    if (!value.is_number_integer())
    {
        WrongKind(at,
                  fmt::format("{} or a member name of {}",
                              IntegerRange(INT32_MIN, static_cast<std::uint64_t>(INT32_MAX)), type),
                  value);
    }
    return static_cast<E>(ScriptInteger<std::int32_t>(value, at));
}

float Float(const json& value, const std::string& at)
{
    if (!value.is_number())
    {
        WrongKind(at, "a number", value);
    }
    const double number = value.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    // 3.5e38 fits a double but exceeds FLT_MAX (about 3.4e38), and converting it to float would be
    // undefined.
    if (!(std::fabs(number) <= static_cast<double>(FLT_MAX)))
    {
        throw ScriptError(fmt::format("{}: {} is out of the float range", at, value.dump()));
    }
    return static_cast<float>(number);
}

// Each element is checked against the range of V and named by its index: for a byte block, 300 as
// the third element fails at "<path>[2]".
template <class V>
std::vector<V> Integers(const json& value, const std::string& at)
{
    if (!value.is_array())
    {
        WrongKind(at, "an array of integers", value);
    }
    std::vector<V> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        out.push_back(ScriptInteger<V>(value[i], fmt::format("{}[{}]", at, i)));
    }
    return out;
}

// Declared ahead because SetField and ApplyObject call each other for nested records.
template <kest::proto::HasBody C>
void ApplyObject(C& obj, const json& fields, const std::string& path);

// The branch is chosen at compile time from the field's notation F::notation, so each instance
// compiles only the conversion that suits M. A record is edited in place and keeps the fields the
// JSON leaves out; arrays and lists are replaced as a whole.
template <class F, class M>
void SetField(M& member, const json& value, const std::string& at)
{
    constexpr Notation n = F::notation;
    if constexpr (n == Notation::Bool)
    {
        if (!value.is_boolean())
        {
            WrongKind(at, "true or false", value);
        }
        member = value.get<bool>();
    }
    else if constexpr (n == Notation::U8 || n == Notation::I8 || n == Notation::U16 || n == Notation::I32 ||
                       n == Notation::U32 || n == Notation::I64 || n == Notation::U64)
        member = ScriptInteger<M>(value, at);
    else if constexpr (n == Notation::Enum)
        member = EnumValue<M>(value, at);
    else if constexpr (n == Notation::F32)
        member = Float(value, at);
    else if constexpr (n == Notation::String)
    {
        if (!value.is_string())
        {
            WrongKind(at, "a string", value);
        }
        member = value.get<std::string>();
    }
    else if constexpr (n == Notation::I32Array || n == Notation::I64Array || n == Notation::Bytes)
        member = Integers<typename M::value_type>(value, at);
    else if constexpr (n == Notation::Record)
        ApplyObject(member, value, at);
    else
    {
        // The last branch must be List, so a new notation without a branch of its own stops the
        // build here.
        static_assert(n == Notation::List);
        if (!value.is_array())
        {
            WrongKind(at, "an array of objects", value);
        }
        // Built aside and moved in at the end: if an element throws, the member keeps its old
        // list. An empty array empties the list.
        M list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            ApplyObject(list.emplace_back(), value[i], fmt::format("{}[{}]", at, i));
        }
        member = std::move(list);
    }
}

// Walks the JSON keys rather than the fields, which is how a misspelt key is noticed and an
// omitted field left alone. Keys are applied one by one, so those before a failing key are already
// set.
template <kest::proto::HasBody C>
void ApplyObject(C& obj, const json& fields, const std::string& path)
{
    if (!fields.is_object())
    {
        WrongKind(path, fmt::format("an object of {} fields", C::kName), fields);
    }
    for (const auto& [key, value] : fields.items())
    {
        const std::string at = path + "." + key;
        // The callback returns true to go on to the next field and false once it has set the
        // matching one. A walk that reaches the end therefore means that no field has this name.
        const bool unknown =
            kest::proto::ForEachFieldWhile<C>(obj,
                                              [&](const auto& f, auto& member)
                                              {
                                                  if (f.name != key)
                                                  {
                                                      return true;
                                                  }
                                                  SetField<std::decay_t<decltype(f)>>(member, value, at);
                                                  return false;
                                              });
        if (unknown)
        {
            throw ScriptError(fmt::format("{}: {} has no field \"{}\"", at, C::kName, key));
        }
    }
}

} // namespace

// What the script refuses at start is what the loopback peer cannot frame.
static_assert(MaxBodyBytes == testing_support::TcpTestPeer::MaxBodyBytes);

void SetFields(kest::proto::IProtoMessage& message, const json& fields, const std::string& path)
{
    const bool known = testing_support::VisitCatalogue(
        [&]<class T>(std::type_identity<T>)
        {
            // typeid of a polymorphic reference gives the object's real class. It must equal T
            // exactly, which is what makes the static_cast below valid.
            if (typeid(message) != typeid(T))
            {
                return false;
            }
            ApplyObject(static_cast<T&>(message), fields, path);
            return true;
        });
    if (!known)
    {
        throw ScriptError(path + ": the message is not one the game server sends");
    }
}

void CheckFitsInOnePacket(const kest::proto::IProtoMessage& message, std::string_view name, const std::string& path)
{
    // A scratch buffer of exactly the allowed size: the body is written only to see whether it
    // fits, then thrown away. A false result from Marshal is reported as a body that is too large.
    std::vector<std::uint8_t> body(MaxBodyBytes);
    kest::OutputBitstream out;
    out.Init(std::span<std::uint8_t>(body));
    if (!message.Marshal(out))
    {
        throw ScriptError(
            fmt::format("{}: {} does not fit in one packet (at most {} body bytes)", path, name, MaxBodyBytes));
    }
}

std::unique_ptr<kest::proto::IProtoMessage> MakeMessage(std::string_view name, const json& fields,
                                                        const std::string& path)
{
    std::unique_ptr<kest::proto::IProtoMessage> made = testing_support::MakeMessageByName(name);
    // Returns before the fields are looked at, so an unknown name is reported by the caller as
    // such, even when its fields are wrong too.
    if (made == nullptr)
    {
        return nullptr;
    }
    SetFields(*made, fields, path);
    // The size depends on the strings and lists just set, so it can only be checked after
    // SetFields.
    CheckFitsInOnePacket(*made, name, path);
    return made;
}

} // namespace testservers
