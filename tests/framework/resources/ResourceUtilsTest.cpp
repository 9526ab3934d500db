/*
 * Checks the path set-up, build-target lookup, pack prefixing and file access of ResourceUtils and
 * BaseResourceLoader against literal expected values. ResourceUtils keeps its state in static
 * members, so the tests share it: a PlatformDescriptor goes in through SetPlatform, InitPath
 * derives the paths and the platform name from it, and the later calls read those results. The
 * fixture resets that state after each test and captures the log, which several tests treat as
 * part of the result. Tests that touch the disk work inside a temporary folder.
 */
#include <gtest/gtest.h>

#include "framework/core/Errors.hpp"
#include "framework/resources/BaseResourceLoader.hpp"
#include "framework/resources/ResourceUtils.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using client::PlatformDescriptor;
using client::ResourceUtils;
using Kind = PlatformDescriptor::Kind;

// The reset sits in the destructor, so it also runs when an ASSERT or FAIL leaves a test body
// early. Without it a platform or priority set by one test would still hold in the next.
class ResourceUtilsTest : public ::testing::Test
{
protected:
    ~ResourceUtilsTest() override { ResourceUtils::ResetForTests(); }
    testing_support::LogCapture log;
};

// Gives every platform the same inputs, so differences between the expected rows come from the
// kind alone. Some paths hold backslashes and a space on purpose: they show where separators are
// turned into slashes and where characters are percent-encoded.
PlatformDescriptor Row(Kind kind)
{
    PlatformDescriptor platform;
    platform.platform = kind;
    platform.dataPath = "/app/Game_Data";
    platform.streamingAssetsPath = "C:\\app\\Game Data\\StreamingAssets";
    platform.persistentDataPath = "/home/p\\docs";
    platform.workingDirectory = "/proj";
    platform.packagePath = "/data/app/base.apk";
    // Set for players too, which lets the tests show that the setting is ignored outside the
    // editors.
    platform.editorBuildSettings = {{"activeBuildTarget", "Android"}};
    return platform;
}

// One platform with the values InitPath should produce for it. The three product and application
// paths are compared only through the log lines, not through static members.
struct PlatformRow
{
    Kind kind;
    const char* protocol;
    const char* platformName;
    const char* applicationPath;
    const char* productPathWithProtocol;
    const char* productPath;
    const char* resourceFrom;
};

TEST_F(ResourceUtilsTest, InitPathFillsAndLogsEachPlatformRow)
{
    const PlatformRow rows[] = {
        {Kind::WindowsEditor, "file:///", "Android", "file:////proj/Product", "file:////proj/Product/",
         "/proj/Product/", "Local"},
        {Kind::OSXEditor, "file://", "Android", "file:///proj/Product", "file:///proj/Product/", "/proj/Product/",
         "Local"},
        {Kind::WindowsPlayer, "file:///", "Windows", "file:////app/Game_Data",
         "file:///C:/app/Game Data/StreamingAssets/", "C:/app/Game Data/StreamingAssets/", "FromAB"},
        {Kind::OSXPlayer, "file://", "MacOS", "file:///app/Game_Data", "file://C:/app/Game Data/StreamingAssets/",
         "C:/app/Game Data/StreamingAssets/", "FromAB"},
        {Kind::LinuxPlayer, "file://", "Windows", "file:///app/Game_Data", "file://C:/app/Game Data/StreamingAssets/",
         "C:/app/Game Data/StreamingAssets/", "FromAB"},
        {Kind::IPhonePlayer, "file://", "iOS", "file://C:%5Capp%5CGame%20Data%5CStreamingAssets",
         "file://C:%5Capp%5CGame%20Data%5CStreamingAssets/", "C:\\app\\Game Data\\StreamingAssets/", "FromAB"},
        {Kind::Android, "file://", "Android", "jar:file:///data/app/base.apk!/assets",
         "jar:file:///data/app/base.apk!/assets/", "/data/app/base.apk!/assets/", "FromAB"},
        {Kind::Other, "file://", "Windows", "", "", "", "Local"},
    };
    for (const PlatformRow& row : rows)
    {
        // Starts each row from the reset state, so a value that InitPath fails to set can't be
        // hidden by the row before.
        ResourceUtils::ResetForTests();
        ResourceUtils::SetPlatform(Row(row.kind));
        // Must come after SetPlatform and before InitPath: the list below is compared whole, so
        // any earlier line would break the match.
        log.Clear();
        ResourceUtils::InitPath();
        // The log shows this folder with the protocol, while the PersistentDataPath member holds
        // it without. Both have the backslash turned and a closing slash added: "/home/p\docs"
        // becomes "/home/p/docs/".
        const std::string persistent = std::string(row.protocol) + "/home/p/docs/";
        EXPECT_EQ(ResourceUtils::FileProtocol, row.protocol);
        EXPECT_EQ(ResourceUtils::EditorProductFullPath, "/proj/Product");
        EXPECT_EQ(ResourceUtils::PersistentDataPath, "/home/p/docs/");
        EXPECT_EQ(ResourceUtils::PlatformName, row.platformName);
        EXPECT_EQ(ResourceUtils::BundlesPathRelative, std::string("Bundles/") + row.platformName + "/");
        // Every row supplies a build target, yet only the two editor kinds may take it over.
        EXPECT_EQ(ResourceUtils::EditorActiveBuildTarget.has_value(),
                  row.kind == Kind::WindowsEditor || row.kind == Kind::OSXEditor);
        const std::vector<std::string> expected = {
            "======================== ResourceModule ========================",
            std::string("ResourceModule >> InitPath : ApplicationPath=         ") + row.applicationPath,
            std::string("ResourceModule >> InitPath : ProductPathWithProtocol= ") + row.productPathWithProtocol,
            std::string("ResourceModule >> InitPath : ProductPath=             ") + row.productPath,
            "ResourceModule >> InitPath : PersistentDataPath=      " + persistent,
            std::string("ResourceModule >> InitPath : BundlesPathRelative=     Bundles/") + row.platformName + "/",
            std::string("ResourceModule >> InitPath : ResourceFrom=            ") + row.resourceFrom,
            "=================================================================",
        };
        // Compares text, order and count together, so an extra or reworded Info line fails. The
        // streamed number is the platform kind, which tells the rows apart.
        EXPECT_EQ(log.Texts(engine::LogLevel::Info), expected) << static_cast<int>(row.kind);
    }
}

