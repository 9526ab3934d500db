/*
 * Looks a component up by name, first match in file order, null when absent.
 */
#include "platform/uikit/PackageDesc.hpp"

namespace uikit
{

const ElementDesc* Package::Find(std::string_view component) const
{
    for (const ElementDesc& desc : components)
    {
        if (desc.name == component)
        {
            return &desc;
        }
    }
    return nullptr;
}

} // namespace uikit
