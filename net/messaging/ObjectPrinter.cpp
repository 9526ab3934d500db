/*
 * Turns a protocol message into log text by picking, at run time, a field writer for its class.
 * Render empties the shared buffer, WriteAnyMessage adds the braces, and WriteObject looks up the
 * writer under the type that SafeObjectType returns. That writer casts the message and hands it to
 * the WriteFields template of the header, which may come back to WriteAnyMessage for nested
 * messages.
 */
#include "net/messaging/ObjectPrinter.hpp"

#include <unordered_map>

#include "net/messaging/MessageMeta.hpp"
#include "net/proto/AllMessages.hpp"

namespace kest
{

namespace
{

using FieldWriter = void (*)(ObjectPrinter&, const proto::IProtoMessage&);

// Writes the fields of T when the message is a T (or derives from it); a message of another class gives none.
template <class T>
void WriteFieldsOf(ObjectPrinter& printer, const proto::IProtoMessage& message)
{
    // The writer is chosen by the registered id, which may name another class than the object's
    // own, so the cast can fail; the message then prints as empty braces.
    if (const T* typed = dynamic_cast<const T*>(&message))
    {
        printer.WriteFields(*typed);
    }
}

// The TypeList argument only carries the types. emplace keeps the first entry, so a class found in
// two lists is harmless.
template <class... T>
void AddWriters(std::unordered_map<std::type_index, FieldWriter>& writers, proto::TypeList<T...>)
{
    (writers.emplace(std::type_index(typeid(T)), &WriteFieldsOf<T>), ...);
}

// The field writers of every message and record class of the catalogue.
const std::unordered_map<std::type_index, FieldWriter>& Writers()
{
    static const std::unordered_map<std::type_index, FieldWriter> writers = []
    {
        std::unordered_map<std::type_index, FieldWriter> all;
        AddWriters(all, proto::ConnectionMessagesTypes{});
        AddWriters(all, proto::LobbyMessagesTypes{});
        AddWriters(all, proto::EconomyMessagesTypes{});
        AddWriters(all, proto::MatchMessagesTypes{});
        AddWriters(all, proto::ProtoRecordTypes{});
        return all;
    }();
    return writers;
}

} // namespace

std::string_view ObjectPrinter::Render(const proto::IProtoMessage* message)
{
    m_builder.clear();
    if (message != nullptr)
    {
        WriteAnyMessage(message);
    }
    return m_builder;
}

void ObjectPrinter::WriteAnyMessage(const proto::IProtoMessage* message)
{
    if (message == nullptr)
    {
        // Reached for nested null messages only, since Render tests for null first and returns an
        // empty text.
        m_builder += ' ';
        return;
    }
    m_builder += "{ ";
    WriteObject(*message);
    m_builder += " } ";
}

void ObjectPrinter::WriteObject(const proto::IProtoMessage& message)
{
    const auto& writers = Writers();
    const auto found = writers.find(SafeObjectType(message));
    if (found != writers.end())
    {
        found->second(*this, message);
    }
}

std::type_index ObjectPrinter::SafeObjectType(const proto::IProtoMessage& message)
{
    if (const proto::TypeKey* registered = proto::MessageMeta::MsgToSelfType(&message))
    {
        return registered->Index;
    }
    return std::type_index(typeid(message));
}

std::string ObjectPrinter::EscapeString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void ObjectPrinter::AppendEscaped(std::string& out, std::string_view text)
{
    // Only these three characters change; all others, the backslash included, are copied as they
    // are. The three characters a"b become the four characters a\"b.
    for (const char c : text)
    {
        switch (c)
        {
            case '"':
                out += "\\\"";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
                break;
        }
    }
}

} // namespace kest
