#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

// The body rules shared by every message and record. A class declares its fields once, in wire order:
//
//     static constexpr auto Fields()
//     {
//         using namespace kest::proto::field;
//         return std::tuple{I32("Code", &TeamStatusACK::Code), Record("Squad", &TeamStatusACK::Squad)};
//     }
//
// and MarshalBody, UnmarshalBody, ResetBody, BodyEquals and ForEachField walk that list. A record field is a
// value member of a class with Fields(); a list is a std::vector of such a class.
namespace kest::proto
{

// How a field travels (see net/WIRE.md).
enum class Notation : std::uint8_t
{
    U8,
    I8,
    Bool,
    U16,
    I32,
    U32,
    Enum, // an enumeration, as its i32 value
    I64,
    U64,
    F32,
    String,
    I32Array,
    I64Array,
    Bytes,
    Record,
    List,
};

// One field: its name, where it lives, how it travels, and whether it carries a secret (a token, signature or
// key) that a printer must show as "[redacted]".
template <Notation N, class C, class M, bool IsSecret = false>
struct Field
{
    static constexpr Notation notation = N;
    static constexpr bool secret = IsSecret;
    using Member = M;
    std::string_view name;
    M C::*member;
};

template <class T>
concept HasBody = requires
{
    T::Fields();
};

// What a printer or catalogue sees of a field.
struct FieldInfo
{
    std::string_view name;
    Notation notation;
    bool secret;
};

namespace field
{
template <class C>
constexpr Field<Notation::U8, C, std::uint8_t> U8(std::string_view name, std::uint8_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::I8, C, std::int8_t> I8(std::string_view name, std::int8_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::Bool, C, bool> Bool(std::string_view name, bool C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::U16, C, std::uint16_t> U16(std::string_view name, std::uint16_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::I32, C, std::int32_t> I32(std::string_view name, std::int32_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::U32, C, std::uint32_t> U32(std::string_view name, std::uint32_t C::*member)
{
    return {name, member};
}
template <class C, class E>
requires std::is_enum_v<E> &&
    (sizeof(E) == 4) constexpr Field<Notation::Enum, C, E> Enum(std::string_view name, E C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::I64, C, std::int64_t> I64(std::string_view name, std::int64_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::U64, C, std::uint64_t> U64(std::string_view name, std::uint64_t C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::F32, C, float> F32(std::string_view name, float C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::String, C, std::string> String(std::string_view name, std::string C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::I32Array, C, std::vector<std::int32_t>> I32Array(std::string_view name,
                                                                           std::vector<std::int32_t> C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::I64Array, C, std::vector<std::int64_t>> I64Array(std::string_view name,
                                                                           std::vector<std::int64_t> C::*member)
{
    return {name, member};
}
template <class C>
constexpr Field<Notation::Bytes, C, std::vector<std::uint8_t>> Bytes(std::string_view name,
                                                                     std::vector<std::uint8_t> C::*member)
{
    return {name, member};
}
template <class C, HasBody R>
constexpr Field<Notation::Record, C, R> Record(std::string_view name, R C::*member)
{
    return {name, member};
}
template <class C, HasBody R>
constexpr Field<Notation::List, C, std::vector<R>> List(std::string_view name, std::vector<R> C::*member)
{
    return {name, member};
}
// Marks a field as secret: Secret(String("Token", &LoginREQ::Token)). It travels as before.
template <Notation N, class C, class M>
constexpr Field<N, C, M, true> Secret(Field<N, C, M> plain)
{
    return {plain.name, plain.member};
}
} // namespace field

// Applies fn(field, member) to every field of obj, in wire order, until fn returns false; true when none did.
template <class C, class Obj, class Fn>
constexpr bool ForEachFieldWhile(Obj& obj, Fn&& fn)
{
    constexpr auto fields = C::Fields();
    return std::apply([&](const auto&... f) { return (fn(f, obj.*(f.member)) && ...); }, fields);
}

// Calls fn(name, notation, member) for every field of obj in wire order (log printers, catalogues).
template <HasBody C, class Fn>
void ForEachField(const C& obj, Fn&& fn)
{
    ForEachFieldWhile<C>(obj,
                         [&](const auto& f, const auto& member)
                         {
                             fn(f.name, f.notation, member);
                             return true;
                         });
}

// Calls fn(info, member) for every field of obj in wire order, with its secret mark (log printers).
template <HasBody C, class Fn>
void ForEachFieldInfo(const C& obj, Fn&& fn)
{
    ForEachFieldWhile<C>(obj,
                         [&](const auto& f, const auto& member)
                         {
                             using F = std::decay_t<decltype(f)>;
                             fn(FieldInfo{f.name, F::notation, F::secret}, member);
                             return true;
                         });
}

template <HasBody C>
bool MarshalBody(const C& obj, OutputBitstream& oss);
template <HasBody C>
bool UnmarshalBody(C& obj, InputBitstream& iss);
template <HasBody C>
void ResetBody(C& obj);
template <HasBody C>
bool BodyEquals(const C& a, const C& b);

namespace detail
{
template <class F, class M>
bool MarshalField(const M& member, OutputBitstream& oss)
{
    constexpr Notation n = F::notation;
    if constexpr (n == Notation::U8)
        return oss.WriteUInt8(member);
    else if constexpr (n == Notation::I8)
        return oss.WriteInt8(member);
    else if constexpr (n == Notation::Bool)
        return oss.WriteBool(member);
    else if constexpr (n == Notation::U16)
        return oss.WriteUInt16(member);
    else if constexpr (n == Notation::I32)
        return oss.WriteInt32(member);
    else if constexpr (n == Notation::U32)
        return oss.WriteUInt32(member);
    else if constexpr (n == Notation::Enum)
        return oss.WriteInt32(static_cast<std::int32_t>(member));
    else if constexpr (n == Notation::I64)
        return oss.WriteInt64(member);
    else if constexpr (n == Notation::U64)
        return oss.WriteUInt64(member);
    else if constexpr (n == Notation::F32)
        return oss.WriteFloat(member);
    else if constexpr (n == Notation::String)
        return oss.WriteString(std::string_view(member));
    else if constexpr (n == Notation::I32Array)
        return oss.WriteInt32(std::span<const std::int32_t>(member));
    else if constexpr (n == Notation::I64Array)
        return oss.WriteInt64(std::span<const std::int64_t>(member));
    else if constexpr (n == Notation::Bytes)
        return oss.WriteBytes(std::span<const std::uint8_t>(member));
    else if constexpr (n == Notation::Record)
        return MarshalBody(member, oss);
    else
    {
        // A list longer than its 16-bit count fails before the count is written.
        if (static_cast<std::int64_t>(member.size()) > OutputBitstream::MaxCount ||
            !oss.WriteUInt16(static_cast<std::uint16_t>(member.size())))
        {
            return false;
        }
        for (const auto& element : member)
        {
            if (!MarshalBody(element, oss))
            {
                return false;
            }
        }
        return true;
    }
}

template <class F, class M>
bool UnmarshalField(M& member, InputBitstream& iss)
{
    constexpr Notation n = F::notation;
    if constexpr (n == Notation::U8)
        return iss.ReadUInt8(member);
    else if constexpr (n == Notation::I8)
        return iss.ReadInt8(member);
    else if constexpr (n == Notation::Bool)
        return iss.ReadBool(member);
    else if constexpr (n == Notation::U16)
        return iss.ReadUInt16(member);
    else if constexpr (n == Notation::I32)
        return iss.ReadInt32(member);
    else if constexpr (n == Notation::U32)
        return iss.ReadUInt32(member);
    else if constexpr (n == Notation::Enum)
    {
        // Stored only when the read succeeded.
        std::int32_t value = 0;
        if (!iss.ReadInt32(value))
        {
            return false;
        }
        member = static_cast<M>(value);
        return true;
    }
    else if constexpr (n == Notation::I64)
        return iss.ReadInt64(member);
    else if constexpr (n == Notation::U64)
        return iss.ReadUInt64(member);
    else if constexpr (n == Notation::F32)
        return iss.ReadFloat(member);
    else if constexpr (n == Notation::String)
        return iss.ReadString(member);
    else if constexpr (n == Notation::I32Array)
        return iss.ReadInt32(member);
    else if constexpr (n == Notation::I64Array)
        return iss.ReadInt64(member);
    else if constexpr (n == Notation::Bytes)
    {
        // The stream leaves the array untouched for a count of 0; a body field must still read as empty, or a
        // pooled message without a reset step would keep the block of its last use.
        member.clear();
        return iss.ReadBytes(member);
    }
    else if constexpr (n == Notation::Record)
    {
        // A fresh record, as its plain constructor makes it, then its body.
        ResetBody(member);
        return UnmarshalBody(member, iss);
    }
    else
    {
        // A missing count reads as 0. Elements are appended as they are read, so a large count over few bytes
        // makes at most one element; the list keeps the elements read in full.
        const std::uint16_t count = iss.ReadUInt16();
        member.clear();
        for (std::uint32_t i = 0; i < count; ++i)
        {
            auto& element = member.emplace_back();
            if (!UnmarshalBody(element, iss))
            {
                member.pop_back();
                return false;
            }
        }
        return true;
    }
}

template <class F, class M>
void ResetField(M& member)
{
    constexpr Notation n = F::notation;
    if constexpr (n == Notation::String || n == Notation::I32Array || n == Notation::I64Array || n == Notation::Bytes ||
                  n == Notation::List)
        member.clear();
    else if constexpr (n == Notation::Record)
        ResetBody(member);
    else
        member = M{};
}

template <class F, class M>
bool FieldEquals(const M& a, const M& b)
{
    constexpr Notation n = F::notation;
    if constexpr (n == Notation::F32)
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    else if constexpr (n == Notation::Record)
        return BodyEquals(a, b);
    else if constexpr (n == Notation::List)
    {
        if (a.size() != b.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            if (!BodyEquals(a[i], b[i]))
            {
                return false;
            }
        }
        return true;
    }
    else
        return a == b;
}
} // namespace detail

// Writes the fields in order; false at the first write that fails. Allocates nothing.
template <HasBody C>
bool MarshalBody(const C& obj, OutputBitstream& oss)
{
    return ForEachFieldWhile<C>(obj, [&](const auto& f, const auto& member)
                                { return detail::MarshalField<std::decay_t<decltype(f)>>(member, oss); });
}

// Reads the fields in order; false at the first read that fails (the fields read so far keep their new values,
// the rest their old ones).
template <HasBody C>
bool UnmarshalBody(C& obj, InputBitstream& iss)
{
    return ForEachFieldWhile<C>(obj, [&](const auto& f, auto& member)
                                { return detail::UnmarshalField<std::decay_t<decltype(f)>>(member, iss); });
}

// The reset step: numbers 0, bools false, strings, arrays and lists empty, records reset.
template <HasBody C>
void ResetBody(C& obj)
{
    ForEachFieldWhile<C>(obj,
                         [](const auto& f, auto& member)
                         {
                             detail::ResetField<std::decay_t<decltype(f)>>(member);
                             return true;
                         });
}

// Field-wise equality; floats compare by their bits.
template <HasBody C>
bool BodyEquals(const C& a, const C& b)
{
    constexpr auto fields = C::Fields();
    return std::apply([&](const auto&... f)
                      { return (detail::FieldEquals<std::decay_t<decltype(f)>>(a.*(f.member), b.*(f.member)) && ...); },
                      fields);
}

// Whether the class runs the reset step when a pool hands it out (nine frame-sync types do not).
template <class C>
constexpr bool RunsResetStep()
{
    if constexpr (requires { C::HasResetStep; })
        return C::HasResetStep;
    else
        return true;
}

// The generic Marshal, Unmarshal and reset step of a message or record Self with Fields(), over its family
// base (StableProto or ProtocolObject).
template <class Self, class Base>
class BodyMessage : public Base
{
public:
    bool Marshal(OutputBitstream& oss) const override { return MarshalBody(static_cast<const Self&>(*this), oss); }
    bool Unmarshal(InputBitstream& iss) override { return UnmarshalBody(static_cast<Self&>(*this), iss); }
    void OnCreate() override
    {
        if constexpr (RunsResetStep<Self>())
        {
            ResetBody(static_cast<Self&>(*this));
        }
    }
};

} // namespace kest::proto
