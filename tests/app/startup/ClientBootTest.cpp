/*
 * Runs the client's start-up from options to exit code, with its files in a temporary folder, and
 * judges it by that code, the captured log, the dumped UI tree and the process-wide state left
 * behind. A run gives 0 when the start-up succeeds, 1 when it fails on the way and 2 when a UI
 * script line is refused. Several tests run the client more than once in one process; before a run
 * that must start afresh they call ResetProcessState and, where creation should succeed, set the
 * config loader again.
 */
#include <filesystem>
#include <string>

#include "framework/core/ISystem.hpp"
#include "framework/resources/BundleSchemeSettings.hpp"
#include "framework/resources/ResourceSystem.hpp"
#include "framework/ui/IView.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/messaging/MsgFuncAttribute.hpp"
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
    // Read from the bundle on disk, so that the expected log line follows the file's real size and
    // needs no fixed number.
    const auto size = std::filesystem::file_size(folder / "data/common");
    EXPECT_TRUE(log.Contains("start download ab:common"));
    EXPECT_TRUE(log.Contains("dll:common  size:" + std::to_string(size)));
    EXPECT_TRUE(log.Contains("client: ran 120 frames, top view LoginView"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << "the built-in digest list is in force";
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
    // Pairs of settings file content and the login button's title. The name is matched without
    // regard to case or outer blanks; an unknown name or a value that is no text falls back to
    // English and does not fail the start-up.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"Language":"korean"})", "로그인"}, {R"({"Language":" KoReAn "})", "로그인"},
        {R"({"Language":"max"})", "LOG IN"},    {R"({"Language":""})", "LOG IN"},
        {R"({"Language":7})", "LOG IN"},        {"", "LOG IN"},
    };
    for (const auto& [settings, title] : cases)
    {
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        // Removed in each round, so that a case that writes no file does not pick up the language
        // of the case before it.
        std::filesystem::remove(folder / "persistent/settings.json");
        if (!settings.empty())
        {
            std::filesystem::create_directories(folder / "persistent");
            folder.WriteFile("persistent/settings.json", settings);
        }
        ASSERT_EQ(Run(Options(5)), 0) << settings;
        EXPECT_EQ(FindElement(Dump(), "BtnLogin")->value("title", ""), title) << settings;
    }
    // Comes from the case with the number 7. The log is not cleared between rounds, so it can be
    // checked after the loop.
    EXPECT_TRUE(log.Contains("App--the stored setting Language is not a text; using ENGLISH"));
}

TEST_F(ClientBootTest, AModuleWithOneFlippedByteIsNotLoaded)
{
    // Each of the two modules is damaged in turn, to show that both are checked and that one bad
    // module is enough to stop the start-up.
    for (const std::size_t flipped : {0u, 1u})
    {
        SCOPED_TRACE(flipped);
        startup_tests::ResetProcessState();
        log.Clear();
        // Flips the lowest bit of the first byte, as from 'H' (0x48) to 'I' (0x49). The length
        // stays the same, so the digest is what gives the change away.
        modules[flipped].second[0] = static_cast<char>(modules[flipped].second[0] ^ 0x01);
        WriteBundle();
        EXPECT_EQ(Run(Options(30)), 1);
        const std::string asset = modules[flipped].first;
        // The expected digest is taken from the unchanged content and the actual one from the
        // changed content, so the log line must name both in the right order.
        const std::string expected =
            hotload::DigestList::Sha256Hex(startup_tests::Bytes(flipped == 0 ? "HotFix" : "HotFix2"));
        const std::string actual = hotload::DigestList::Sha256Hex(startup_tests::Bytes(modules[flipped].second));
        EXPECT_TRUE(
            log.Contains("hotload--module " + asset + " digest mismatch: expected " + expected + ", got " + actual));
        EXPECT_TRUE(log.Contains("dll未加载"));
        EXPECT_EQ(FindElement(Dump(), "LoginView"), nullptr);
        EXPECT_FALSE(hotload::Host::Started()) << "no App was made";
        // The same flip again restores the byte. Without it the second round would have two
        // damaged modules and would not show that the second is checked by itself.
        modules[flipped].second[0] = static_cast<char>(modules[flipped].second[0] ^ 0x01);
    }
}

