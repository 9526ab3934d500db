#pragma once

#include <algorithm>
#include <vector>

#include "framework/core/Task.hpp"
#include "platform/engine/Exception.hpp"

namespace client
{

// Holds the tasks an owner spawned. Destroying the scope (or Cancel) destroys the frames still suspended, so
// nothing an owner started outlives it. An exception of a spawned task is logged when it completes.
class TaskScope
{
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { Cancel(); }

    template <class T>
    void Spawn(Task<T> task)
    {
        Prune();
        Task<void> held = Watch(std::move(task));
        if (!held.IsCompleted())
        {
            m_tasks.push_back(std::move(held));
        }
    }

    // Destroys every task still running.
    void Cancel()
    {
        std::vector<Task<void>> tasks;
        tasks.swap(m_tasks);
        tasks.clear();
    }

    std::size_t Pending()
    {
        Prune();
        return m_tasks.size();
    }

private:
    template <class T>
    static Task<void> Watch(Task<T> task)
    {
        try
        {
            co_await task;
        }
        catch (...)
        {
            engine::LogCurrentException("Task failed: ");
        }
    }

    void Prune()
    {
        std::erase_if(m_tasks, [](const Task<void>& task) { return task.IsCompleted(); });
    }

    std::vector<Task<void>> m_tasks;
};

} // namespace client
