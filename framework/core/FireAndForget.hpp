#pragma once

#include <coroutine>

#include "framework/core/Task.hpp"
#include "platform/engine/Exception.hpp"

namespace client
{

// A coroutine nobody waits for: it starts at once and frees itself when it ends. An exception that escapes it
// is logged. When it waits on something that can no longer complete (a stopped routine, a dropped completion
// source), its frame is destroyed, with its locals and the tasks it awaits.
struct FireAndForget
{
    struct promise_type : detail::TaskPromiseBase
    {
        FireAndForget get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { engine::LogCurrentException("FireAndForget: "); }

        bool IsDetached() const override { return true; }
        void DestroyDetached() override { std::coroutine_handle<promise_type>::from_promise(*this).destroy(); }
    };
};

} // namespace client
