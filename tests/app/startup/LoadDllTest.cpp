/*
 * Exercises the loader that downloads the module bundle and starts the game from it, at three
 * depths: the request path alone, the download coroutine stepped over scripted responses, and the
 * start from a bundle put straight into the byte store. The loader's configuration and bytes are
 * static, so every test runs between two resets of the process state.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineRuntime.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "tests/app/startup/StartupFixture.hpp"

namespace
{

using client::LoadDll;

class LoadDllTest : public ::testing::Test
{
protected:
    // The reset before keeps out what another test of the same binary left; the one after drops
    // the transport and the bytes set here.
    void SetUp() override { startup_tests::ResetProcessState(); }
    void TearDown() override { startup_tests::ResetProcessState(); }
    testing_support::LogCapture log;
};

TEST_F(LoadDllTest, RequestPathGetsTheFilePrefixOnlyWhenItIsNoUrl)
{
    LoadDll::Configure("/srv/data", nullptr);
    EXPECT_EQ(LoadDll::GetWebRequestPath("common"), "file:///srv/data/common");
    LoadDll::Configure("jar:file://x!/assets", nullptr);
    EXPECT_EQ(LoadDll::GetWebRequestPath("common"), "jar:file://x!/assets/common");
}

TEST_F(LoadDllTest, BytesAreKeptByBundleNameAndASecondDownloadReplacesTheFirst)
{
    auto transport = std::make_shared<engine::ScriptedTransport>();
    transport->Script("file:///srv/common", {engine::ScriptedTransport::Chunk("first")});
    engine::WebRequest::SetTransport(transport);
    LoadDll::Configure("/srv", nullptr);
    // Asking for a bundle that was not downloaded yet throws; it does not give an empty result.
    EXPECT_THROW(LoadDll::GetAbBytes("common"), std::runtime_error);

    engine::FakeClock clock;
    engine::FrameDriver driver(clock);
    engine::SceneManager scenes;
    engine::EngineRuntime runtime(driver, scenes);
    LoadDll& loader = *scenes.CreateGameObject("LoadDll").AddComponent<LoadDll>();
    int completed = 0;
    // Each call starts a new coroutine, and the shared counter tells the end of the first download
    // from that of the second.
    auto download = [&] { loader.StartCoroutine(loader.DownLoadDlls([&] { ++completed; })); };
    download();
    // StartCoroutine only begins the download; the driver's steps carry it on, and five are enough
    // for one scripted chunk.
    for (int i = 0; i < 5; ++i)
    {
        driver.Step(16);
    }
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(std::string(LoadDll::GetAbBytes("common").begin(), LoadDll::GetAbBytes("common").end()), "first");

    auto second = std::make_shared<engine::ScriptedTransport>();
    second->Script("file:///srv/common", {engine::ScriptedTransport::Chunk("second!")});
    // The same URL now answers with 7 bytes where it gave 5. The size thus tells replaced bytes
    // (7) from kept ones (5) or appended ones (12).
    engine::WebRequest::SetTransport(second);
    download();
    for (int i = 0; i < 5; ++i)
    {
        driver.Step(16);
    }
    ASSERT_EQ(completed, 2);
    EXPECT_EQ(LoadDll::GetAbBytes("common").size(), 7u);
    EXPECT_TRUE(log.Contains("dll:common  size:7"));
}

TEST_F(LoadDllTest, WithoutTheSecondModuleNoAppIsMadeAndMainIsNotCalled)
{
    hotload::DigestList digests;
    // The first module has its digest, registration and bundle entry, so the start gets past it
    // and fails at the second.
    digests.Set("HotFix.dll.bytes", hotload::DigestList::Sha256Hex(startup_tests::Bytes("HotFix")));
    hotload::StaticRuntime modules(digests);
    modules.Register("HotFix", &client::HotFixModule);
    const std::vector<std::uint8_t> bundle = bundle_writer::WriteContainer({
        {"HotFix.dll.bytes", engine::BundleEntryKind::TextAsset, "HotFix"},
        {"App.template", engine::BundleEntryKind::ObjectTemplate, R"({"name":"App","components":["App"]})"},
    });
    // Stored directly under the name the loader reads, so the test needs no transport and no
    // frames.
    LoadDll::s_abBytes["common"] = bundle;
    LoadDll::Configure("/srv", &modules);

    engine::SceneManager scenes;
    LoadDll& loader = *scenes.CreateGameObject("LoadDll").AddComponent<LoadDll>();
    // The failure does not leave StartGame as an exception; it shows in the phase and in the log.
    loader.StartGame();
    EXPECT_EQ(loader.phase(), LoadDll::Phase::Failed);
    EXPECT_TRUE(log.Contains("bundle common holds no text asset HotFix2.dll.bytes"));
    EXPECT_TRUE(log.Contains("dll未加载"));
    EXPECT_EQ(scenes.Find("App"), nullptr);
    EXPECT_FALSE(hotload::Host::Started()) << "the world never woke";
}

} // namespace