TEST_F(ClientBootTest, AMissingBundleEndsTheStartUp)
{
    std::filesystem::remove(folder / "data/common");
    EXPECT_EQ(Run(Options(30)), 1);
    // One failure is reported at two stages: first the download, then the use of the bundle that
    // did not arrive. The closing report is still written, with no top view.
    ASSERT_GE(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("download of common failed"));
    EXPECT_TRUE(log.Contains("bundle not downloaded: common"));
    EXPECT_TRUE(log.Contains("top view none"));
}

TEST_F(ClientBootTest, AFailingDesignDataLoadStopsTheCreation)
{
    // Replaces the loader with one that throws. The error must reach the exit code as well as the
    // log, and the login view must not be opened.
    mox::core::App::SetConfigLoader([] { throw std::runtime_error("Config header invalid: MD5_ERROR"); });
    EXPECT_EQ(Run(Options(30)), 1);
    EXPECT_TRUE(log.Contains("Config header invalid: MD5_ERROR"));
    EXPECT_EQ(FindElement(Dump(), "LoginView"), nullptr);
}

TEST_F(ClientBootTest, ABundleOverTheLimitFailsItsDownload)
{
    auto transport = std::make_shared<engine::ScriptedTransport>();
    // The script is keyed by address, so this must be the same address that the start-up asks for.
    const std::string url = "file://" + (folder / "data").string() + "/common";
    // Announces 268435457 bytes, one over the limit, but sends a single byte. The refusal
    // therefore rests on the announced length and does not wait for the data to arrive.
    transport->Script(url, {engine::ScriptedTransport::Length(client::LoadDll::MaxBundleBytes + 1u),
                            engine::ScriptedTransport::Chunk("x"), engine::ScriptedTransport::End()});
    engine::WebRequest::SetTransport(transport);
    EXPECT_EQ(Run(Options(30)), 1);
    EXPECT_TRUE(log.Contains("download of common failed: the bundle is over the limit of 268435456 bytes"));
    // Nothing of the refused bundle is kept.
    EXPECT_TRUE(client::LoadDll::s_abBytes.empty());
}

TEST_F(ClientBootTest, ReplacedDigestListsDecideWhatLoads)
{
    client::ClientOptions options = Options(10);
    options.moduleDigests = folder / "digests.txt";
    // The first list covers both modules and the client starts. The next names HotFix alone, and a
    // module without an entry is refused just as one with a wrong digest is. The last path names
    // no file, which fails the start-up too and does not bring back the built-in list.
    folder.WriteFile("digests.txt", Digests());
    EXPECT_EQ(Run(options), 0);

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    // A list line is the digest in hex, two spaces and the asset's name.
    folder.WriteFile("digests.txt",
                     hotload::DigestList::Sha256Hex(startup_tests::Bytes("HotFix")) + "  HotFix.dll.bytes\n");
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("hotload--module HotFix2.dll.bytes is not in the digest list; not loaded"));

    options.moduleDigests = folder / "missing.txt";
    EXPECT_EQ(Run(options), 1);
}

TEST_F(ClientBootTest, TheStoredDigestSettingReplacesTheBuiltInListAndTheFlagReplacesBoth)
{
    // A list that lacks HotFix2 shows which list is in force: the start-up fails under this one
    // and succeeds under the built-in or the full one.
    const std::string onlyFirst =
        hotload::DigestList::Sha256Hex(startup_tests::Bytes("HotFix")) + "  HotFix.dll.bytes\n";
    std::filesystem::create_directories(folder / "persistent");
    folder.WriteFile("persistent/settings.json", nlohmann::json{{"ModuleDigests", onlyFirst}}.dump());
    EXPECT_EQ(Run(Options(5)), 1);
    EXPECT_TRUE(log.Contains("hotload--module HotFix2.dll.bytes is not in the digest list; not loaded"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"client: the built-in module digest list is replaced by the stored setting "
                                       "ModuleDigests of " +
                                       (folder / "persistent/settings.json").string()});

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    // The warnings are compared as a whole list below, so the first run's warning must be gone.
    log.Clear();
    client::ClientOptions options = Options(5);
    // The short list is still in the settings file. The run succeeds because the option wins over
    // it, and the single warning names the file alone.
    options.moduleDigests = folder / "digests.txt";
    folder.WriteFile("digests.txt", Digests());
    EXPECT_EQ(Run(options), 0);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"client: the built-in module digest list is replaced by the file " +
                                       (folder / "digests.txt").string() + " (--module-digests)"});

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    // A setting of the wrong kind ends the start-up; it is not passed over in favour of the
    // built-in list.
    folder.WriteFile("persistent/settings.json", R"({"ModuleDigests": 7})");
    EXPECT_EQ(Run(Options(5)), 1);
    EXPECT_TRUE(log.Contains("client: the stored setting ModuleDigests is not a text"));
}

