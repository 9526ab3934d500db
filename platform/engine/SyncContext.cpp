/*
 * Keeps one current-context pointer per thread; it is not owned, so whoever sets it must clear it
 * before the context dies.
 */
#include "platform/engine/SyncContext.hpp"

namespace engine
{
namespace
{
thread_local SyncContext* t_current = nullptr;
} // namespace

SyncContext* SyncContext::Current()
{
    return t_current;
}

void SyncContext::SetCurrent(SyncContext* context)
{
    t_current = context;
}

} // namespace engine
