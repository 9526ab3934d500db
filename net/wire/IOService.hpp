#pragma once

#include <memory>
#include <thread>

namespace asio
{
class io_context;
}

namespace kest::network
{

// Runs asio completions (connects, receives, name lookups) on one thread of its own, from construction to
// destruction. An exception out of a completion is logged and the thread goes on. The sockets post every use of
// their asio objects to this thread; only the send writes the native handle from the main thread.
class IOService
{
public:
    IOService();
    ~IOService();
    IOService(const IOService&) = delete;
    IOService& operator=(const IOService&) = delete;

    asio::io_context& Context();
    bool IsServiceThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    // The process-wide service the sockets use unless given another; made on first use, never destroyed.
    static IOService& Shared();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::thread m_thread;
};

} // namespace kest::network