TEST_F(ClientBootTest, TheSettingsFileMayHaveAnyNameButIsNoFolder)
{
    client::ClientOptions options = Options(5);
    // A path given in the options takes the place of persistent/settings.json: the language comes
    // from it, and no file appears at the usual place.
    options.settings = folder / "elsewhere/player.json";
    std::filesystem::create_directories(folder / "elsewhere");
    folder.WriteFile("elsewhere/player.json", R"({"Language": "korean"})");
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(client::LanguageHelper::LANGUAGE_TYPE, kest::table::LanguageType::KOREAN);
    EXPECT_FALSE(std::filesystem::exists(folder / "persistent/settings.json"));
    EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere/player.json"));

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    // Now the path names an existing folder. The start-up must refuse it and leave the folder as
    // it is.
    options.settings = folder / "elsewhere";
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("client: the settings file is a folder"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "elsewhere"));
}

// Loads the text asset of a bundle file through the resource system, with the bundle scheme in force; none when
// the load fails.
std::optional<std::string> LoadTextBundle(const testing_support::TempFolder& folder,
                                          const std::vector<std::uint8_t>& stored)
{
    // Keeps the bundle's paths inside the test's temporary folder.
    client::PlatformDescriptor platform;
    platform.platform = client::PlatformDescriptor::Kind::LinuxPlayer;
    platform.dataPath = folder.Path().string();
    platform.streamingAssetsPath = (folder / "sa").string();
    platform.persistentDataPath = (folder / "docs").string();
    client::ResourceUtils::SetPlatform(platform);
    std::optional<std::string> text;
    {
        // The inner scope ends the resource system before ResetForTests clears the platform
        // settings it was set up with.
        client::ResourceSystem system;
        system.OnInitialize();
        // The bundle must be in place before LoadResource asks for it. The location depends on the
        // platform set above, and its folder may not exist yet.
        const std::filesystem::path file = *client::BundleLocation("sample.ab");
        std::filesystem::create_directories(file.parent_path());
        client::ResourceUtils::WriteAllBytes(file.string(), stored);
        const auto loader = system.LoadResource<std::shared_ptr<engine::TextAsset>>(
            "sample", client::ResourceSystem::ResRawType::AssetBundle);
        if (!loader->Failed())
        {
            // Copied out while the system is still up, because the result is returned after both
            // the loader and the system are gone.
            text = loader->Data->text();
        }
        system.OnDeInitialize();
    }
    client::ResourceUtils::ResetForTests();
    return text;
}

TEST_F(ClientBootTest, TheStartUpTakesTheBundleSchemeAndTheDebugTagFromTheSettings)
{
    // Values for a scheme that the default one can not read. The settings text below gives the
    // first five in this order, and the key goes in a setting of its own.
    client::BundleScheme other;
    other.blockLength = 512;
    other.multiplier = 48271;
    other.addend = 11;
    other.modulus = 2147483629;
    other.offset = 7;
    other.key = 123456789;
    // The scheme is process-wide. It is switched for writing the bundle and then put back to the
    // default, so that the load below can succeed only if the start-up took the scheme from the
    // settings.
    ASSERT_TRUE(client::ResourceManifest::SetScheme(other));
    const std::vector<std::uint8_t> stored =
        bundle_writer::WriteBundle({{"sample", engine::BundleEntryKind::TextAsset, "written with another scheme"}});
    ASSERT_TRUE(client::ResourceManifest::SetScheme(client::BundleScheme{}));

    client::ClientOptions options = Options(5);
    options.settings = folder / "player.json";
    folder.WriteFile("player.json", R"({"Language": "korean", "BundleScheme": "512,48271,11,2147483629,7",
                                        "BundleKey": "123456789", "JDebugTag": "Arena"})");
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(client::JDebug::TAG(), "Arena");
    EXPECT_EQ(LoadTextBundle(folder, stored), "written with another scheme");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    startup_tests::ResetProcessState();
    mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
    log.Clear();
    // The same bundle without the scheme settings: the default is in force again, the load fails
    // its check and logs one error. The tag returns to its default in the same way.
    folder.WriteFile("player.json", R"({"Language": "korean"})");
    ASSERT_EQ(Run(options), 0);
    EXPECT_EQ(client::JDebug::TAG(), client::JDebug::DefaultTag);
    EXPECT_EQ(LoadTextBundle(folder, stored), std::nullopt) << "the default scheme refuses it";
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("failed: bundle check failed"), std::string::npos) << log.Errors().front();
}

