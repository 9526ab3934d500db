#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client
{

enum class LoadingLogLevel : std::int32_t
{
    None = 0,
    ShowTime = 1,
    ShowDetail = 2,
};

enum class ResourceFrom : std::int32_t
{
    Local = 0,
    FromAB_EditorProduct = 1,
    FromAB = 2,
};

enum class ResourceQuality : std::int32_t
{
    HighQ = 1,
    Standard = 2,
    LowQ = 4,
};

enum class ResourcePathPriorityType : std::int32_t
{
    Invalid = 0,
    InAppPathPriority = 1,
    PersistentDataPathPriority = 2,
};

const char* EnumName(ResourceFrom value);

// What the client runs on, and where that platform keeps its folders. InitPath reads it; tests install rows.
struct PlatformDescriptor
{
    enum class Kind : std::uint8_t
    {
        WindowsEditor,
        OSXEditor,
        WindowsPlayer,
        OSXPlayer,
        LinuxPlayer, // takes the desktop player row
        IPhonePlayer,
        Android,
        Other,
    };

    Kind platform = Kind::LinuxPlayer;
    std::string dataPath;            // the application's data folder
    std::string streamingAssetsPath; // the built-in read-only data folder
    std::string persistentDataPath;  // the writable data folder
    std::string workingDirectory;    // where relative paths start (the project folder in the editor)
    std::string packagePath;         // Android: the application package's path
    // Editor only: its build settings by name ("activeBuildTarget" -> "StandaloneWindows64").
    std::map<std::string, std::string, std::less<>> editorBuildSettings;

    bool IsEditor() const { return platform == Kind::WindowsEditor || platform == Kind::OSXEditor; }
    // The process this runs in: a Linux desktop player with its folders below the working directory
    // ("Data", "Data/StreamingAssets") and the writable folder below $XDG_DATA_HOME or ~/.local/share.
    static PlatformDescriptor Host();
};

// Where the application's product files, bundles and writable documents live, worked out once per run by
// InitPath, and small file routines. Main thread (the state is plain static data).
class ResourceUtils
{
public:
    enum class ResourceLocation : std::int32_t
    {
        Invalid = 0,
        InApp = 1,
        InDocument = 2,
        InAAB = 3,
    };

    static constexpr std::string_view PRODUCT_REL_PATH = "Product";
    static constexpr std::string_view BUNDLES_DIR_NAME = "Bundles";
    static constexpr std::string_view ASSET_BUNDLE_EXT = ".ab";
    static constexpr std::string_view RESOURCES_BUILD_DIR = "Assets/BundleResources";
    static constexpr std::string_view RESOURCES_ART_BUILD_DIR = "Assets/BundleArt";
    static constexpr LoadingLogLevel LOADING_LOG_LEVEL = LoadingLogLevel::ShowDetail;
    static constexpr ResourceQuality QUALITY = ResourceQuality::Standard;
    // The largest file ReadAllBytes reads.
    static constexpr std::uint64_t MaxFileBytes = 256ull * 1024ull * 1024ull;

    static inline std::string FileProtocol;
    static inline std::string EditorProductFullPath;
    static inline std::string PersistentDataPath;
    static inline std::string PersistentDataPathWithFileProtocol;
    static inline std::optional<std::string> EditorActiveBuildTarget;
    static inline std::string PlatformName;
    static inline std::string BundlesPathRelative;
    static inline std::string ApplicationPath;
    static inline std::string ProductPathWithProtocol;
    static inline std::string ProductPath;
    static inline client::ResourceFrom ResourceFrom = client::ResourceFrom::Local;
    static inline client::ResourcePathPriorityType ResourcePathPriorityType =
        client::ResourcePathPriorityType::PersistentDataPathPriority;
    static inline std::vector<std::string> PackList{"pack0", "pack1", "pack2"};

    // The platform InitPath reads (the host unless replaced).
    static void SetPlatform(PlatformDescriptor platform);
    static const PlatformDescriptor& Platform();
    // Back to the first state: host platform, every value as before any InitPath.
    static void ResetForTests();

    // Fills the state above from the platform and writes it to the log (eight lines).
    static void InitPath();

    static std::string GetBuildPlatformName();
    // The named build setting of the editor, or none outside it.
    static std::optional<std::string> GetEditorUserBuildSetting(std::string_view propertyName);

    // The whole file (at most MaxFileBytes), or none with one error line.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& resPath);
    // Makes the file's folder, writes the bytes to a temporary file beside it and renames that over the file, so a
    // failed write leaves the old file. False with one error line on failure.
    static bool WriteAllBytes(const std::string& fileName, std::span<const std::uint8_t> bytes);

    static bool IsStreamingAssetsExists(std::string_view path);
    // The bytes of the file below the built-in read-only data folder; raises mox::Error
    // "Not exist StreamingAssets path: " + path when it is absent.
    static std::vector<std::uint8_t> LoadSyncFromStreamingAssets(std::string_view path);

    static ResourceLocation GetResourceFullPath(std::string_view url, bool withFileProtocol, std::string& fullPath);
    static bool TryGetDocumentResourceUrl(std::string_view url, bool withFileProtocol, std::string& newUrl);
    static bool TryGetInAppStreamingUrl(std::string_view url, bool withFileProtocol, std::string& newUrl);
    static bool IsEditorAssetDatabase() { return false; }

    // Percent-encodes a path for a URI: letters, digits, "-._~/:" stay, every other byte becomes %XX.
    static std::string EscapeUriPath(std::string_view path);
};

} // namespace client
