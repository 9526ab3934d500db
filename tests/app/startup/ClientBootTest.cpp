#include <filesystem>
#include <string>

#include "net/messaging/MessengerManager.hpp"
#include "tests/app/startup/StartupFixture.hpp"

namespace
{

using startup_tests::StartupFixture;

class ClientBootTest : public StartupFixture
{
};

TEST_F(ClientBootTest, BootsToTheLoginViewAndRunsTheFrames)
{
    EXPECT_EQ(Run(Options(120)), 0);
    const auto size = std::filesystem::file_size(folder / "data/common");
    EXPECT_TRUE(log.Contains("start download ab:common"));
    EXPECT_TRUE(log.Contains("dll:common  size:" + std::to_string(size)));
    EXPECT_TRUE(log.Contains("client: ran 120 frames, top view LoginView"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The template's messenger manager woke after the application joined the lobby's handlers, and went with
    // the scene.
    EXPECT_TRUE(log.Contains("[ACK Registry] Registered CoinNotifyACK -> LoginController.CoinNotify"));
    EXPECT_EQ(kest::messenger::MessengerManager::Instance(), nullptr);

    const nlohmann::json dump = Dump();
    ASSERT_EQ(dump["children"].size(), 1u);
    EXPECT_EQ(dump["children"][0]["name"], "LoginView");
    EXPECT_EQ(dump["children"][0]["visible"], true);
    EXPECT_EQ(FindElement(dump, "BtnLogin")->value("title", ""), "LOG IN");
    EXPECT_TRUE(std::filesystem::exists(folder / "persistent"));
}

TEST_F(ClientBootTest, StoredLanguageChoosesTheLoginTexts)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"Language":"korean"})", "로그인"}, {R"({"Language":" KoReAn "})", "로그인"},
        {R"({"Language":"max"})", "LOG IN"},    {R"({"Language":""})", "LOG IN"},
        {R"({"Language":7})", "LOG IN"},        {"", "LOG IN"},
    };
    for (const auto& [settings, title] : cases)
    {
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        std::filesystem::remove(folder / "persistent/settings.json");
        if (!settings.empty())
        {
            std::filesystem::create_directories(folder / "persistent");
            folder.WriteFile("persistent/settings.json", settings);
        }
        ASSERT_EQ(Run(Options(5)), 0) << settings;
        EXPECT_EQ(FindElement(Dump(), "BtnLogin")->value("title", ""), title) << settings;
    }
    EXPECT_TRUE(log.Contains("App--the stored setting Language is not a text; using ENGLISH"));
}

TEST_F(ClientBootTest, AModuleWithOneFlippedByteIsNotLoaded)
{
    for (const std::size_t flipped : {0u, 1u})
    {
        SCOPED_TRACE(flipped);
        startup_tests::ResetProcessState();
        log.Clear();
        modules[flipped].second[0] = static_cast<char>(modules[flipped].second[0] ^ 0x01);
        WriteBundle();
        EXPECT_EQ(Run(Options(30)), 1);
        const std::string asset = modules[flipped].first;
        const std::string expected =
            hotload::DigestList::Sha256Hex(startup_tests::Bytes(flipped == 0 ? "HotFix" : "HotFix2"));
        const std::string actual = hotload::DigestList::Sha256Hex(startup_tests::Bytes(modules[flipped].second));
        EXPECT_TRUE(
            log.Contains("hotload--module " + asset + " digest mismatch: expected " + expected + ", got " + actual));
        EXPECT_TRUE(log.Contains("dll未加载"));
        EXPECT_EQ(FindElement(Dump(), "LoginView"), nullptr);
        EXPECT_FALSE(hotload::Host::Started()) << "no App was made";
        modules[flipped].second[0] = static_cast<char>(modules[flipped].second[0] ^ 0x01);
    }
}

