/*
 * Keeps one shared list of frame observers and passes each game creation and executed frame on to
 * it, synchronously and in list order.
 */
#include "match/flow/FrameObservers.hpp"

#include <utility>

namespace client
{

std::vector<std::shared_ptr<IFrameObserver>>& FrameObservers::List()
{
    static std::vector<std::shared_ptr<IFrameObserver>> observers;
    return observers;
}

void FrameObservers::Add(std::shared_ptr<IFrameObserver> observer)
{
    // A null is dropped here because the loops below call through each entry unchecked.
    if (observer != nullptr)
    {
        List().push_back(std::move(observer));
    }
}

void FrameObservers::Clear()
{
    List().clear();
}

void FrameObservers::GameCreated(const InitGameParameters& parameters, const GameContext& context)
{
    // A callback must not call Add or Clear: changing the vector would invalidate this loop.
    for (const std::shared_ptr<IFrameObserver>& observer : List())
    {
        observer->OnGameCreated(parameters, context);
    }
}

void FrameObservers::FrameExecuted(const FrameBuffer& frame, const GameContext& context)
{
    for (const std::shared_ptr<IFrameObserver>& observer : List())
    {
        observer->OnFrameExecuted(frame, context);
    }
}

} // namespace client
