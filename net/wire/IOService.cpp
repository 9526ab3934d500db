/*
 * Keeps one io_context running on a dedicated thread from construction until the destructor stops
 * the loop and joins.
 */
#include "net/wire/IOService.hpp"

#include <asio.hpp>

#include "platform/engine/Exception.hpp"

namespace kest::network
{

struct IOService::Impl
{
    asio::io_context context{1};
    // Without this guard run() would return as soon as nothing was pending, and later completions
    // would find no thread.
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
};

IOService::IOService() : m_impl(std::make_unique<Impl>())
{
    m_thread = std::thread(
        [impl = m_impl.get()]
        {
            for (;;)
            {
                try
                {
                    // After a handler throws, run() may be called again without a restart, so the
                    // loop just re-enters it.
                    impl->context.run();
                    return;
                }
                catch (...)
                {
                    engine::LogCurrentException("network completion failed: ");
                }
            }
        });
}

IOService::~IOService()
{
    m_impl->work.reset();
    m_impl->context.stop();
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

asio::io_context& IOService::Context()
{
    return m_impl->context;
}

IOService& IOService::Shared()
{
    static IOService* const s_shared = new IOService();
    return *s_shared;
}

} // namespace kest::network
