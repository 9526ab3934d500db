#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace wallet
{

// A wallet event: handlers subscribed by token, called in subscription order on the thread that raises it, over
// a snapshot (a handler may unsubscribe itself). Subscribing, unsubscribing and raising are safe from any
// thread.
template <class... Args>
class Event
{
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Token Subscribe(Handler handler)
    {
        std::lock_guard lock(m_mutex);
        const Token token = m_next++;
        m_handlers.emplace_back(token, std::move(handler));
        return token;
    }
    void Unsubscribe(Token token)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise(Args... args) const
    {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_handlers;
        }
        for (const auto& [token, handler] : snapshot)
        {
            handler(args...);
        }
    }
    std::size_t Count() const
    {
        std::lock_guard lock(m_mutex);
        return m_handlers.size();
    }

private:
    mutable std::mutex m_mutex;
    Token m_next = 1;
    std::vector<std::pair<Token, Handler>> m_handlers;
};

} // namespace wallet
