/*
 * Checks the coin history screen from the click that opens it to the rows it shows, and its two
 * formatters on their own. A scripted server supplies the records, a refusal or silence, and the
 * tests wait for the list, the busy indicator or the tip to change. Shown times depend on the
 * process's time zone, so it is pinned to UTC around every test here. The screen is cached between
 * visits, which is why rows from one visit can be checked in the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/TimerUtil.hpp"
#include "lobby/history/HistoryView.hpp"
#include "lobby/main/LobbyAccess.hpp"
#include "platform/uikit/Actions.hpp"
#include "platform/uikit/TextField.hpp"
#include "tests/lobby/LobbyFixture.hpp"

namespace
{
using lobby_tests::LobbyFixture;
using lobby_tests::Text;

// The process's time zone for one test.
class TimeZone
{
public:
    // Sets TZ and has the C library reread it. Instances may nest, as each puts back what it
    // found, provided they end in reverse order, which block scope ensures. The environment
    // belongs to the whole process, so other threads see the change too.
    explicit TimeZone(const char* zone)
    {
        if (const char* before = std::getenv("TZ"))
        {
            // Copied into a string, because the pointer from getenv may no longer be valid once
            // setenv has run.
            m_before = before;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (m_before)
        {
            ::setenv("TZ", m_before->c_str(), 1);
        }
        else
        {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    // Empty means that TZ was not set at all, which differs from set to an empty text; the
    // destructor then removes the variable instead of writing one.
    std::optional<std::string> m_before;
};

// The game id is a fixed filler: none of the four texts compared per row shows it.
kest::proto::BattleCoinRecordItem Record(std::int64_t at, std::int64_t consume, std::int64_t gain)
{
    kest::proto::BattleCoinRecordItem record;
    record.UpdatedAt = at;
    record.ConsumeCoin = consume;
    record.GainCoin = gain;
    record.GameID = 7;
    return record;
}

struct Row
{
    std::string time, cost, get, profit;
    bool operator==(const Row&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows readable rows
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.time << " | " << row.cost << " | " << row.get << " | " << row.profit << "}";
}

// Reads the texts back from the list's own children, in display order, so the comparison covers
// what is on screen and not the data behind it. Every row must hold text fields under these four
// names.
std::vector<Row> Rows(const client::HistoryView& view)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < view.ListHistory->numItems(); ++i)
    {
        const uikit::Component* row = view.ListHistory->GetChildAt(i)->asCom();
        const auto text = [&](const char* name)
        { return dynamic_cast<uikit::TextField*>(row->GetChild(name))->text(); };
        rows.push_back({text("txtTime"), text("txtCost"), text("txtGet"), text("txtProfit")});
    }
    return rows;
}

class HistoryViewTest : public ::testing::Test
{
protected:
    // Built before the test body and destroyed after it, so the zone holds for the whole life of
    // the lobby made inside the body.
    TimeZone utc{"UTC"};
};

// Uses EXPECT because ASSERT can not be used in a function that returns a value. Opening again
// gives the same cached view, so a reference from the first visit stays usable after the second.
client::HistoryView& OpenHistory(LobbyFixture& lobby)
{
    EXPECT_TRUE(uikit::Click(*lobby.Main().BtnHistory));
    return *LobbyFixture::Views().Cached<client::HistoryView>();
}

// The records are not in time order, so sorting would show. Seconds are cut off: 1715000523 is
// 13:02:03 and shows 13:02, 86399 is 23:59:59 and shows 23:59. Profit is gain minus cost: 80 - 50
// gives a green 30, 20 - 80 a red -60, and 0 counts as red.
TEST_F(HistoryViewTest, EntryAsksForAThousandAndFillsARowPerRecordInOrder)
{
    testing_support::LobbyScript script;
    script.Records = {Record(0, 100, 100), Record(1715000523, 50, 80), Record(86399, 80, 20)};
    LobbyFixture lobby(script);
    ASSERT_TRUE(lobby.harness.LogIn());
    // Taken after the login, so only errors logged by the history screen's two visits make the
    // last check fail.
    const std::size_t errors = lobby.log.Errors().size();
    client::HistoryView& view = OpenHistory(lobby);
    EXPECT_TRUE(view.ComWating->visible()) << "busy until the reply";
    uikit::Transition* turning = view.ComWating->GetTransition("t0");
    ASSERT_NE(turning, nullptr);
    EXPECT_TRUE(turning->playing());
    ASSERT_TRUE(lobby.Until([&] { return view.ListHistory->numItems() == 3; }));
    EXPECT_FALSE(view.ComWating->visible());
    EXPECT_FALSE(turning->playing());
    ASSERT_EQ(lobby.Sent<kest::proto::BattleCoinRecordListREQ>().size(), 1U);
    EXPECT_EQ(lobby.Sent<kest::proto::BattleCoinRecordListREQ>()[0].Count, 1000);
    EXPECT_EQ(Rows(view), (std::vector<Row>{
                              {"1970-01-01 00:00", "100", "100", "[Color=#FF0000]0[/Color]"},
                              {"2024-05-06 13:02", "50", "80", "[Color=#00FF00]30[/Color]"},
                              {"1970-01-01 23:59", "80", "20", "[Color=#FF0000]-60[/Color]"},
                          }));

    // Back, then in again with an empty list: no rows; the rows went to the pool.
    ASSERT_TRUE(uikit::Click(*view.BtnBack));
    EXPECT_TRUE(lobby.harness.TopIsMainView());
    lobby.Model().Edit([](testing_support::LobbyScript& s) { s.Records.clear(); });
    OpenHistory(lobby);
    // An empty reply adds no row to wait for, so the end of the busy state marks its arrival.
    ASSERT_TRUE(lobby.Until([&] { return !view.ComWating->visible(); }));
    EXPECT_EQ(view.ListHistory->numItems(), 0U);
    EXPECT_EQ(view.ListHistory->poolSize(), 3U);
    EXPECT_EQ(lobby.log.Errors().size(), errors) << "no error line";
}

// The first visit succeeds to put one row in the list; the second gets a non-zero code. The tip
// must appear and the busy state end, with the old row left in place.
TEST_F(HistoryViewTest, ARefusedListTellsTheHistoryFailedAndKeepsTheRows)
{
    testing_support::LobbyScript script;
    script.Records = {Record(0, 1, 2)};
    LobbyFixture lobby(script);
    ASSERT_TRUE(lobby.harness.LogIn());
    client::HistoryView& view = OpenHistory(lobby);
    ASSERT_TRUE(lobby.Until([&] { return view.ListHistory->numItems() == 1; }));
    ASSERT_TRUE(uikit::Click(*view.BtnBack));
    lobby.Model().Edit([](testing_support::LobbyScript& s) { s.RecordListCode = 5; });
    OpenHistory(lobby);
    ASSERT_TRUE(lobby.Until([&] { return lobby.harness.TopTipsText().has_value(); }));
    EXPECT_EQ(*lobby.harness.TopTipsText(), Text("HISTORY_FAILED"));
    // If both keys gave the same text, the check above could not tell which message was shown.
    EXPECT_NE(Text("HISTORY_FAILED"), Text("BUY_FAILED"));
    EXPECT_FALSE(view.ComWating->visible());
    EXPECT_EQ(view.ListHistory->numItems(), 1U);
}

TEST_F(HistoryViewTest, NoReplyStopsTheBusyIndicatorAfterTheRequestTimeOut)
{
    testing_support::LobbyScript script;
    script.Unanswered = {"BattleCoinRecordListREQ"};
    LobbyFixture lobby(script);
    ASSERT_TRUE(lobby.harness.LogIn());
    client::HistoryView& view = OpenHistory(lobby);
    const std::int32_t timeout = client::lobby_access::RequestTimeoutMs();
    EXPECT_EQ(timeout, 31000);
    lobby.Settle();
    // Brackets the limit: 30900 ms is still short of 31000 and the indicator stays, then 200 more
    // pass it. The time-out is logged once.
    lobby.harness.Frame(static_cast<std::uint64_t>(timeout) - 100);
    EXPECT_TRUE(view.ComWating->visible());
    EXPECT_FALSE(lobby.log.Contains("request timed out: BattleCoinRecordListREQ"));
    lobby.harness.Frame(200);
    EXPECT_FALSE(view.ComWating->visible());
    EXPECT_FALSE(view.ComWating->GetTransition("t0")->playing());
    EXPECT_EQ(lobby.log.Count("request timed out: BattleCoinRecordListREQ"), 1U);
}

TEST(HistoryFormatTest, TimesTheCalendarCanNotHoldAndWrappingDifferences)
{
    const TimeZone utc("UTC");
    EXPECT_EQ(client::HistoryView::FormatTime(0), "1970-01-01 00:00");
    // A time before 1970 is valid and must round to the right minute; only times whose year does
    // not fit the calendar type give an empty text.
    EXPECT_EQ(client::HistoryView::FormatTime(-60), "1969-12-31 23:59");
    EXPECT_EQ(client::HistoryView::FormatTime(std::numeric_limits<std::int64_t>::max()), "");
    EXPECT_EQ(client::HistoryView::FormatTime(std::numeric_limits<std::int64_t>::min()), "");
    {
        // POSIX zone texts count the offset westwards, so "-9" means nine hours ahead of UTC and
        // time 0 shows 09:00. UTC returns at the end of this block.
        const TimeZone tokyo("JST-9");
        EXPECT_EQ(client::HistoryView::FormatTime(0), "1970-01-01 09:00") << "the device's time zone";
    }
    struct Case
    {
        std::int64_t consume, gain;
        const char* shown;
    };
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    // In the last case Max - (-1) is one above the largest value and has to wrap to the smallest,
    // shown in red. Plain signed subtraction would be undefined in C++ there.
    for (const Case& c :
         {Case{5, 5, "[Color=#FF0000]0[/Color]"}, Case{5, 6, "[Color=#00FF00]1[/Color]"},
          Case{6, 5, "[Color=#FF0000]-1[/Color]"}, Case{-1, Max, "[Color=#FF0000]-9223372036854775808[/Color]"}})
    {
        EXPECT_EQ(client::HistoryView::FormatProfit(c.consume, c.gain), c.shown) << c.consume << " " << c.gain;
    }
}

} // namespace
