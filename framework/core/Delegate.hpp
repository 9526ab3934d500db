#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace mox
{

template <class Signature>
class Delegate;

// One callable with an identity. A delegate bound to (instance, member function) equals every other delegate bound
// to the same pair; a delegate made from a free function equals one made from the same function; a delegate made
// from a lambda or other callable gets a fresh token, which its copies share, so only its copies equal it.
template <class R, class... Args>
class Delegate<R(Args...)>
{
public:
    Delegate() = default;

    template <class C, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, C*, Args...>
    Delegate(C* instance, Method method)
        : m_kind(Kind::Member), m_instance(instance), m_invoke(&InvokeMember<C, Method>)
    {
        static_assert(sizeof(Method) <= sizeof(MethodBytes), "member function pointer too large");
        std::memcpy(m_method.data(), &method, sizeof(Method));
    }

    Delegate(R (*function)(Args...))
        : m_kind(function != nullptr ? Kind::Function : Kind::Empty), m_function(function),
          m_invoke(function != nullptr ? &InvokeFunction : nullptr)
    {
    }

    // Any other callable: stored by value, identified by a new token.
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
             !std::is_function_v<std::remove_cvref_t<F>> && std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        Delegate(F&& callable)
        : m_kind(Kind::Callable), m_token(NextToken()),
          m_callable(std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable))), m_invoke(&InvokeCallable)
    {
    }

    explicit operator bool() const { return m_invoke != nullptr; }

    R operator()(Args... args) const
    {
        if (m_invoke == nullptr)
        {
            throw std::bad_function_call();
        }
        return m_invoke(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        if (a.m_kind != b.m_kind)
        {
            return false;
        }
        switch (a.m_kind)
        {
            case Kind::Empty:
                return true;
            case Kind::Member:
                return a.m_instance == b.m_instance && a.m_invoke == b.m_invoke && a.m_method == b.m_method;
            case Kind::Function:
                return a.m_function == b.m_function;
            case Kind::Callable:
                return a.m_token == b.m_token;
        }
        return false;
    }

private:
    enum class Kind : std::uint8_t
    {
        Empty,
        Member,
        Function,
        Callable,
    };
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = R (*)(const Delegate&, Args&&...);

    static std::uint64_t NextToken()
    {
        static std::atomic<std::uint64_t> s_next{1};
        return s_next.fetch_add(1, std::memory_order_relaxed);
    }

    template <class C, class Method>
    static R InvokeMember(const Delegate& self, Args&&... args)
    {
        Method method;
        std::memcpy(&method, self.m_method.data(), sizeof(Method));
        return std::invoke(method, static_cast<C*>(self.m_instance), std::forward<Args>(args)...);
    }

    static R InvokeFunction(const Delegate& self, Args&&... args)
    {
        return self.m_function(std::forward<Args>(args)...);
    }

    static R InvokeCallable(const Delegate& self, Args&&... args)
    {
        return (*self.m_callable)(std::forward<Args>(args)...);
    }

    Kind m_kind = Kind::Empty;
    void* m_instance = nullptr;
    MethodBytes m_method{};
    R (*m_function)(Args...) = nullptr;
    std::uint64_t m_token = 0;
    // Shared so that copying a delegate (into a snapshot, into a list) never copies the callable itself.
    std::shared_ptr<std::function<R(Args...)>> m_callable;
    Invoker m_invoke = nullptr;
};

namespace detail
{
struct NoLock
{
    void lock() {}
    void unlock() {}
};
} // namespace detail

// An ordered list of delegates, invoked together. Invocation runs over a snapshot of the list taken when it starts,
// in subscription order; duplicates are allowed and each is called; removal takes out the last matching entry; a
// throwing delegate stops the rest of that invocation and the error goes on to the caller.
//
// The list is copy-on-write: subscribing builds a new list, invoking only shares the current one, so a steady
// invocation allocates nothing. With ThreadSafe, subscription and the snapshot are guarded by a mutex and may
// happen on any thread.
template <class Signature, bool ThreadSafe = false>
class MulticastDelegate;

template <class... Args, bool ThreadSafe>
class MulticastDelegate<void(Args...), ThreadSafe>
{
public:
    using DelegateType = Delegate<void(Args...)>;

    MulticastDelegate() = default;
    MulticastDelegate(const MulticastDelegate&) = delete;
    MulticastDelegate& operator=(const MulticastDelegate&) = delete;

    void Add(const DelegateType& handler)
    {
        std::lock_guard lock(m_mutex);
        auto next = m_list ? std::make_shared<List>(*m_list) : std::make_shared<List>();
        next->push_back(handler);
        m_list = std::move(next);
    }

    // Removes the last entry equal to the handler; returns whether one was there.
    bool Remove(const DelegateType& handler)
    {
        std::lock_guard lock(m_mutex);
        if (!m_list)
        {
            return false;
        }
        for (std::size_t i = m_list->size(); i > 0; --i)
        {
            if ((*m_list)[i - 1] == handler)
            {
                if (m_list->size() == 1)
                {
                    m_list.reset();
                    return true;
                }
                auto next = std::make_shared<List>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i - 1));
                m_list = std::move(next);
                return true;
            }
        }
        return false;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_list.reset();
    }

    bool Empty() const { return Snapshot() == nullptr; }

    std::size_t Count() const
    {
        auto list = Snapshot();
        return list ? list->size() : 0;
    }

    // Calls every delegate of the list as it was when the call started. The list object itself is not touched after
    // the snapshot is taken, so a handler may even destroy it.
    void Invoke(Args... args) const
    {
        const std::shared_ptr<const List> list = Snapshot();
        if (!list)
        {
            return;
        }
        for (const DelegateType& handler : *list)
        {
            handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    using List = std::vector<DelegateType>;
    using Mutex = std::conditional_t<ThreadSafe, std::mutex, detail::NoLock>;

    std::shared_ptr<const List> Snapshot() const
    {
        std::lock_guard lock(m_mutex);
        return m_list;
    }

    mutable Mutex m_mutex;
    std::shared_ptr<const List> m_list;
};

} // namespace mox