TEST_F(ResourceUtilsTest, EditorPlatformNameFollowsTheBuildTarget)
{
    // Both OSX targets give MacOS, and a target with no name of its own, such as WebGL, falls back
    // to Windows.
    const std::pair<const char*, const char*> targets[] = {{"iOS", "iOS"},
                                                           {"Android", "Android"},
                                                           {"StandaloneOSX", "MacOS"},
                                                           {"StandaloneOSXIntel64", "MacOS"},
                                                           {"StandaloneWindows64", "Windows"},
                                                           {"WebGL", "Windows"}};
    for (const auto& [target, name] : targets)
    {
        PlatformDescriptor platform = Row(Kind::OSXEditor);
        platform.editorBuildSettings = {{"activeBuildTarget", target}};
        // There is no reset between rounds, so InitPath has to replace the name left by the
        // previous target.
        ResourceUtils::SetPlatform(platform);
        ResourceUtils::InitPath();
        EXPECT_EQ(ResourceUtils::PlatformName, name) << target;
    }
    // The editor platform from the last round is still set here, so this covers an unknown key
    // rather than a wrong platform.
    EXPECT_EQ(ResourceUtils::GetEditorUserBuildSetting("missing"), std::nullopt);
    ResourceUtils::SetPlatform(Row(Kind::LinuxPlayer));
    // The key is present in this descriptor, but a player kind still gets nothing.
    EXPECT_EQ(ResourceUtils::GetEditorUserBuildSetting("activeBuildTarget"), std::nullopt);
}

TEST_F(ResourceUtilsTest, CheckPackPutsPathsWithoutAPackFolderIntoPackOne)
{
    using Loader = client::BaseResourceLoader<std::string>;
    // A path gets "pack1/" in front unless it already names a pack folder. Another first folder
    // such as "ui" does not count as one, while a name ending in "|local" is passed through
    // unchanged.
    EXPECT_EQ(Loader::CheckPack("a"), "pack1/a");
    EXPECT_EQ(Loader::CheckPack("ui/main.ab"), "pack1/ui/main.ab");
    EXPECT_EQ(Loader::CheckPack("pack2/a"), "pack2/a");
    EXPECT_EQ(Loader::CheckPack("x|local"), "x|local");
    EXPECT_EQ(Loader::CheckPack(""), "pack1/");
}