TEST_F(ClientBootTest, AMalformedStartUpSettingEndsTheStartUpWithOneLineNamingIt)
{
    // The values are raw JSON, so the quotes belong to them. The scheme cases are four numbers in
    // place of five, a blank after a comma, a block length of 0, a multiplier one above the
    // modulus, and a bare number. The keys are a hex form and 4294967296, one more than 32 bits
    // can hold. The first tag contains a line break, which would let a setting forge a log line.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BundleScheme", R"("1024,1103515245,12345")"},
        {"BundleScheme", R"("1024, 1103515245,12345,2147483647,3")"},
        {"BundleScheme", R"("0,1103515245,12345,2147483647,3")"},
        {"BundleScheme", R"("1024,2147483648,12345,2147483647,3")"},
        {"BundleScheme", "1024"},
        {"BundleKey", R"("0x2F6B1C95")"},
        {"BundleKey", R"("4294967296")"},
        {"JDebugTag", R"("Arena\n[error] a line of its own")"},
        {"JDebugTag", "7"},
    };
    for (const auto& [key, value] : cases)
    {
        SCOPED_TRACE(key + " " + value);
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        log.Clear();
        std::filesystem::create_directories(folder / "persistent");
        folder.WriteFile("persistent/settings.json", "{\"" + key + "\": " + value + "}");
        EXPECT_EQ(Run(Options(5)), 1);
        // Exactly one error, so a refused setting does not set off further messages from later
        // steps.
        ASSERT_EQ(log.Errors().size(), 1u);
        const std::string line = log.Errors().front();
        EXPECT_NE(line.find("the stored setting \"" + key + "\" is malformed"), std::string::npos) << line;
        // The message names the setting but leaves out its value, so a bundle key does not end up
        // in the log.
        EXPECT_EQ(line.find("2F6B1C95"), std::string::npos) << "the value is not written";
        EXPECT_FALSE(hotload::Host::Started());
        EXPECT_EQ(FindElement(Dump(), "LoginView"), nullptr);
    }
}

// Keeps the order of the scan, so the comparisons below check the order of the classes as well as
// their names.
std::vector<std::string> Names(const kest::ClassEnumerator& scan)
{
    std::vector<std::string> names;
    for (const auto& info : scan.results())
    {
        names.emplace_back(info->Name);
    }
    return names;
}