TEST_F(ClientBootTest, AMissingBundleEndsTheStartUp)
{
    std::filesystem::remove(folder / "data/common");
    EXPECT_EQ(Run(Options(30)), 1);
    ASSERT_GE(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("download of common failed"));
    EXPECT_TRUE(log.Contains("bundle not downloaded: common"));
    EXPECT_TRUE(log.Contains("top view none"));
}

TEST_F(ClientBootTest, AFailingDesignDataLoadStopsTheCreation)
{
    mox::core::App::SetConfigLoader([] { throw std::runtime_error("Config header invalid: MD5_ERROR"); });
    EXPECT_EQ(Run(Options(30)), 1);
    EXPECT_TRUE(log.Contains("Config header invalid: MD5_ERROR"));
    EXPECT_EQ(FindElement(Dump(), "LoginView"), nullptr);
}

TEST_F(ClientBootTest, ABundleOverTheLimitFailsItsDownload)
{
    auto transport = std::make_shared<engine::ScriptedTransport>();
    const std::string url = "file://" + (folder / "data").string() + "/common";
    transport->Script(url, {engine::ScriptedTransport::Length(client::LoadDll::MaxBundleBytes + 1u),
                            engine::ScriptedTransport::Chunk("x"), engine::ScriptedTransport::End()});
    engine::WebRequest::SetTransport(transport);
    EXPECT_EQ(Run(Options(30)), 1);
    EXPECT_TRUE(log.Contains("download of common failed: the bundle is over the limit of 268435456 bytes"));
    EXPECT_TRUE(client::LoadDll::s_abBytes.empty());
}

TEST_F(ClientBootTest, ReplacedDigestListsDecideWhatLoads)
{
    client::ClientOptions options = Options(10);
    options.moduleDigests = folder / "digests.txt";
    folder.WriteFile("digests.txt", Digests());
    EXPECT_EQ(Run(options), 0);

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    folder.WriteFile("digests.txt",
                     hotload::DigestList::Sha256Hex(startup_tests::Bytes("HotFix")) + "  HotFix.dll.bytes\n");
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("hotload--module HotFix2.dll.bytes is not in the digest list; not loaded"));

    options.moduleDigests = folder / "missing.txt";
    EXPECT_EQ(Run(options), 1);
}

TEST_F(ClientBootTest, TheStoredDigestSettingReplacesTheBuiltInListAndTheFlagReplacesBoth)
{
    const std::string onlyFirst =
        hotload::DigestList::Sha256Hex(startup_tests::Bytes("HotFix")) + "  HotFix.dll.bytes\n";
    std::filesystem::create_directories(folder / "persistent");
    folder.WriteFile("persistent/settings.json", nlohmann::json{{"ModuleDigests", onlyFirst}}.dump());
    EXPECT_EQ(Run(Options(5)), 1);
    EXPECT_TRUE(log.Contains("hotload--module HotFix2.dll.bytes is not in the digest list; not loaded"));

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    client::ClientOptions options = Options(5);
    options.moduleDigests = folder / "digests.txt";
    folder.WriteFile("digests.txt", Digests());
    EXPECT_EQ(Run(options), 0);

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    folder.WriteFile("persistent/settings.json", R"({"ModuleDigests": 7})");
    EXPECT_EQ(Run(Options(5)), 1);
    EXPECT_TRUE(log.Contains("client: the stored setting ModuleDigests is not a text"));
}

TEST_F(ClientBootTest, TheSettingsFileMayHaveAnyNameButIsNoFolder)
{
    client::ClientOptions options = Options(5);
    options.settings = folder / "elsewhere/player.json";
    std::filesystem::create_directories(folder / "elsewhere");
    folder.WriteFile("elsewhere/player.json", R"({"Language": "korean"})");
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, kest::table::LanguageType::KOREAN);
    EXPECT_FALSE(std::filesystem::exists(folder / "persistent/settings.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere/player.json"));

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    options.settings = folder / "elsewhere";
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("client: the settings file is a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "elsewhere"));
}

} // namespace
