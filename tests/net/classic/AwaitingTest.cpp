/*
 * Checks how a coroutine or a callback learns the outcome of a network call, with replies and
 * errors fed in by hand instead of over a connection. A call keeps its first outcome and posts the
 * waiting coroutine to the main-thread queue, so a test sees the coroutine go on only once it
 * drains that queue. The fixture installs a fake clock and the queue before each test, and
 * afterwards drains, uninstalls them and checks that the message pools balance. The last test
 * works without a queue, so there the continuation runs directly on some thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "framework/core/Errors.hpp"
#include "framework/core/Task.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/classic/Requester.hpp"
#include "net/messaging/classic/RpcAwaiter.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/classic/AsyncOperationExtension.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/MainThreadQueue.hpp"
#include "tests/support/PoolBalance.hpp"

namespace
{

using kest::MessageAckOf;
using kest::MessageErrorCode;
using kest::RpcCallCall;
using kest::SharedMessage;
using kest::proto::ChangeNameACK;
using Call = RpcCallCall<ChangeNameACK>;

// Unfinished until the test calls Finish, so one object serves both the pending and the completed
// case.
class FinishedOperation final : public engine::AsyncOperation
{
public:
    void Finish() { SetDone(); }
};

// The name marks the reply, so a test can tell which of several replies a call has kept.
SharedMessage Reply(const char* name)
{
    auto ack = kest::proto::ProtocolObject::New<ChangeNameACK>();
    ack->Name = name;
    return SharedMessage(std::move(ack));
}

// Runs at once up to the co_await, and right through if the call is already complete. The call is
// held by value in the coroutine's frame, but out and where refer to the test's variables, which
// must outlive any resume.
client::Task<> Await(std::shared_ptr<Call> call, std::optional<MessageAckOf<ChangeNameACK>>& out,
                     std::thread::id* where = nullptr)
{
    MessageAckOf<ChangeNameACK> ack = co_await call;
    if (where != nullptr)
    {
        *where = std::this_thread::get_id();
    }
    out = ack;
}

class AwaitingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kest::proto::MessageMeta::StaticInit();
        kest::RequestClock::SetClock(&clock);
        engine::SyncContext::SetCurrent(&queue);
    }
    void TearDown() override
    {
        // Continuations still in the queue may hold messages, so they are run before the balance
        // is checked at the end.
        queue.Drain();
        engine::SyncContext::SetCurrent(nullptr);
        kest::RequestClock::SetClock(nullptr);
        EXPECT_TRUE(balance.Balanced()) << balance.Differences();
    }

    // The first member, so its starting point is taken before the clock, the queue and the test's
    // own messages exist.
    const testing_support::PoolBalance balance;
    // Counted in milliseconds: a request made at once has a start time of 1.0 second.
    engine::FakeClock clock{1000};
    engine::MainThreadQueue queue;
};

TEST_F(AwaitingTest, SocketAwaiterReportsAndNeverResumes)
{
    auto op = std::make_shared<FinishedOperation>();
    const kest::SocketAwaiter open = kest::AsyncOperationExtension::GetAwaiter(op);
    EXPECT_FALSE(open.IsCompleted());
    bool ran = false;
    // The callback is accepted without an exception but never called; the check at the end of the
    // test comes after the operation has finished.
    open.OnCompleted([&ran] { ran = true; });
    EXPECT_THROW(open.UnsafeOnCompleted([] {}), mox::NotImplemented);

    // Awaiting an unfinished one raises at the co_await.
    bool raised = false;
    // The lambda captures nothing and takes what it needs as parameters, which are kept in the
    // coroutine's frame and do not depend on the closure object.
    auto waiter = [](kest::SocketAwaiter awaiter, bool& flag) -> client::Task<>
    {
        try
        {
            co_await awaiter;
        }
        catch (const mox::NotImplemented&)
        {
            flag = true;
        }
    };
    client::Task<> task = waiter(open, raised);
    // The exception is thrown at the co_await and caught inside the coroutine, so the task ends
    // normally instead of staying suspended.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(raised);

    op->Finish();
    const kest::SocketAwaiter done = kest::AsyncOperationExtension::ConfigureAwait(op, [](float) {});
    EXPECT_TRUE(done.IsCompleted());
    // On a finished operation this returns without throwing, and the co_await below passes
    // straight through.
    done.GetResult();
    raised = false;
    client::Task<> finished = waiter(done, raised);
    EXPECT_TRUE(finished.IsCompleted());
    EXPECT_FALSE(raised);
    EXPECT_FALSE(ran);
}

TEST_F(AwaitingTest, SecondCompletionIsIgnored)
{
    auto call = Call::Make();
    int runs = 0;
    call->AddCompleteAction([&runs] { ++runs; });
    call->OnComplete(Reply("first"));
    // The first outcome stands: neither this reply nor the Stop error after it changes the result
    // or runs the action again.
    call->OnComplete(Reply("second"));
    call->OnError(static_cast<std::int32_t>(MessageErrorCode::Stop));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(call->Result().ErrorCode(), MessageErrorCode::Ok);
    EXPECT_EQ(call->Result().Msg()->Name, "first");
}

TEST_F(AwaitingTest, TimeoutResumesOnTheQueueWithoutAMessage)
{
    auto call = Call::Make();
    std::optional<MessageAckOf<ChangeNameACK>> got;
    client::Task<> task = Await(call, got);
    EXPECT_FALSE(task.IsCompleted());
    call->OnError(static_cast<std::int32_t>(MessageErrorCode::Timeout));
    EXPECT_FALSE(got.has_value()); // posted, not inline
    // Exactly one step was posted for the one waiting coroutine, and it runs inside this call.
    EXPECT_EQ(queue.Drain(), 1U);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->ErrorCode(), MessageErrorCode::Timeout);
    EXPECT_EQ(got->Msg(), nullptr);
    // A reply after the timeout is dropped: the result stays Timeout and nothing more is posted.
    call->OnComplete(Reply("late"));
    EXPECT_EQ(call->Result().ErrorCode(), MessageErrorCode::Timeout);
    EXPECT_EQ(queue.Drain(), 0U);
}

TEST_F(AwaitingTest, AwaitingACompletedCallDoesNotSuspend)
{
    auto call = Call::Make();
    call->OnComplete(Reply("done"));
    std::optional<MessageAckOf<ChangeNameACK>> got;
    client::Task<> task = Await(call, got);
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Msg()->Name, "done");
    // An already completed call resumes nobody through the queue, so no step may be left in it.
    EXPECT_EQ(queue.Pending(), 0U);

    bool ran = false;
    // Subscribing after completion runs the callback inside OnCompleted, without a drain.
    call->GetAwaiter().OnCompleted([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(AwaitingTest, TimeoutIsMoreThanTwentySecondsOfUnscaledTime)
{
    auto call = Call::Make();
    kest::Requester<ChangeNameACK> request([](const MessageAckOf<ChangeNameACK>&) {});
    EXPECT_FLOAT_EQ(request.StartTime(), 1.0f);
    // 19 seconds after the start neither has timed out; the 2 seconds added below make it 21, past
    // the limit of 20.
    clock.Advance(19000);
    EXPECT_FALSE(call->IsTimeout());
    EXPECT_FALSE(request.IsTimeout());
    clock.Advance(2000);
    EXPECT_TRUE(call->IsTimeout());
    EXPECT_TRUE(request.IsTimeout());
}

TEST_F(AwaitingTest, RequesterHandsOverReplyAndErrors)
{
    std::vector<MessageAckOf<ChangeNameACK>> got;
    kest::Requester<ChangeNameACK> request([&got](const MessageAckOf<ChangeNameACK>& ack) { got.push_back(ack); });
    request.OnComplete(Reply("x"));
    request.OnError(static_cast<std::int32_t>(MessageErrorCode::Cancel));
    // Unlike a call, the requester has no first-outcome rule: the reply and the later error each
    // reach the callback.
    ASSERT_EQ(got.size(), 2U);
    EXPECT_EQ(got[0].Msg()->Name, "x");
    EXPECT_EQ(got[1].ErrorCode(), MessageErrorCode::Cancel);
    EXPECT_EQ(got[1].Msg(), nullptr);
    // A reply of another class is a programming error.
    EXPECT_THROW(request.OnComplete(SharedMessage(kest::proto::StableProto::New<kest::proto::PingACK>())),
                 mox::InvalidCast);
}

TEST_F(AwaitingTest, CompletionOnAWorkerResumesOnTheMainThread)
{
    auto call = Call::Make();
    std::optional<MessageAckOf<ChangeNameACK>> got;
    std::thread::id where;
    client::Task<> task = Await(call, got, &where);
    std::thread worker([call] { call->OnComplete(Reply("w")); });
    // After the join the reply has certainly arrived, so the empty result below is due to the
    // posting and not to a slow worker.
    worker.join();
    EXPECT_FALSE(got.has_value());
    // The coroutine resumes inside this call, which is why the recorded thread is the test's own.
    queue.Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(got->Msg()->Name, "w");
}

TEST_F(AwaitingTest, DestroyedWaiterIsNeverResumed)
{
    auto call = Call::Make();
    std::optional<MessageAckOf<ChangeNameACK>> got;
    {
        client::Task<> task = Await(call, got);
        EXPECT_FALSE(task.IsCompleted());
    } // the routine is stopped: its frame and awaiter go
    // The waiter went with its task, so completing the call must find nobody to resume and post
    // nothing.
    call->OnComplete(Reply("nobody"));
    EXPECT_EQ(queue.Drain(), 0U);
    EXPECT_FALSE(got.has_value());

    // Destroyed after the completion posted its resume: the posted step finds it cancelled.
    auto second = Call::Make();
    {
        client::Task<> task = Await(second, got);
        second->OnComplete(Reply("late"));
        // The resume step is already queued when the task is destroyed at the end of this block;
        // draining it must not touch the destroyed frame.
        EXPECT_EQ(queue.Pending(), 1U);
    }
    queue.Drain();
    EXPECT_FALSE(got.has_value());
}

// Completion and error race on two threads while the main thread subscribes; without a context the
// continuation runs on whichever thread completes. Every round: exactly one outcome, one run.
TEST_F(AwaitingTest, RacingCompletionsRunEachContinuationOnce)
{
    engine::SyncContext::SetCurrent(nullptr);
    for (int round = 0; round < 300; ++round)
    {
        auto call = Call::Make();
        // Atomic because the continuation may run on either worker or on this thread.
        std::atomic<int> runs{0};
        std::atomic<int> actions{0};
        call->AddCompleteAction([&actions] { actions.fetch_add(1); });
        // Both workers spin on this flag, so they start as close together as possible and either
        // one can win.
        std::atomic<bool> go{false};
        SharedMessage reply = Reply("r");
        std::thread a(
            [&]
            {
                while (!go.load())
                {
                }
                call->OnComplete(reply);
            });
        std::thread b(
            [&]
            {
                while (!go.load())
                {
                }
                call->OnError(static_cast<std::int32_t>(MessageErrorCode::Cancel));
            });
        auto awaiter = call->GetAwaiter();
        go.store(true);
        // Subscribing after the start makes this a third party in the race. If the call is still
        // open, the thread that completes it runs the continuation; if it is already complete, the
        // continuation runs here.
        awaiter.OnCompleted([&] { runs.fetch_add(1); });
        a.join();
        b.join();
        // Drops the test's own reference, now that no worker can be using it.
        reply.reset();
        ASSERT_EQ(runs.load(), 1) << round;
        ASSERT_EQ(actions.load(), 1) << round;
        const MessageAckOf<ChangeNameACK> result = awaiter.GetResult();
        // The result must not be mixed: if the reply won there is a message and Ok, if the error
        // won there is no message and a code other than Ok.
        ASSERT_EQ(result.Msg() != nullptr, result.ErrorCode() == MessageErrorCode::Ok);
    }
}

} // namespace
