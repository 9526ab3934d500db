/*
 * Looks up the scene manager on every call, so a replaced manager is picked up at once.
 */
#include "match/sync/RenderFrameCount.hpp"

#include "platform/engine/SceneManager.hpp"

namespace client
{

std::uint64_t RenderFrameCount()
{
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    return scenes == nullptr ? 0 : scenes->FrameCount();
}

} // namespace client
