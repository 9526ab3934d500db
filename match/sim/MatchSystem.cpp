#include "match/sim/MatchSystem.hpp"

#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessageSystem.hpp"
#include "match/sim/GameMessages.hpp"

namespace client
{

void MatchSystem::FixedUpdate(kest::tessel::ecs::Context& ctx)
{
    auto* context = dynamic_cast<GameContext*>(&ctx);
    if (context == nullptr)
    {
        return;
    }
    MatchComponent& match = *context->Match;

    // 1. The behaviour that ticks: the pending state's when there is one, else the current state's.
    MatchState* current = match.State;
    MatchState* pending = current->Next;
    MatchBehaviour* behaviour =
        match.GetBehaviour(pending != nullptr ? pending->MatchBehaviourType : current->MatchBehaviourType);
    // 2. A pending state that has come due becomes current.
    if (pending != nullptr && context->FrameId >= pending->StartFrame)
    {
        if (MatchBehaviour* leaving = match.GetBehaviour(current->MatchBehaviourType))
        {
            leaving->OnDeactivate();
        }
        pending->StartFrame = context->FrameId;
        current->Next = nullptr;
        current->Release();
        match.State = pending;
        if (behaviour != nullptr)
        {
            behaviour->OnActivate();
        }
    }
    // 3. The own snake died last frame: the match ends for this client from the next frame.
    const GameMessageQueue& queue = context->Fc->queue;
    for (std::int32_t i = 0; i < queue.Length(); ++i)
    {
        const auto* death = dynamic_cast<const SnakeDeathMessage*>(queue[i]);
        if (death != nullptr && death->id == Defines::MsgSnakeDeath && death->PlayerComponent != nullptr &&
            death->PlayerComponent->Data.Idx() == context->Self)
        {
            MatchState* end = MatchState::Create(MatchBehaviourType::MatchEnd);
            end->StartFrame = context->FrameId + 1;
            match.SetNextState(end);
        }
    }
    // 4.
    if (behaviour != nullptr)
    {
        behaviour->OnFrameTick();
    }
}

void GameMessageSystem::FixedUpdate(kest::tessel::ecs::Context& ctx)
{
    if (auto* context = dynamic_cast<GameContext*>(&ctx))
    {
        context->Fc->queue.ProcessPendingMessages();
    }
}

void GameMessageSystem::Cleanup(kest::tessel::ecs::Context& ctx)
{
    if (auto* context = dynamic_cast<GameContext*>(&ctx))
    {
        context->Fc->queue.Cleanup();
    }
}

} // namespace client
