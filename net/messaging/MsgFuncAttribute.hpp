#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/core/Errors.hpp"
#include "net/messaging/MessageHandler.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/proto/IProtoMessage.hpp"

namespace kest::network
{

// A required argument was missing.
class ArgumentNull : public mox::Error
{
public:
    explicit ArgumentNull(std::string_view parameter)
        : mox::Error("Value cannot be null. (Parameter '" + std::string(parameter) + "')")
    {
    }
    std::string_view TypeName() const override { return "System.ArgumentNullException"; }
};

// Marks a handler: the id of the message it handles and whether the message is released after it returns.
class MsgFuncAttribute
{
public:
    MsgFuncAttribute(std::uint16_t id, bool autoFree) : messageId(id), autoRelease(autoFree) {}
    // The id of a registered class (0 for one that is not registered): read it after the registry is built.
    template <class T>
    static MsgFuncAttribute Of(bool autoFree = true)
    {
        return MsgFuncAttribute(proto::MessageMeta::GetMsgIDByType<T>(), autoFree);
    }

    // The registered class name of messageId; "" when it is not registered.
    std::string GetTypeName() const;

    std::uint16_t messageId;
    bool autoRelease;
};

// What registration needs to know of a handler method, taken from its function or member pointer by Of<Fn>():
// the declaring class's full name, the method name, and its shape. A function pointer always names one
// instantiated function, so a handler here is never generic.
struct MsgFuncMethod
{
    std::string DeclaringType;
    std::string Name;
    bool IsStatic = true;
    bool ReturnsVoid = true;
    std::size_t ParameterCount = 1;
    // The one parameter is (a pointer to) IProtoMessage or a class derived from it.
    bool ParameterIsMessage = true;
    std::type_index ParameterType = typeid(proto::IProtoMessage);
    // Binds the method as a typed handler; set only for a well-formed handler.
    MessageHandler (*Bind)() = nullptr;

    std::string FullName() const { return DeclaringType + "." + Name; }

    template <auto Fn>
    static MsgFuncMethod Of(std::string_view declaringType, std::string_view name);
};

// One marked method with its attribute. The attribute is made when the table is read (the class form needs the
// registry), so an entry keeps the way to make it.
struct MsgFuncEntry
{
    MsgFuncMethod Method;
    std::function<MsgFuncAttribute()> Attribute;
};

// The marked methods of one module, in declaration order.
using MsgFuncTable = std::vector<MsgFuncEntry>;

// The handler tables of the loaded modules, and the walk over them.
class MsgFuncClassAttribute
{
public:
    using Callback = std::function<void(const MsgFuncMethod&, const MsgFuncAttribute&)>;

    // The modules' tables in the order they are walked; the application sets them before the messenger manager
    // wakes. The tables must outlive their use.
    static void SetModules(std::vector<const MsgFuncTable*> modules);
    static const std::vector<const MsgFuncTable*>& Modules();

    // Every (method, attribute) of every module, in order. A null callback raises ArgumentNull("action").
    static void EnumerateMethods(const Callback& callback);
    // The same over one module. A null table or callback raises ArgumentNull("action").
    static void EnumerateMethods(const MsgFuncTable* module, const Callback& callback);
};

// A handler that passes its message on as a T; a message of another class raises InvalidCast.
template <class T>
MessageHandler CreateTypedHandler(void (*method)(T*))
{
    return [method](proto::IProtoMessage* msg)
    {
        if constexpr (std::is_same_v<T, proto::IProtoMessage>)
        {
            method(msg);
        }
        else
        {
            T* typed = msg == nullptr ? nullptr : dynamic_cast<T*>(msg);
            if (msg != nullptr && typed == nullptr)
            {
                throw mox::InvalidCast();
            }
            method(typed);
        }
    };
}

// The typed handler of a well-formed method (null for one that is not).
inline MessageHandler CreateHandler(const MsgFuncMethod& method)
{
    return method.Bind != nullptr ? method.Bind() : MessageHandler{};
}

namespace msgfunc_detail
{
template <class P>
constexpr bool IsMessageParameter()
{
    using Bare = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    return std::is_pointer_v<std::remove_cvref_t<P>> && std::derived_from<Bare, proto::IProtoMessage>;
}

template <class F>
struct Shape;

template <class R, class... A>
struct Shape<R (*)(A...)>
{
    static constexpr bool IsStatic = true;
    using Return = R;
    using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Shape<R (C::*)(A...)>
{
    static constexpr bool IsStatic = false;
    using Return = R;
    using Params = std::tuple<A...>;
};
template <class R, class C, class... A>
struct Shape<R (C::*)(A...) const>
{
    static constexpr bool IsStatic = false;
    using Return = R;
    using Params = std::tuple<A...>;
};
} // namespace msgfunc_detail

template <auto Fn>
MsgFuncMethod MsgFuncMethod::Of(std::string_view declaringType, std::string_view name)
{
    using S = msgfunc_detail::Shape<decltype(Fn)>;
    using Params = typename S::Params;
    MsgFuncMethod method;
    method.DeclaringType = std::string(declaringType);
    method.Name = std::string(name);
    method.IsStatic = S::IsStatic;
    method.ReturnsVoid = std::is_void_v<typename S::Return>;
    method.ParameterCount = std::tuple_size_v<Params>;
    if constexpr (std::tuple_size_v<Params> == 1)
    {
        using P = std::tuple_element_t<0, Params>;
        method.ParameterIsMessage = msgfunc_detail::IsMessageParameter<P>();
        if constexpr (msgfunc_detail::IsMessageParameter<P>())
        {
            using T = std::remove_cv_t<std::remove_pointer_t<P>>;
            method.ParameterType = typeid(T);
            if constexpr (S::IsStatic && std::is_void_v<typename S::Return>)
            {
                method.Bind = []() -> MessageHandler { return CreateTypedHandler<T>(Fn); };
            }
        }
    }
    else
    {
        method.ParameterIsMessage = false;
    }
    return method;
}

// An entry of the class form: the id of T from the registry when the table is read.
template <auto Fn, class T>
MsgFuncEntry MsgFunc(std::string_view declaringType, std::string_view name, bool autoFree = true)
{
    return MsgFuncEntry{MsgFuncMethod::Of<Fn>(declaringType, name),
                        [autoFree] { return MsgFuncAttribute::Of<T>(autoFree); }};
}

// An entry of the id form.
template <auto Fn>
MsgFuncEntry MsgFunc(std::string_view declaringType, std::string_view name, std::uint16_t id, bool autoFree)
{
    return MsgFuncEntry{MsgFuncMethod::Of<Fn>(declaringType, name),
                        [id, autoFree] { return MsgFuncAttribute(id, autoFree); }};
}

} // namespace kest::network
