#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "net/proto/BodyCodec.hpp"
#include "net/proto/IProtoMessage.hpp"
#include "net/proto/ProtoEnums.hpp"

namespace kest
{

// Marks a field of a Fields() list that the printer leaves out; it travels as before:
//     NotPrintFieldAttribute{I32("Cache", &M::Cache)}
template <class F>
struct NotPrintFieldAttribute : F
{
    static constexpr bool notPrint = true;
};
template <class F>
NotPrintFieldAttribute(F) -> NotPrintFieldAttribute<F>;

// Renders a message, or any value, as one line of text for the log. Each rendered value is followed by one
// blank: a message with one field count = 3 prints as "{ count:3  } ". Secret fields print as "[redacted]".
// One instance serves one caller at a time (it reuses its buffer).
class ObjectPrinter
{
public:
    // The message through the registry: the fields of the class registered for its id (its own class when the
    // id is not registered); "" for none.
    std::string Print(const proto::IProtoMessage* message) { return std::string(Render(message)); }
    // The same text in the printer's own buffer, valid until its next use (nothing allocated once the buffer has
    // grown to the longest text).
    std::string_view Render(const proto::IProtoMessage* message);
    // A value whose class is known here.
    template <class T>
    std::string Print(const T& value)
    {
        m_builder.clear();
        WriteAny(value);
        return m_builder;
    }

    // Appends the value's text and its blank.
    template <class T>
    void WriteAny(const T& value);
    // Appends the message's own fields (name, ":", value) as its registered class declares them.
    void WriteObject(const proto::IProtoMessage& message);
    // Appends the text form of each value, in order, without blanks.
    template <class... T>
    void WriteValues(const T&... values)
    {
        (WriteText(values), ...);
    }

    static std::string EscapeString(std::string_view text);
    // Appends text with '"', CR and LF escaped.
    static void AppendEscaped(std::string& out, std::string_view text);
    // The class registered for the message's id, else its own class.
    static std::type_index SafeObjectType(const proto::IProtoMessage& message);

    const std::string& Text() const { return m_builder; }

    // The fields of a class with Fields(), in declaration order.
    template <proto::HasBody T>
    void WriteFields(const T& obj);

private:
    template <class T>
    void WriteText(const T& value);
    template <class F, class T>
    void WriteField(const F& field, const T& obj);
    void WriteAnyMessage(const proto::IProtoMessage* message);

    std::string m_builder;
};

namespace printer_detail
{
template <class T>
struct IsVector : std::false_type
{
};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};
template <class T, std::size_t N>
struct IsVector<std::array<T, N>> : std::true_type
{
};
template <class T>
struct IsPointer : std::is_pointer<T>
{
};
template <class T, class D>
struct IsPointer<std::unique_ptr<T, D>> : std::true_type
{
};
template <class T>
struct IsPointer<std::shared_ptr<T>> : std::true_type
{
};

template <class F>
constexpr bool NotPrinted()
{
    if constexpr (requires { F::notPrint; })
        return F::notPrint;
    else
        return false;
}
} // namespace printer_detail

template <class T>
void ObjectPrinter::WriteText(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        m_builder += value ? "True" : "False";
    else if constexpr (std::is_enum_v<V>)
    {
        if constexpr (requires { proto::EnumMembers(value); })
        {
            const std::string_view name = proto::EnumName(value);
            if (!name.empty())
            {
                m_builder += name;
                return;
            }
        }
        fmt::format_to(std::back_inserter(m_builder), "{}", static_cast<std::underlying_type_t<V>>(value));
    }
    else if constexpr (std::is_arithmetic_v<V> || std::is_convertible_v<const V&, std::string_view>)
        fmt::format_to(std::back_inserter(m_builder), "{}", value);
    else if constexpr (fmt::is_formattable<V>::value)
        fmt::format_to(std::back_inserter(m_builder), "{}", value);
}

template <class T>
void ObjectPrinter::WriteAny(const T& value)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_convertible_v<const V&, std::string_view>)
    {
        m_builder += '"';
        AppendEscaped(m_builder, std::string_view(value));
        m_builder += '"';
    }
    else if constexpr (printer_detail::IsVector<V>::value)
    {
        m_builder += '[';
        bool first = true;
        for (const auto& element : value)
        {
            if (!first)
            {
                m_builder += ", ";
            }
            first = false;
            WriteAny(element);
        }
        m_builder += ']';
    }
    else if constexpr (printer_detail::IsPointer<V>::value || requires { value.get(); })
    {
        if (value == nullptr)
        {
            m_builder += ' ';
            return;
        }
        if constexpr (std::is_convertible_v<decltype(&*value), const proto::IProtoMessage*>)
        {
            WriteAnyMessage(&*value);
            return;
        }
        else
        {
            WriteAny(*value);
            return;
        }
    }
    else if constexpr (proto::HasBody<V>)
    {
        m_builder += "{ ";
        WriteFields(value);
        m_builder += " }";
    }
    else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>)
        WriteText(value);
    else if constexpr (std::is_class_v<V>)
        m_builder += "{  }";
    else
        WriteText(value);
    m_builder += ' ';
}

template <class F, class T>
void ObjectPrinter::WriteField(const F& field, const T& obj)
{
    if constexpr (!printer_detail::NotPrinted<F>())
    {
        if (field.name == "objectPool")
        {
            return;
        }
        m_builder += field.name;
        m_builder += ':';
        if constexpr (F::secret)
            m_builder += "[redacted] ";
        else
            WriteAny(obj.*(field.member));
    }
}

template <proto::HasBody T>
void ObjectPrinter::WriteFields(const T& obj)
{
    constexpr auto fields = T::Fields();
    std::apply([&](const auto&... f) { (WriteField(f, obj), ...); }, fields);
}

} // namespace kest
