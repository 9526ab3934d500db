#include "framework/ui/FGUIHelper.hpp"

#include "platform/uikit/PackageRegistry.hpp"

namespace mox::ui
{

// The package is added before the object is requested from it. The caller owns the returned
// element.
std::unique_ptr<uikit::Element> FGUIHelper::CreateObject(std::string_view resPath, std::string_view package,
                                                         std::string_view com)
{
    uikit::PackageRegistry& registry = uikit::PackageRegistry::Instance();
    registry.AddPackage(resPath);
    return registry.CreateObject(package, com);
}

} // namespace mox::ui
