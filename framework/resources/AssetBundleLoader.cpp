/*
 * Maps a loader path to the place its bundle is read from, or to none when the path is refused.
 */
#include "framework/resources/AssetBundleLoader.hpp"

namespace client
{

std::optional<std::string> BundleLocation(std::string_view loaderPath)
{
    const std::string packed = BaseResourceLoader<std::string>::CheckPack(loaderPath);
    // The packed form is what reaches the lookup, so it has to pass as well.
    if (!engine::Resources::IsSafePath(loaderPath) || !engine::Resources::IsSafePath(packed))
    {
        return std::nullopt;
    }
    std::string fullPath;
    const ResourceUtils::ResourceLocation location =
        ResourceUtils::GetResourceFullPath(ResourceUtils::BundlesPathRelative + packed, false, fullPath);
    if (location == ResourceUtils::ResourceLocation::InApp)
    {
        return ResourceUtils::ProductPath + fullPath;
    }
    return fullPath;
}

} // namespace client
