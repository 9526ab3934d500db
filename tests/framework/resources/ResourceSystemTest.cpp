/*
 * Drives ResourceSystem through its load forms: synchronous, queued, task and routine. Bundles
 * come from a scripted transport or a temporary folder and texts from an in-memory store, so no
 * network is involved. A queued load moves on when the fixture calls OnUpdate, and tests count
 * frames: one is enough for a text, three for a bundle scripted as a length and a chunk. One
 * queued loader runs at a time, a success enters the cache, and a failure must release the queue
 * without being cached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/FireAndForget.hpp"
#include "framework/resources/ResourceSystem.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/WebRequest.hpp"
#include "tests/support/BundleWriter.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using client::ResourceSystem;
using client::ResourceUtils;
using Raw = ResourceSystem::ResRawType;
using Text = std::shared_ptr<engine::TextAsset>;
using engine::ScriptedTransport;

std::vector<std::uint8_t> TextBundle(const std::string& name, const std::string& text)
{
    return bundle_writer::WriteBundle({{name, engine::BundleEntryKind::TextAsset, text}});
}

// Gives each test a fresh system on top of process-wide settings, namely platform paths, transport
// and memory entries, which the destructor puts back. The members exist before the constructor
// body runs, so folder can supply the paths.
class ResourceSystemTest : public ::testing::Test
{
protected:
    ResourceSystemTest()
    {
        client::PlatformDescriptor platform;
        platform.platform = client::PlatformDescriptor::Kind::LinuxPlayer;
        platform.dataPath = folder.Path().string();
        platform.streamingAssetsPath = (folder / "sa").string();
        platform.persistentDataPath = (folder / "docs").string();
        ResourceUtils::SetPlatform(platform);
        // Paths and transport are in place before the system is made and initialized, so it starts
        // with the test's settings.
        engine::WebRequest::SetTransport(transport);
        system = std::make_unique<ResourceSystem>();
        system->OnInitialize();
    }
    ~ResourceSystemTest() override
    {
        // The system goes first, while the transport and paths it was working with are still set.
        system.reset();
        engine::WebRequest::SetTransport(std::make_shared<engine::FileTransport>());
        engine::Resources::ClearMemoryEntries();
        ResourceUtils::ResetForTests();
    }

    // Where the loader of `url` (a bundle) downloads from.
    static std::string UrlOf(const std::string& url) { return *client::BundleLocation(url + ".ab"); }
    void Script(const std::string& url, std::vector<engine::TransferEvent> events)
    {
        transport->Script(UrlOf(url), std::move(events));
    }
    // Announces the full length and then sends everything in one chunk; no end event is needed for
    // the load to complete.
    void ScriptBundle(const std::string& url, const std::vector<std::uint8_t>& bytes)
    {
        Script(url, {ScriptedTransport::Length(bytes.size()), ScriptedTransport::Chunk(bytes)});
    }
    // Stands in for the game loop. Nothing else in these tests calls OnUpdate, so a queued load
    // stands still between calls.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            system->OnUpdate(0.016f);
        }
    }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::unique_ptr<ResourceSystem> system;
};

TEST_F(ResourceSystemTest, SynchronousResourcesLoadUsesTheBuiltInStore)
{
    engine::Resources::AddMemoryEntry("cfg/a.txt", "alpha");
    std::string got;
    // The entry is stored with its extension and asked for without it. The callback has run by the
    // time the call returns, with no frame needed.
    auto loader = system->LoadResource<std::string>("cfg/a", Raw::Resources, [&](const std::string& d) { got = d; });
    EXPECT_NE(dynamic_cast<client::LocalResourceLoader<std::string>*>(loader.get()), nullptr);
    EXPECT_EQ(got, "alpha");
    EXPECT_TRUE(loader->Completed());
    EXPECT_EQ(system->CachedCount(), 1u);

    int errors = 0;
    auto missing = system->LoadResource<std::string>("cfg/none", Raw::Resources);
    missing->OnErrorCallback().Add([&](client::IResourceLoader&) { ++errors; });
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(system->CachedCount(), 1u); // a failure is not cached
}

TEST_F(ResourceSystemTest, EntryPointsRefuseWhatTheyCanNotLoad)
{
    EXPECT_THROW(system->LoadResource<std::string>("x", Raw::Normal), mox::NotImplemented);
    EXPECT_THROW(system->LoadResourceAsync<std::string>("x", Raw::Normal), mox::OnlyInEditor);
    // The throw came before a loader took the current place; otherwise later loads would wait
    // behind one that never ends.
    EXPECT_EQ(system->CurrentLoader(), nullptr); // the queue is not held up
    try
    {
        system->LoadResource<std::string>("x", static_cast<Raw>(7));
        FAIL();
    }
    catch (const mox::ArgumentOutOfRange& error)
    {
        EXPECT_NE(std::string(error.what()).find("rawType"), std::string::npos);
    }
    // The task form does not throw at the call: the error is kept in the task and appears at
    // GetResult. The routine form below holds it back until the first MoveNext.
    client::Task<std::string> local = system->LoadResourceAsyncTask<std::string>("x", Raw::Resources);
    ASSERT_TRUE(local.IsFaulted());
    EXPECT_THROW(local.GetResult(), mox::NotImplemented);
    client::Task<std::string> raw = system->LoadResourceAsyncTask<std::string>("x", Raw::Normal);
    EXPECT_THROW(raw.GetResult(), mox::OnlyInEditor);
    auto routine = system->LoadResourceIEnumeratorAsync<std::string>("x", Raw::Resources);
    EXPECT_THROW(routine->MoveNext(), mox::NotImplemented);
}

TEST_F(ResourceSystemTest, QueuedLoadsStartFromTheCompletionStepLastInFirstOut)
{
    std::vector<std::string> order;
    for (const char* name : {"first", "a", "b", "c"})
    {
        ScriptBundle(name, TextBundle(name, name));
    }
    auto record = [&](const Text& asset) { order.push_back(asset->text()); };
    // The queue is empty, so this one starts at once and is the only request opened; a, b and c
    // wait.
    auto first = system->LoadResourceAsync<Text>("first", Raw::AssetBundle, record);
    system->LoadResourceAsync<Text>("a", Raw::AssetBundle, record);
    system->LoadResourceAsync<Text>("b", Raw::AssetBundle, record);
    auto c = system->LoadResourceAsync<Text>("c", Raw::AssetBundle, record);
    EXPECT_EQ(system->CurrentLoader(), first);
    EXPECT_EQ(system->PendingCount(), 3u);
    EXPECT_EQ(transport->Opened().size(), 1u); // the others wait
    Frames(3);
    ASSERT_EQ(order, std::vector<std::string>{"first"});
    EXPECT_EQ(system->CurrentLoader(), c); // started from first's completion step
    // Three bundles at three frames each, one after another.
    Frames(9);
    // The newest waiting load is taken first, so c overtakes b and a, though all three were asked
    // for after first.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "c", "b", "a"}));
    EXPECT_EQ(system->CurrentLoader(), nullptr);
    EXPECT_EQ(system->CachedCount(), 4u);
}

TEST_F(ResourceSystemTest, CachedHitCallsBackInTheSameCallAndKeepsTheLoader)
{
    engine::Resources::AddMemoryEntry("t.txt", "cached");
    auto first = system->LoadResourceAsync<std::string>("t", Raw::Resources);
    Frames(1);
    ASSERT_TRUE(first->Completed());

    std::string got;
    auto second = system->LoadResourceAsync<std::string>("t", Raw::Resources, [&](const std::string& d) { got = d; });
    // No frame has run since the call, so the text can only have come from the cache.
    EXPECT_EQ(got, "cached");
    EXPECT_TRUE(second->Completed());
    ASSERT_EQ(first->references.size(), 1u);
    // The taker of the data is recorded on the cached loader, and here that is the system.
    EXPECT_EQ(first->references[0], system.get());

    struct CountingLoader final : client::LocalResourceLoader<std::string>
    {
        using LocalResourceLoader::LocalResourceLoader;
        // Counts the call and does not run the base Dispose, so the loader keeps its data and can
        // be collected again below.
        void Dispose() override { ++disposed; }
        int disposed = 0;
    };
    engine::Resources::AddMemoryEntry("t2.txt", "other");
    auto counted = std::make_shared<CountingLoader>("t2");
    system->LoadResource<std::string>(counted);
    system->GCCollection(false);
    // It was loaded without a callback, so no taker is recorded and an ordinary collection
    // disposes of it.
    EXPECT_EQ(counted->disposed, 1); // nobody took its data
    (void)counted->GetData(this);
    // GetData has recorded a taker, so the ordinary collection passes the loader by and the count
    // stays at 1; passing true disposes of it regardless.
    system->GCCollection(false);
    EXPECT_EQ(counted->disposed, 1);
    system->GCCollection(true);
    EXPECT_EQ(counted->disposed, 2);
}

TEST_F(ResourceSystemTest, HitNeedsTheSameClassAndPath)
{
    struct SameHash final : client::LocalResourceLoader<std::string>
    {
        using LocalResourceLoader::LocalResourceLoader;
        // Forces a collision: two loaders of one class with different paths share the cache key
        // 42.
        std::int32_t Hash() const override { return 42; }
    };
    engine::Resources::AddMemoryEntry("p.txt", "p");
    engine::Resources::AddMemoryEntry("q.txt", "q");
    system->LoadResource<std::string>(std::make_shared<SameHash>("p"));
    auto other = std::make_shared<SameHash>("q");
    std::string got;
    system->LoadResourceAsync<std::string>(other, [&](const std::string& d) { got = d; });
    ASSERT_NE(system->GetCachedResource(42), nullptr);
    EXPECT_EQ(system->GetCachedResource(42)->FullPath(), "p");
    Frames(1);
    EXPECT_EQ(got, "q"); // loaded, not served from p's entry
}

TEST_F(ResourceSystemTest, AwaitingALoader)
{
    engine::Resources::AddMemoryEntry("w.txt", "w");
    auto loader = system->LoadResourceAsync<std::string>("w", Raw::Resources);
    // No frame has run, so the load is unfinished. Asking for the result throws and does not
    // block.
    EXPECT_THROW(loader->GetAwaiter().GetResult(), mox::InvalidOperation);
    try
    {
        loader->GetAwaiter().GetResult();
    }
    catch (const mox::InvalidOperation& error)
    {
        EXPECT_STREQ(error.what(), "result is not ready");
    }
    std::vector<std::string> seen;
    // The loader is taken by value, so the coroutine keeps it alive while suspended. The captures
    // belong to the lambda object, which therefore has to outlive the suspended coroutine; as a
    // local of the test it does.
    auto wait = [&](std::shared_ptr<client::BaseResourceLoader<std::string>> l) -> client::FireAndForget
    {
        auto& done = co_await *l;
        seen.push_back(done.Data);
    };
    wait(loader);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"w"});
    wait(loader); // complete: resumes at once
    EXPECT_EQ(seen.size(), 2u);
    // Awaiting gives the loader itself, not its data, which is why the coroutine reads done.Data.
    EXPECT_EQ(&loader->GetAwaiter().GetResult(), loader.get());
}

TEST_F(ResourceSystemTest, TaskAndRoutineFormsLoadABundleAndCacheIt)
{
    ScriptBundle("t", TextBundle("t", "task"));
    std::string viaDelegate;
    client::Task<Text> task =
        system->LoadResourceAsyncTask<Text>("t", Raw::AssetBundle, [&](const Text& a) { viaDelegate = a->text(); });
    EXPECT_FALSE(task.IsCompleted());
    Frames(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult()->text(), "task");
    EXPECT_EQ(viaDelegate, "task");
    EXPECT_EQ(system->CachedCount(), 1u);

    auto routine = system->LoadResourceIEnumeratorAsync<Text>("t", Raw::AssetBundle);
    // Even on a cache hit the routine yields once, with an operation that is already done, and
    // ends on the second step. A caller can thus treat hits and real loads alike.
    EXPECT_TRUE(routine->MoveNext()); // served from the cache
    ASSERT_NE(routine->Current().operation(), nullptr);
    EXPECT_TRUE(routine->Current().operation()->isDone());
    EXPECT_FALSE(routine->MoveNext());
    EXPECT_EQ(routine->LoadTaskOf()->GetResult()->text(), "task");
}

TEST_F(ResourceSystemTest, SynchronousBundleLoadReadsTheFile)
{
    const std::string location = UrlOf("ui/main");
    // The file is placed where the loader will look, so the synchronous form reads it without a
    // frame or a scripted transfer.
    ASSERT_TRUE(ResourceUtils::WriteAllBytes(location, TextBundle("main", "from file")));
    auto loader = system->LoadResource<Text>("ui/main", Raw::AssetBundle);
    ASSERT_FALSE(loader->Failed());
    EXPECT_EQ(loader->Data->text(), "from file");
    // The url gains the pack1 folder and the .ab ending. The platform folder is Windows even
    // though the fixture sets LinuxPlayer.
    EXPECT_EQ(location, ResourceUtils::ProductPath + "Bundles/Windows/pack1/ui/main.ab");
}

// Every way a bundle load can go wrong ends within three frames: error callback, awaiters, faulted task, and the
// queue goes on.
TEST_F(ResourceSystemTest, EveryFailedBundleLoadEnds)
{
    const std::vector<std::uint8_t> good = TextBundle("x", "x");
    std::vector<std::uint8_t> badCheck = good;
    // Flipping one bit is enough to make the check over the bundle fail.
    badCheck[3] ^= 1;
    struct Case
    {
        const char* name;
        std::vector<engine::TransferEvent> events;
    };
    // The cases fail at different stages: no bytes or a broken transfer, a failed check, contents
    // that are no usable bundle, and a length that does not fit. The huge length is one byte over
    // 256 MiB with good data behind it, so the announced number alone must end the load; the next
    // case announces one byte less than it sends.
    const std::vector<Case> cases = {
        {"no data", {ScriptedTransport::End()}},
        {"transport error", {ScriptedTransport::Fail("connection reset")}},
        {"check fails", {ScriptedTransport::Chunk(badCheck)}},
        {"no assets", {ScriptedTransport::Chunk(bundle_writer::WriteBundle({}))}},
        {"not a bundle", {ScriptedTransport::Chunk(bundle_writer::WriteBundle({}, false))}},
        {"huge length", {ScriptedTransport::Length(256ull * 1024 * 1024 + 1), ScriptedTransport::Chunk(good)}},
        {"more than length", {ScriptedTransport::Length(good.size() - 1), ScriptedTransport::Chunk(good)}},
        {"empty chunk ends it early",
         {ScriptedTransport::Chunk(std::vector<std::uint8_t>(good.begin(), good.begin() + 5)),
          ScriptedTransport::Chunk(std::vector<std::uint8_t>{}),
          ScriptedTransport::Chunk(std::vector<std::uint8_t>(good.begin() + 5, good.end()))}},
        {"wrong kind",
         {ScriptedTransport::Chunk(bundle_writer::WriteBundle({{"s", engine::BundleEntryKind::Scene, "scene"}}))}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // c refers into the vector, so the subtraction gives its index and each case gets a url of
        // its own.
        const std::string url = std::string("case/") + std::to_string(&c - cases.data());
        Script(url, c.events);
        engine::Resources::AddMemoryEntry(url + ".txt", "next");

        int errors = 0;
        int awaited = 0;
        // A text at the same url is loaded and cached first, so the bundle load below must not be
        // answered by it.
        auto queuedNext = system->LoadResourceAsync<std::string>(url, Raw::Resources);
        Frames(1);
        ASSERT_TRUE(queuedNext->Completed());
        auto failing = system->LoadResourceAsync<Text>(url, Raw::AssetBundle);
        // Added after the call but before a frame runs, so both are in place when the failure
        // arrives. Each has to fire exactly once.
        failing->OnErrorCallback().Add([&](client::IResourceLoader&) { ++errors; });
        failing->AwaitCompleteAction.Add([&] { ++awaited; });
        auto behind = system->LoadResourceAsync<std::string>(url + "-behind", Raw::Resources);
        // The entry is added after the request, which is early enough because the load is still
        // waiting behind the failing one.
        engine::Resources::AddMemoryEntry(url + "-behind.txt", "behind");
        Frames(3);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(awaited, 1);
        EXPECT_TRUE(failing->Failed());
        EXPECT_EQ(system->GetCachedResource(failing->Hash()), nullptr);
        // The failing load ended within the three frames above, and its last step started the
        // waiting one, which needs one frame more.
        Frames(1);
        EXPECT_TRUE(behind->Completed()) << "the queue went on";
        EXPECT_FALSE(behind->Failed());

        // The failure was not cached, so the task form goes through a load of its own and must
        // fault, not stay pending.
        client::Task<Text> task = system->LoadResourceAsyncTask<Text>(url, Raw::AssetBundle);
        Frames(3);
        ASSERT_TRUE(task.IsCompleted());
        try
        {
            (void)task.GetResult();
            ADD_FAILURE() << "the task did not fault";
        }
        catch (const mox::Error& error)
        {
            EXPECT_NE(std::string(error.what()).find("Resource load failed: "), std::string::npos);
        }
    }
}

TEST_F(ResourceSystemTest, DataBeforeALengthMakesTheBufferThen)
{
    const std::vector<std::uint8_t> good = TextBundle("late", "late length");
    // Four bytes arrive before the length is known. The length counts the whole bundle, those four
    // included, so they must be kept when the length comes in.
    Script("late", {ScriptedTransport::Chunk(std::vector<std::uint8_t>(good.begin(), good.begin() + 4)),
                    ScriptedTransport::Length(good.size()),
                    ScriptedTransport::Chunk(std::vector<std::uint8_t>(good.begin() + 4, good.end()))});
    auto loader = system->LoadResourceAsync<Text>("late", Raw::AssetBundle);
    Frames(5);
    ASSERT_TRUE(loader->Completed());
    ASSERT_FALSE(loader->Failed());
    EXPECT_EQ(loader->Data->text(), "late length");
}

TEST_F(ResourceSystemTest, UnsafeBundlePathsAreRefused)
{
    // A climb out of the folder, an absolute path, a backslash, and a climb hidden behind an
    // ordinary folder name.
    for (const char* url : {"../x", "/abs", "a\\b", "pack2/../../etc"})
    {
        auto loader = system->LoadResource<Text>(url, Raw::AssetBundle);
        EXPECT_TRUE(loader->Failed()) << url;
        auto queued = system->LoadResourceAsync<Text>(url, Raw::AssetBundle);
        // Failed already inside the call: no frame has run. The checks after the loop show that no
        // transfer was opened and the queue was not taken up.
        EXPECT_TRUE(queued->Failed()) << url;
    }
    EXPECT_TRUE(transport->Opened().empty());
    EXPECT_EQ(system->CurrentLoader(), nullptr);
}

TEST_F(ResourceSystemTest, WebRequestIsMadeOnFirstUse)
{
    // Used directly, without the system, to show that building a loader costs no request;
    // LoadAsync makes it.
    client::AssetBundleLoader<Text> loader("lazy.ab");
    EXPECT_EQ(loader.rawDataRequest, nullptr);
    loader.LoadAsync();
    EXPECT_NE(loader.rawDataRequest, nullptr);
}

} // namespace
