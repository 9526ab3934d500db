/*
 * Drives web requests and resource requests by hand, one Update at a time, and checks what reaches
 * the download handler, the result and the completion callback. A request takes its bytes from a
 * transport held in static state, which is either the file transport or a scripted one keyed by
 * URL. The fixture's Run steps a request to its end, and the recording handler keeps the calls in
 * order so a test can compare them as text. The transport and the memory entries are shared by the
 * whole process, so what a test installs has to be taken back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ResourceRequest.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/WebRequest.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

using engine::ScriptedTransport;
using engine::WebRequest;

// Records what a request hands its handler.
class RecordingHandler final : public engine::DownloadHandlerScript
{
public:
    // Each hook adds one line of text, so a whole transfer can be compared with a list of strings.
    void ReceiveContentLengthHeader(std::uint64_t length) override
    {
        events.push_back("length " + std::to_string(length));
    }
    bool ReceiveData(std::span<const std::uint8_t> data) override
    {
        events.push_back("data " + std::to_string(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        // The chunk is stored before the check, so the one that reaches the limit is kept. With
        // stopAfter 6, "abc" gives 3 < 6 and goes on, then "def" gives 6 < 6 and asks to stop.
        // Zero means no limit.
        return stopAfter == 0 || bytes.size() < stopAfter;
    }
    void CompleteContent() override { events.push_back("complete"); }
    std::span<const std::uint8_t> GetData() const override { return bytes; }

    std::vector<std::string> events;
    std::vector<std::uint8_t> bytes;
    std::size_t stopAfter = 0;
};

class WebRequestTest : public ::testing::Test
{
protected:
    // SetTransport is static, so a scripted transport left in place would also serve the tests
    // that follow.
    ~WebRequestTest() override { WebRequest::SetTransport(std::make_shared<engine::FileTransport>()); }

    // Steps the request until it ends (at most `limit` steps); the number of steps taken.
    static int Run(WebRequest& request, int limit = 100)
    {
        int steps = 0;
        // The limit turns a request that never ends into a failed expectation instead of a hang.
        while (!request.isDone() && steps < limit)
        {
            request.Update();
            ++steps;
        }
        return steps;
    }
};

TEST_F(WebRequestTest, ReadsFilesByUrlAndByPath)
{
    const testing_support::TempFolder folder;
    const std::string body(200000, 'z');
    folder.WriteFile("b.ab", body);
    for (const std::string& url : {"file://" + (folder / "b.ab").string(), (folder / "b.ab").string()})
    {
        WebRequest request(url);
        auto handler = std::make_shared<RecordingHandler>();
        request.SetDownloadHandler(handler);
        int completed = 0;
        // The callback can be set after sending because the request moves only in Update. It runs
        // once per request, which the counter proves.
        request.SendWebRequest()->completed = [&](engine::WebRequestAsyncOperation&) { ++completed; };
        EXPECT_TRUE(handler->events.empty()); // nothing moves before Update
        Run(request);
        EXPECT_EQ(request.result(), WebRequest::Result::Success);
        EXPECT_EQ(completed, 1);
        // Just the first and last events are fixed; how many data events lie between depends on
        // the size of the transport's chunks.
        EXPECT_EQ(handler->events.front(), "length 200000");
        EXPECT_EQ(handler->events.back(), "complete");
        EXPECT_EQ(std::string(handler->bytes.begin(), handler->bytes.end()), body);
    }
    // A drive letter path loses the slash before it, while a path from the root keeps it.
    EXPECT_EQ(engine::FileTransport::PathOf("file:///C:/x/y"), "C:/x/y");
    EXPECT_EQ(engine::FileTransport::PathOf("file:///home/x"), "/home/x");
}

TEST_F(WebRequestTest, MissingFileIsAConnectionError)
{
    WebRequest request("file:///no/such/file.ab");
    auto handler = std::make_shared<RecordingHandler>();
    request.SetDownloadHandler(handler);
    request.SendWebRequest();
    // One Update is enough to fail, and the handler hears nothing, not even the completion.
    EXPECT_EQ(Run(request), 1);
    EXPECT_EQ(request.result(), WebRequest::Result::ConnectionError);
    EXPECT_NE(request.error().find("file not found"), std::string::npos);
    EXPECT_TRUE(handler->events.empty());
}

TEST_F(WebRequestTest, ScriptedTransportGivesOneEventPerStepAndAStopCompletes)
{
    auto transport = std::make_shared<ScriptedTransport>();
    transport->Script("u", {ScriptedTransport::Length(6), ScriptedTransport::Wait(), ScriptedTransport::Chunk("abc"),
                            ScriptedTransport::Chunk("def"), ScriptedTransport::Chunk("ghi")});
    WebRequest::SetTransport(transport);
    WebRequest request("u");
    auto handler = std::make_shared<RecordingHandler>();
    // Six bytes are reached with "def", so "ghi" stays in the script and is never delivered.
    handler->stopAfter = 6;
    request.SetDownloadHandler(handler);
    auto operation = request.SendWebRequest();
    request.Update();
    EXPECT_EQ(handler->events, std::vector<std::string>{"length 6"});
    request.Update(); // the wait
    request.Update(); // "abc"
    // Three of the six announced bytes have arrived.
    EXPECT_FLOAT_EQ(operation->progress(), 0.5f);
    Run(request);
    // A stop asked for by the handler still ends in CompleteContent and counts as Success, not as
    // an error.
    EXPECT_EQ(handler->events, (std::vector<std::string>{"length 6", "data 3", "data 3", "complete"}));
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(request.result(), WebRequest::Result::Success);

    // The transport has a script for "u" alone, so this URL ends with an error.
    WebRequest unscripted("v");
    unscripted.SendWebRequest();
    Run(unscripted);
    EXPECT_EQ(unscripted.error(), "no script");
}

TEST_F(WebRequestTest, ResourceRequestIsDoneAfterItsFirstUpdate)
{
    const testing_support::LogCapture log;
    engine::Resources::AddMemoryEntry("r/one.txt", "1");
    // The entry was added as "r/one.txt" but is asked for without its extension.
    auto request = engine::ResourceRequest::Start("r/one");
    EXPECT_FALSE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 0.0f);
    request->Update();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset(), "1");
    auto missing = engine::ResourceRequest::Start("r/two");
    // A missing asset also finishes in one Update; the empty optional is what tells it from a
    // found one.
    missing->Update();
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), std::nullopt);
    engine::Resources::ClearMemoryEntries();
}

} // namespace
