#include "framework/core/Delay.hpp"

#include <string>

#include "framework/core/TimerUtil.hpp"

namespace client
{
namespace
{
Task<> Wait(std::shared_ptr<TaskCompletionSource<>> source)
{
    co_await source->Task();
}
} // namespace

Task<> Delay(std::int32_t ms)
{
    static std::uint64_t counter = 0;
    auto source = std::make_shared<TaskCompletionSource<>>();
    kest::TimerUtil::AddTimer("client.Delay." + std::to_string(++counter), ms, 0,
                              [source]
                              {
                                  if (!source->IsCompleted())
                                  {
                                      source->SetResult();
                                  }
                              });
    return Wait(std::move(source));
}

} // namespace client
