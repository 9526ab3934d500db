/*
 * Works out where resources live on each platform and reads and writes the files there. InitPath
 * derives the static path strings from the current PlatformDescriptor, and the lookups combine
 * those strings with a url, preferring a file in the persistent folder over the one shipped with
 * the app. SetPlatform replaces only the descriptor, so InitPath has to run afterwards for the
 * strings to follow. The file functions report failure through the log and their return value,
 * except LoadSyncFromStreamingAssets, which throws.
 */
#include "framework/resources/ResourceUtils.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "framework/core/Errors.hpp"
#include "platform/engine/Log.hpp"

namespace client
{
namespace
{

std::string Slashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Built from the host on first use, so a descriptor exists even when SetPlatform was not called.
// Platform() hands out a reference to this same object, so a later SetPlatform changes what such a
// reference shows.
PlatformDescriptor& CurrentPlatform()
{
    static PlatformDescriptor s_platform = PlatformDescriptor::Host();
    return s_platform;
}

bool IsDesktopWindows(PlatformDescriptor::Kind kind)
{
    return kind == PlatformDescriptor::Kind::WindowsEditor || kind == PlatformDescriptor::Kind::WindowsPlayer;
}

// An empty or unlisted target falls through to "Windows"; GetBuildPlatformName relies on this when
// the editor has no build target set.
std::string NameOfTarget(std::string_view target)
{
    if (target == "iOS" || target == "iPhone")
    {
        return "iOS";
    }
    if (target == "Android")
    {
        return "Android";
    }
    if (target == "StandaloneOSX" || target == "StandaloneOSXIntel" || target == "StandaloneOSXIntel64" ||
        target == "StandaloneOSXUniversal")
    {
        return "MacOS";
    }
    return "Windows";
}

bool IsFile(const std::filesystem::path& path)
{
    // The error_code overload makes an unreadable or missing path count as "not a file" instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

const char* EnumName(ResourceFrom value)
{
    switch (value)
    {
        case ResourceFrom::Local:
            return "Local";
        case ResourceFrom::FromAB_EditorProduct:
            return "FromAB_EditorProduct";
        case ResourceFrom::FromAB:
            return "FromAB";
    }
    return "Unknown";
}

PlatformDescriptor PlatformDescriptor::Host()
{
    PlatformDescriptor host;
    host.platform = Kind::LinuxPlayer;
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    // If the working directory can not be read, "." stands in, and the data and streaming paths
    // built from it become relative.
    host.workingDirectory = error ? std::string(".") : cwd.generic_string();
    host.dataPath = host.workingDirectory + "/Data";
    host.streamingAssetsPath = host.dataPath + "/StreamingAssets";
    std::string base;
    // Only an absolute value counts; an unset, empty or relative XDG_DATA_HOME falls through to
    // HOME, and a HOME like that falls through to the working directory. With HOME=/home/u and no
    // XDG_DATA_HOME the base is /home/u/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    {
        base = xdg;
    }
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    {
        base = std::string(home) + "/.local/share";
    }
    else
    {
        base = host.workingDirectory;
    }
    host.persistentDataPath = base + "/snake-client";
    host.packagePath = host.dataPath;
    return host;
}

void ResourceUtils::SetPlatform(PlatformDescriptor platform)
{
    CurrentPlatform() = std::move(platform);
}

const PlatformDescriptor& ResourceUtils::Platform()
{
    return CurrentPlatform();
}

void ResourceUtils::ResetForTests()
{
    CurrentPlatform() = PlatformDescriptor::Host();
    FileProtocol.clear();
    EditorProductFullPath.clear();
    PersistentDataPath.clear();
    PersistentDataPathWithFileProtocol.clear();
    EditorActiveBuildTarget.reset();
    PlatformName.clear();
    BundlesPathRelative.clear();
    ApplicationPath.clear();
    ProductPathWithProtocol.clear();
    ProductPath.clear();
    // The member has the same name as its enum type and hides it inside the class, hence the
    // client:: qualification here and below.
    ResourceFrom = client::ResourceFrom::Local;
    ResourcePathPriorityType = client::ResourcePathPriorityType::PersistentDataPathPriority;
    PackList = {"pack0", "pack1", "pack2"};
}

// The order matters: the build target must be read before GetBuildPlatformName, which uses it in
// the editor, and PlatformName must be set before BundlesPathRelative.
void ResourceUtils::InitPath()
{
    using Kind = PlatformDescriptor::Kind;
    const PlatformDescriptor& platform = Platform();

    FileProtocol = IsDesktopWindows(platform.platform) ? "file:///" : "file://";
    // lexically_normal folds "." and ".." in the text alone, so the folder need not exist.
    EditorProductFullPath =
        Slashes((std::filesystem::path(platform.workingDirectory) / PRODUCT_REL_PATH).lexically_normal().string());
    PersistentDataPath = Slashes(platform.persistentDataPath) + "/";
    PersistentDataPathWithFileProtocol = FileProtocol + PersistentDataPath;
    EditorActiveBuildTarget = GetEditorUserBuildSetting("activeBuildTarget");
    PlatformName = GetBuildPlatformName();
    BundlesPathRelative = std::string(BUNDLES_DIR_NAME) + "/" + PlatformName + "/";

    switch (platform.platform)
    {
        case Kind::WindowsEditor:
        case Kind::OSXEditor:
            // The editor cases leave ResourceFrom as it was, so a choice made before InitPath
            // survives; the player cases below force FromAB.
            ApplicationPath = FileProtocol + EditorProductFullPath;
            ProductPathWithProtocol = FileProtocol + EditorProductFullPath + "/";
            ProductPath = EditorProductFullPath + "/";
            break;
        case Kind::WindowsPlayer:
        case Kind::OSXPlayer:
        case Kind::LinuxPlayer:
            ApplicationPath = FileProtocol + platform.dataPath;
            ProductPathWithProtocol = FileProtocol + Slashes(platform.streamingAssetsPath) + "/";
            ProductPath = Slashes(platform.streamingAssetsPath) + "/";
            ResourceFrom = client::ResourceFrom::FromAB;
            break;
        case Kind::IPhonePlayer:
            // Only the URL forms are escaped; ProductPath stays a plain file path, since escaped
            // characters would not match the names on disk.
            ApplicationPath = FileProtocol + EscapeUriPath(platform.streamingAssetsPath);
            ProductPathWithProtocol = ApplicationPath + "/";
            ProductPath = platform.streamingAssetsPath + "/";
            ResourceFrom = client::ResourceFrom::FromAB;
            break;
        case Kind::Android:
            ApplicationPath = "jar:" + FileProtocol + platform.packagePath + "!/assets";
            ProductPathWithProtocol = ApplicationPath + "/";
            ProductPath = platform.packagePath + "!/assets/";
            ResourceFrom = client::ResourceFrom::FromAB;
            break;
        case Kind::Other:
            // The application and product paths and ResourceFrom keep their earlier values here.
            break;
    }

    engine::Log::Info("======================== ResourceModule ========================");
    engine::Log::Info("ResourceModule >> InitPath : ApplicationPath=         " + ApplicationPath);
    engine::Log::Info("ResourceModule >> InitPath : ProductPathWithProtocol= " + ProductPathWithProtocol);
    engine::Log::Info("ResourceModule >> InitPath : ProductPath=             " + ProductPath);
    engine::Log::Info("ResourceModule >> InitPath : PersistentDataPath=      " + PersistentDataPathWithFileProtocol);
    engine::Log::Info("ResourceModule >> InitPath : BundlesPathRelative=     " + BundlesPathRelative);
    engine::Log::Info(fmt::format("ResourceModule >> InitPath : ResourceFrom=            {0}", EnumName(ResourceFrom)));
    engine::Log::Info("=================================================================");
}

std::string ResourceUtils::GetBuildPlatformName()
{
    using Kind = PlatformDescriptor::Kind;
    const PlatformDescriptor& platform = Platform();
    if (platform.IsEditor())
    {
        const std::optional<std::string> target = EditorActiveBuildTarget;
        // An absent target is passed on as an empty view, which NameOfTarget maps to "Windows".
        return NameOfTarget(target ? std::string_view(*target) : std::string_view());
    }
    switch (platform.platform)
    {
        case Kind::OSXPlayer:
            return "MacOS";
        case Kind::IPhonePlayer:
            return "iOS";
        case Kind::Android:
            return "Android";
        // A Linux player also lands here, so its bundles are looked for under the "Windows" folder
        // name.
        default:
            return "Windows";
    }
}

std::optional<std::string> ResourceUtils::GetEditorUserBuildSetting(std::string_view propertyName)
{
    const PlatformDescriptor& platform = Platform();
    if (!platform.IsEditor())
    {
        return std::nullopt;
    }
    const auto found = platform.editorBuildSettings.find(propertyName);
    if (found == platform.editorBuildSettings.end())
    {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::vector<std::uint8_t>> ResourceUtils::ReadAllBytes(const std::string& resPath)
{
    const std::filesystem::path file(resPath);
    std::error_code error;
    // Also turns away directories, which a stream may open without an error on some systems.
    if (!std::filesystem::is_regular_file(file, error))
    {
        engine::Log::Error(fmt::format("ResourceUtils--no file \"{}\"", resPath));
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The limit is checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > MaxFileBytes)
    {
        engine::Log::Error(error ? fmt::format("ResourceUtils--can not read \"{}\": {}", resPath, error.message())
                                 : fmt::format("ResourceUtils--\"{}\" is {} bytes, more than the limit of {}", resPath,
                                               size, MaxFileBytes));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after it was measured gives a short read, which sets the fail state and
    // ends in nullopt. An empty file reads zero bytes and returns an empty vector, so callers must
    // tell that from nullopt.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    {
        engine::Log::Error(fmt::format("ResourceUtils--can not read \"{}\"", resPath));
        return std::nullopt;
    }
    return bytes;
}

bool ResourceUtils::WriteAllBytes(const std::string& fileName, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path file(fileName);
    std::error_code error;
    // A bare name such as "save.bin" has no parent, and create_directories would report an error
    // for an empty path. A folder that already exists is no error.
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
        {
            engine::Log::Error(
                fmt::format("ResourceUtils--can not make the folder of \"{}\": {}", fileName, error.message()));
            return false;
        }
    }
    // The bytes go to a sibling file first and replace the target by rename, so a failed write
    // leaves the old content in place. Being in the same folder keeps the rename within one file
    // system.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
        {
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // Pushes buffered bytes out now, so that a full disk shows in the stream state tested
            // below. The inner scope then closes the file before the rename.
            out.flush();
        }
        if (!out)
        {
            // Closed first because some platforms refuse to delete an open file.
            out.close();
            std::filesystem::remove(temp, error);
            engine::Log::Error(fmt::format("ResourceUtils--can not write \"{}\"", fileName));
            return false;
        }
    }
    std::filesystem::rename(temp, file, error);
    if (error)
    {
        // The text is saved before the clean-up, because remove overwrites the same error object.
        const std::string reason = error.message();
        std::filesystem::remove(temp, error);
        engine::Log::Error(fmt::format("ResourceUtils--can not replace \"{}\": {}", fileName, reason));
        return false;
    }
    return true;
}

bool ResourceUtils::IsStreamingAssetsExists(std::string_view path)
{
    return IsFile(std::filesystem::path(Platform().streamingAssetsPath) / std::filesystem::path(path));
}

std::vector<std::uint8_t> ResourceUtils::LoadSyncFromStreamingAssets(std::string_view path)
{
    // Checking first means a missing file throws without ReadAllBytes logging it as well. A file
    // that exists but can not be read or is over the size limit is logged there and then throws
    // the same message.
    if (!IsStreamingAssetsExists(path))
    {
        throw mox::Error("Not exist StreamingAssets path: " + std::string(path));
    }
    const std::filesystem::path file =
        std::filesystem::path(Platform().streamingAssetsPath) / std::filesystem::path(path);
    auto bytes = ReadAllBytes(file.string());
    if (!bytes)
    {
        throw mox::Error("Not exist StreamingAssets path: " + std::string(path));
    }
    return std::move(*bytes);
}

ResourceUtils::ResourceLocation ResourceUtils::GetResourceFullPath(std::string_view url, bool withFileProtocol,
                                                                   std::string& fullPath)
{
    const PlatformDescriptor& platform = Platform();
    if (platform.IsEditor() && ResourceFrom == client::ResourceFrom::FromAB_EditorProduct)
    {
        std::string data = Slashes(platform.dataPath);
        // The last "Assets" is the one replaced, so a project folder that has the word higher up
        // is left alone: /Assets1/proj/Assets becomes /Assets1/proj/ followed by PRODUCT_REL_PATH.
        // This branch does not test that the file exists and ignores withFileProtocol.
        const std::size_t assets = data.rfind("Assets");
        if (assets != std::string::npos)
        {
            data.replace(assets, 6, PRODUCT_REL_PATH);
        }
        fullPath = data + "/" + std::string(url);
        return ResourceLocation::InDocument;
    }
    // A local is needed because TryGetDocumentResourceUrl writes its result even when it returns
    // false.
    std::string newUrl;
    if (ResourcePathPriorityType == client::ResourcePathPriorityType::PersistentDataPathPriority &&
        TryGetDocumentResourceUrl(url, withFileProtocol, newUrl))
    {
        fullPath = std::move(newUrl);
        return ResourceLocation::InDocument;
    }
    // The url comes back unchanged, with no root or protocol added; the InApp result tells the
    // caller that it is relative to the app's own assets.
    fullPath = std::string(url);
    return ResourceLocation::InApp;
}

bool ResourceUtils::TryGetDocumentResourceUrl(std::string_view url, bool withFileProtocol, std::string& newUrl)
{
    newUrl = (withFileProtocol ? PersistentDataPathWithFileProtocol : PersistentDataPath) + std::string(url);
    return IsFile(std::filesystem::path(PersistentDataPath + std::string(url)));
}

bool ResourceUtils::TryGetInAppStreamingUrl(std::string_view url, bool withFileProtocol, std::string& newUrl)
{
    (void)withFileProtocol;
    newUrl = std::string(url);
    return true;
}

std::string ResourceUtils::EscapeUriPath(std::string_view path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path)
    {
        // Bytes from 0x80 up would be negative in a signed char and would index Hex out of range
        // after the shift.
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' ||
                          c == ':';
        if (keep)
        {
            out.push_back(c);
        }
        else
        {
            // Works byte by byte, so a space (0x20) becomes %20 and a two-byte UTF-8 character
            // becomes two groups, C3 A9 giving %C3%A9. "%" is not kept either: escaping twice
            // turns %20 into %2520, so pass only unescaped paths.
            out.push_back('%');
            out.push_back(Hex[byte >> 4]);
            out.push_back(Hex[byte & 0x0F]);
        }
    }
    return out;
}

} // namespace client
