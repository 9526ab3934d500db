/*
 * Holds the list of module handler tables and walks it, giving the callback each marked method
 * with its attribute. The list is set first and the message registry filled next, because
 * attributes are made during the walk and the class form takes its id from the registry.
 */
#include "net/messaging/MsgFuncAttribute.hpp"

#include <utility>

namespace kest::network
{
namespace
{
std::vector<const MsgFuncTable*>& ModuleList()
{
    static std::vector<const MsgFuncTable*> modules;
    return modules;
}
} // namespace

std::string MsgFuncAttribute::GetTypeName() const
{
    const proto::MetaInfo* meta = proto::MessageMeta::GetMetaByID(messageId);
    return meta == nullptr ? std::string() : std::string(meta->Type.Name);
}

void MsgFuncClassAttribute::SetModules(std::vector<const MsgFuncTable*> modules)
{
    ModuleList() = std::move(modules);
}

const std::vector<const MsgFuncTable*>& MsgFuncClassAttribute::Modules()
{
    return ModuleList();
}

void MsgFuncClassAttribute::EnumerateMethods(const Callback& callback)
{
    if (!callback)
    {
        throw ArgumentNull("action");
    }
    // A copy: a callback may not change the list under the walk.
    const std::vector<const MsgFuncTable*> modules = ModuleList();
    for (const MsgFuncTable* module : modules)
    {
        // A null table in the list is passed over, whereas handing one directly to the overload
        // below raises ArgumentNull.
        if (module != nullptr)
        {
            EnumerateMethods(module, callback);
        }
    }
}

void MsgFuncClassAttribute::EnumerateMethods(const MsgFuncTable* module, const Callback& callback)
{
    if (module == nullptr || !callback)
    {
        throw ArgumentNull("action");
    }
    for (const MsgFuncEntry& entry : *module)
    {
        // An entry with no way to make its attribute counts as unmarked; calling the empty
        // function would throw bad_function_call.
        if (!entry.Attribute)
        {
            continue;
        }
        callback(entry.Method, entry.Attribute());
    }
}

} // namespace kest::network
