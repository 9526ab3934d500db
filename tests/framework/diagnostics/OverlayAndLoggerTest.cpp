/*
 * Checks the on-screen log overlay and the JDebug logger. While enabled, the overlay receives each
 * log message, cuts it into lines, keeps the newest 50 and draws them as one scaled label. JDebug
 * puts a tag and the caller's class in front of each message. The tests read the results through
 * the overlay's lines, a label recorder and a captured log.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/ConsoleToSceen.hpp"
#include "framework/core/JDebug.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using client::ConsoleToSceen;

class Overlay final : public ConsoleToSceen
{
};

// Sizes are in bytes, so a full line of 120 three-byte characters counts as 360.
std::vector<std::size_t> Lengths(const ConsoleToSceen& overlay)
{
    std::vector<std::size_t> out;
    for (const std::string& line : overlay.Lines())
    {
        out.push_back(line.size());
    }
    return out;
}

TEST(ConsoleToSceenTest, LongLinesAreCutAndOnly50Kept)
{
    Overlay overlay;
    overlay.Log(std::string(250, 'a'), "", engine::LogLevel::Info);
    EXPECT_EQ(Lengths(overlay), (std::vector<std::size_t>{120, 120, 10}));
    // 240 characters fill two lines exactly and leave no empty third one. The 0 comes from the
    // empty line between the two line feeds.
    overlay.Log(std::string(240, 'b') + "\n\nc", "", engine::LogLevel::Info);
    EXPECT_EQ(Lengths(overlay), (std::vector<std::size_t>{120, 120, 10, 120, 120, 0, 1}));
    EXPECT_EQ(overlay.LogStr().substr(overlay.LogStr().size() - 3), "\n\nc");

    // Cuts count code points, not bytes.
    Overlay wide;
    std::string text;
    for (int i = 0; i < 121; ++i)
    {
        text += "\xE4\xB8\xAD";
    }
    wide.Log(text, "", engine::LogLevel::Info);
    EXPECT_EQ(Lengths(wide), (std::vector<std::size_t>{360, 3}));

    // With the 7 lines from before, 67 have been added. The oldest go first, which leaves 10 to
    // 59.
    for (int i = 0; i < 60; ++i)
    {
        overlay.Log(std::to_string(i), "", engine::LogLevel::Info);
    }
    const auto lines = overlay.Lines();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines.front(), "10");
    EXPECT_EQ(lines.back(), "59");
}

TEST(ConsoleToSceenTest, FollowsTheLogWhileEnabledAndDrawsOneLabel)
{
    testing_support::LogCapture capture;
    Overlay overlay;
    overlay.OnEnable();
    // Enabling twice must not subscribe twice, or "one" would appear two times.
    overlay.OnEnable();
    engine::Log::Info("one");
    overlay.OnDisable();
    engine::Log::Info("two");
    EXPECT_EQ(overlay.Lines(), std::vector<std::string>{"one"});

    client::GuiLabelRecorder recorder;
    // Each axis has its own scale: the expected factors equal 2400 / 1200 and 400 / 800.
    overlay.OnGUI(2400, 400, recorder);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    const client::GuiLabelCall& call = recorder.Calls()[0];
    EXPECT_EQ(call.scaleX, 2.0f);
    EXPECT_EQ(call.scaleY, 0.5f);
    EXPECT_EQ(call.scaleZ, 1.0f);
    EXPECT_EQ(call.x, 10);
    EXPECT_EQ(call.y, 10);
    EXPECT_EQ(call.width, 800);
    EXPECT_EQ(call.height, 370);
    EXPECT_EQ(call.fontSize, 30);
    EXPECT_EQ(call.text, "one");
}

TEST(ConsoleToSceenTest, LogsFromTwoThreads)
{
    testing_support::LogCapture capture;
    Overlay overlay;
    overlay.OnEnable();
    auto writer = [](char c)
    {
        for (int i = 0; i < 200; ++i)
        {
            engine::Log::Info(std::string(130, c));
        }
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    overlay.OnDisable();
    EXPECT_EQ(overlay.Lines().size(), 50u);
    // Each message of 130 characters gives a line of 120 and one of 10. Another length would mean
    // that the threads had disturbed each other's lines.
    for (const std::string& line : overlay.Lines())
    {
        EXPECT_TRUE(line.size() == 120 || line.size() == 10) << line.size();
    }
}

// Logs from a member function, so the caller has a class to report. FreeSay is the counterpart
// without one.
class Caller
{
public:
    static void Say() { client::JDebug::LogWarning("hello"); }
};

void FreeSay()
{
    client::JDebug::LogError("bye");
}

TEST(JDebugTest, LinesCarryTagAndCallerClass)
{
    engine::StoredSettings settings;
    settings.SetString(client::JDebug::TagSetting, "Snake");
    // Has to run before the first JDebug line, because a later load no longer changes the tag.
    client::JDebug::LoadTag(settings);
    testing_support::LogCapture capture;
    Caller::Say();
    FreeSay();
    client::JDebug::Log("info");
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning), std::vector<std::string>{"Snake:{Caller}:hello"});
    EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Snake:{NoClass}:bye"});
    ASSERT_EQ(capture.Texts(engine::LogLevel::Info).size(), 1u);
    // The tag is fixed by the first line.
    settings.SetString(client::JDebug::TagSetting, "Other");
    client::JDebug::LoadTag(settings);
    EXPECT_EQ(client::JDebug::TAG(), "Snake");

    struct Case
    {
        const char* function;
        const char* marker;
    };
    // The marker is the innermost class around the function: Inner, not Outer. Return type,
    // template arguments and the trailing "with" clause do not count, and a function directly in a
    // namespace has no class.
    const Case cases[] = {
        {"void client::Foo::Bar(int)", "{Foo}"},
        {"static void kest::Outer<int>::Inner::Run() [with T = int]", "{Inner}"},
        {"int main()", "{NoClass}"},
        {"void kest::helper(std::string)", "{NoClass}"},
        {"void {anonymous}::Go()", "{NoClass}"},
        {"", "{NoClass}"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(client::JDebug::CurrentClass(c.function), c.marker) << c.function;
    }
}

} // namespace
