/*
 * Prepares the ground for tests that boot the client: one function puts process-wide state back,
 * and a fixture builds a data folder on disk and runs the client over it. SetUp resets, sets the
 * text loader, and writes the UI package and then the bundle made from the fixture's members. A
 * test may change those members and write the bundle again before it calls Run. Run names a file
 * for the UI tree, which Dump parses and FindElement searches.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client/App.hpp"
#include "app/client/MatchMessengerAccess.hpp"
#include "app/launcher/ClientRun.hpp"
#include "app/launcher/LoadDll.hpp"
#include "app/modules/ModuleTables.hpp"
#include "framework/core/JDebug.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/core/TimerUtil.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/resources/ResourceManifest.hpp"
#include "framework/ui/ClassEnumerator.hpp"
#include "framework/ui/TextLookup.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "net/proto/FrameMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/WebRequest.hpp"
#include "platform/hotload/Host.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Screen.hpp"
#include "tests/support/BundleWriter.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/SourceFiles.hpp"
#include "tests/support/TempFolder.hpp"

namespace startup_tests
{

// The span is a view of the text, so the text must outlive it. A temporary passed within a call
// lasts until the full expression ends, which is what the digest calls rely on.
inline std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every process-wide state the start-up touches, back to its first value.
inline void ResetProcessState()
{
    mox::core::MoxWorld::ResetForTests();
    uikit::PackageRegistry::Instance().RemoveAllPackages();
    uikit::Root::Instance().ResetForTests();
    uikit::Screen::SetSize(1920, 1080);
    engine::Resources::ClearMemoryEntries();
    engine::Resources::SetRootFolder({});
    // Puts reading from files back, in case a test installed a scripted transport.
    engine::WebRequest::SetTransport(std::make_shared<engine::FileTransport>());
    mox::ui::TextLookup::Reset();
    hotload::Host::ResetForTests();
    client::LoadDll::ResetForTests();
    client::MatchMessengerAccess::Reset();
    mox::core::App::ResetConfigLoader();
    client::LanguageHelper::LANGUAGE_TYPE = kest::table::LanguageType::ENGLISH;
    kest::table::GlobalData::Table.Clear();
    // The table was emptied just above, so an index built over its old rows must not remain.
    client::LanguageHelper::ResetIndex();
    kest::TimerUtil::ResetForTests();
    client::ResourceManifest::SetScheme(client::BundleScheme{});
    client::JDebug::LoadTag(engine::StoredSettings{});
    kest::ClassRegistry::RegisterAll({});
    kest::network::CipherConstants::Install(
        *kest::network::CipherConstants::Parse(kest::network::CipherConstants::DefaultSettingText));
    // With no source after a reset, a test that finds one knows that the start-up installed it.
    kest::proto::FrameDataACK::SetFrameSource(nullptr);
}

// The Language rows of the login design in English and Korean.
inline void LoadSampleTexts()
{
    kest::table::LanguageDefine row;
    row.ID = "LOGIN";
    row.ENGLISH = "LOG IN";
    row.KOREAN = "로그인";
    // Assigned and not appended, so loading twice still leaves a single row.
    kest::table::GlobalData::Table.Language = {row};
}

// A data folder with the real UI package and a "common" bundle of the statically linked modules, and a run of
// the client over it.
class StartupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset removes any config loader, so it has to run before the next line sets one.
        ResetProcessState();
        mox::core::App::SetConfigLoader(&LoadSampleTexts);
        std::filesystem::create_directories(folder / "data/Resources/UI/Atlas");
        folder.WriteFile("data/Resources/UI/Atlas/Main.json", testing_support::ReadSourceFile("data/ui/Main.json"));
        // Each asset holds only a short text. The code is linked into the test and registered by
        // name in Run, and the digests are taken over these texts.
        modules = {{"HotFix.dll.bytes", "HotFix"}, {"HotFix2.dll.bytes", "HotFix2"}};
        WriteBundle();
    }
    void TearDown() override { ResetProcessState(); }

    // Builds the bundle from modules and appTemplate as they are now and writes it to data/common.
    // After changing either member a test has to call this again, or the client reads the earlier
    // content.
    void WriteBundle()
    {
        std::vector<bundle_writer::BundleEntry> entries;
        for (const auto& [asset, bytes] : modules)
        {
            entries.push_back({asset, engine::BundleEntryKind::TextAsset, bytes});
        }
        entries.push_back({"App.template", engine::BundleEntryKind::ObjectTemplate, appTemplate});
        const std::vector<std::uint8_t> bundle = bundle_writer::WriteContainer(entries);
        // The string is built from iterators, so zero bytes in the container are kept; a C string
        // would end at the first one.
        folder.WriteFile("data/common", std::string(bundle.begin(), bundle.end()));
    }

    // The digests of the modules as first written.
    std::string Digests() const
    {
        std::string list;
        // Each line is the digest, two spaces, the asset name and a newline. The digests come from
        // literals and not from modules, so bytes a test has altered no longer match the list.
        list += hotload::DigestList::Sha256Hex(Bytes("HotFix")) + "  HotFix.dll.bytes\n";
        list += hotload::DigestList::Sha256Hex(Bytes("HotFix2")) + "  HotFix2.dll.bytes\n";
        return list;
    }

    // The paths lie in the test's own temporary folder. Fields not set here keep their defaults,
    // so a test that needs realtime turns it on itself.
    client::ClientOptions Options(std::uint64_t frames) const
    {
        client::ClientOptions options;
        options.data = folder / "data";
        options.frames = frames;
        options.dumpUi = folder / "ui.json";
        return options;
    }

    // Returns the client's exit code once the run is over: 0 when it went through, 1 for a refused
    // start such as a malformed setting.
    int Run(const client::ClientOptions& options)
    {
        client::ClientSetup setup;
        setup.defaultData = folder / "data";
        setup.builtinDigests = Digests();
        // The client calls this during the run with the digest list and owns the result. Both
        // modules are registered before the runtime is handed over.
        setup.makeRuntime = [](hotload::DigestList digests) -> std::unique_ptr<hotload::Runtime>
        {
            auto runtime = std::make_unique<hotload::StaticRuntime>(std::move(digests));
            runtime->Register("HotFix", &client::HotFixModule);
            runtime->Register("HotFix2", &client::HotFix2Module);
            return runtime;
        };
        return client::RunClient(options, setup);
    }

    // The dumped UI tree.
    nlohmann::json Dump() const { return nlohmann::json::parse(folder.ReadFile("ui.json")); }

    // Searches depth first, an element before its children, so the first match in document order
    // wins; null means there is none. The pointer leads into the tree passed in, so keep the
    // result of Dump in a variable for as long as the pointer is used.
    static const nlohmann::json* FindElement(const nlohmann::json& element, std::string_view name)
    {
        if (element.value("name", "") == name)
        {
            return &element;
        }
        if (element.contains("children"))
        {
            for (const nlohmann::json& child : element["children"])
            {
                if (const nlohmann::json* found = FindElement(child, name))
                {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // gtest makes a new fixture object for each test, so folder, log and modules are not shared
    // between tests.
    testing_support::TempFolder folder{"client-startup"};
    testing_support::LogCapture log;
    std::vector<std::pair<std::string, std::string>> modules;
    // The shipped template.
    std::string appTemplate = testing_support::ReadSourceFile("data/templates/App.template");
};

} // namespace startup_tests