TEST_F(ResourceUtilsTest, FileRoutines)
{
    const testing_support::TempFolder folder;
    // The test never creates "deep/er", so the write has to make the parent folders itself.
    const std::string file = (folder / "deep/er/f.bin").string();
    const std::vector<std::uint8_t> first{1, 2, 3};
    ASSERT_TRUE(ResourceUtils::WriteAllBytes(file, first));
    EXPECT_EQ(ResourceUtils::ReadAllBytes(file), first);
    // Shorter than the first content, so bytes left over from the old file would show up in the
    // next read.
    const std::vector<std::uint8_t> second{9};
    ASSERT_TRUE(ResourceUtils::WriteAllBytes(file, second));
    EXPECT_EQ(ResourceUtils::ReadAllBytes(file), second);
    // No file with the added ".tmp" ending may remain beside the target after a successful write.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    EXPECT_EQ(ResourceUtils::ReadAllBytes((folder / "missing").string()), std::nullopt);
    // The capture covers the whole test so far, so this also proves that the writes and reads
    // above logged no error.
    EXPECT_EQ(log.Errors().size(), 1u);
    // A folder where the file should go: the write fails and says so.
    std::filesystem::create_directories(folder / "taken");
    EXPECT_FALSE(ResourceUtils::WriteAllBytes((folder / "taken").string(), first));
    // The failed write must leave the folder in place rather than replace it with a file.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
}

TEST_F(ResourceUtilsTest, StreamingAssetsAndDocumentPaths)
{
    const testing_support::TempFolder folder;
    PlatformDescriptor platform = Row(Kind::LinuxPlayer);
    platform.streamingAssetsPath = (folder / "sa").string();
    platform.persistentDataPath = (folder / "docs").string();
    ResourceUtils::SetPlatform(platform);
    // Runs before the two folders exist, so working out the paths must not depend on them being
    // there.
    ResourceUtils::InitPath();
    std::filesystem::create_directories(folder / "sa");
    std::filesystem::create_directories(folder / "docs/Bundles");
    folder.WriteFile("sa/x.txt", "in app");
    folder.WriteFile("docs/Bundles/d.ab", "doc");

    EXPECT_TRUE(ResourceUtils::IsStreamingAssetsExists("x.txt"));
    EXPECT_EQ(ResourceUtils::LoadSyncFromStreamingAssets("x.txt"),
              (std::vector<std::uint8_t>{'i', 'n', ' ', 'a', 'p', 'p'}));
    try
    {
        (void)ResourceUtils::LoadSyncFromStreamingAssets("y.txt");
        // Reached only if nothing was thrown. The message checked below holds the relative name
        // the caller passed, not the full path.
        FAIL();
    }
    catch (const mox::Error& error)
    {
        EXPECT_STREQ(error.what(), "Not exist StreamingAssets path: y.txt");
    }

    std::string full;
    // The return value tells where the resource was found and the path goes into the last
    // argument. The flag only decides whether a document path gets the protocol in front.
    EXPECT_EQ(ResourceUtils::GetResourceFullPath("Bundles/d.ab", false, full),
              ResourceUtils::ResourceLocation::InDocument);
    EXPECT_EQ(full, ResourceUtils::PersistentDataPath + "Bundles/d.ab");
    EXPECT_EQ(ResourceUtils::GetResourceFullPath("Bundles/d.ab", true, full),
              ResourceUtils::ResourceLocation::InDocument);
    EXPECT_EQ(full, "file://" + ResourceUtils::PersistentDataPath + "Bundles/d.ab");
    // This file is not in the document folder, so the answer falls back to the app and the path
    // comes back exactly as given, without a protocol although one was asked for.
    EXPECT_EQ(ResourceUtils::GetResourceFullPath("Bundles/e.ab", true, full), ResourceUtils::ResourceLocation::InApp);
    EXPECT_EQ(full, "Bundles/e.ab");

    // The same document file that was found above is now passed over, because the app location
    // takes priority.
    ResourceUtils::ResourcePathPriorityType = client::ResourcePathPriorityType::InAppPathPriority;
    EXPECT_EQ(ResourceUtils::GetResourceFullPath("Bundles/d.ab", false, full), ResourceUtils::ResourceLocation::InApp);

    PlatformDescriptor editor = Row(Kind::WindowsEditor);
    editor.dataPath = "C:/proj/Assets";
    ResourceUtils::SetPlatform(editor);
    // Set after SetPlatform and without another InitPath. The product folder is then taken from
    // dataPath, with "Assets" replaced by "Product", and not from the working directory "/proj".
    // No b.ab was created, so InDocument here does not mean that the file was found.
    ResourceUtils::ResourceFrom = client::ResourceFrom::FromAB_EditorProduct;
    EXPECT_EQ(ResourceUtils::GetResourceFullPath("b.ab", false, full), ResourceUtils::ResourceLocation::InDocument);
    EXPECT_EQ(full, "C:/proj/Product/b.ab");
}

} // namespace