TEST_F(ClientBootTest, TheClassScanFindsTheClientsOwnSystemsViewsAndHandlerHolders)
{
    using Names_ = std::vector<std::string>;
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        // Round 1 runs the client twice with no reset between, so a table that grew with each
        // start would show its names twice in the lists below.
        if (run == 1)
        {
            // The tables of a second run in the same process replace the first's.
            ASSERT_EQ(Run(Options(3)), 0);
        }
        ASSERT_EQ(Run(Options(3)), 0);
        EXPECT_EQ(kest::ClassRegistry::Modules(), (std::vector<std::string_view>{"HotFix", "HotFix2"}));
        EXPECT_EQ(
            Names(kest::ClassEnumerator(typeid(kest::TypeNameAttribute), std::type_index(typeid(mox::core::ISystem)),
                                        "HotFix", true, false, false)),
            (Names_{"InternalUpdateSystem", "InternalFixedUpdateSystem", "InternalLateUpdateSystem", "EventSystem",
                    "ControllerSystem", "UIViewSystem", "ECSSystem", "ResourceSystem", "SceneSystem",
                    "MessageSystem"}));
        EXPECT_EQ(
            Names(kest::ClassEnumerator(typeid(kest::SkinAttribute), std::type_index(typeid(mox::ui::IView)), "HotFix2",
                                        true, true, false)),
            (Names_{"LoginView", "LoadingView", "MainView", "TipsView", "WalletReconnectView", "GameView", "RoomView",
                    "SettingView", "ShopView", "HistoryView", "SquadView", "ResultView", "ReconnectWindow"}));
        // No base type is given here, so classes of different kinds can turn up together. GameView
        // and RoomView are in the view list above and also among the HotFix2 handler holders.
        EXPECT_EQ(Names(kest::ClassEnumerator(typeid(kest::network::MsgFuncClassAttribute), std::nullopt, "HotFix",
                                              false, false, false)),
                  (Names_{"MatchManager", "StandardGame"}));
        EXPECT_EQ(Names(kest::ClassEnumerator(typeid(kest::network::MsgFuncClassAttribute), std::nullopt, "HotFix2",
                                              false, false, false)),
                  (Names_{"LoginController", "MainController", "GameView", "RoomView"}));
        // Every base a table names is registered, so no scan ends early on one.
        for (const auto& info : kest::ClassRegistry::Classes())
        {
            for (const std::type_index base : info->BaseTypes)
            {
                EXPECT_NE(kest::ClassRegistry::Find(base), nullptr) << info->Name;
            }
        }
    }
}

// The testing options reach the match's module as named options: the hash log is opened (empty until a match
// runs), the script's stick and button verbs are handed to the match's controls, and each is refused clearly.
TEST_F(ClientBootTest, TheTestingOptionsReachTheMatchModule)
{
    client::ClientOptions options = Options(30);
    // Both output paths lie in a folder that exists; the next test covers paths whose folder does
    // not.
    options.hashLog = folder / "hash.jsonl";
    options.record = folder / "match.snkr";
    folder.WriteFile("input.txt", "1:stick:0.5,1\n2:button:down\n3:button:up\n");
    options.uiScript = folder / "input.txt";
    EXPECT_EQ(Run(options), 0);
    EXPECT_TRUE(log.Contains("ui-script: line 1: stick 0.5,1"));
    EXPECT_TRUE(log.Contains("ui-script: line 3: button up"));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The run ends without a match, so the files stay empty. That they exist at all shows that the
    // paths reached the code that opens them.
    ASSERT_TRUE(std::filesystem::exists(folder / "hash.jsonl"));
    EXPECT_EQ(std::filesystem::file_size(folder / "hash.jsonl"), 0u);
    ASSERT_TRUE(std::filesystem::exists(folder / "match.snkr"));
    EXPECT_EQ(std::filesystem::file_size(folder / "match.snkr"), 0u);
}

TEST_F(ClientBootTest, BadTestingOptionsAreRefused)
{
    // A stick direction given as a word, an unknown button state and a surplus field. Each is
    // refused with 2, and the message names the file and line.
    for (const std::string line : {"1:stick:east\n", "1:button:pressed\n", "1:stick:1,2:3\n"})
    {
        startup_tests::ResetProcessState();
        log.Clear();
        client::ClientOptions options = Options(5);
        folder.WriteFile("input.txt", line);
        options.uiScript = folder / "input.txt";
        EXPECT_EQ(Run(options), 2) << line;
        EXPECT_TRUE(log.Contains("input.txt: line 1: ")) << line;
    }
    startup_tests::ResetProcessState();
    log.Clear();
    client::ClientOptions options = Options(5);
    // The parent folder is missing, so the file can not be created. Other start-up failures also
    // give 1, so the log line is what ties this one to the hash log.
    options.hashLog = folder / "no-such-folder" / "hash.jsonl";
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("hash log: can not write")) << "the module is not loaded and says why";

    startup_tests::ResetProcessState();
    log.Clear();
    // Built afresh, because the bad hash log path would otherwise still be set and could fail the
    // run before the record path is tried.
    options = Options(5);
    options.record = folder / "no-such-folder" / "match.snkr";
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(log.Contains("replay: can not write"));
}

} // namespace
