// The frame-stream fuzz target runs without a scene: no scene manager, no render frames.
#include "match/sync/RenderFrameCount.hpp"
#include "platform/engine/SceneManager.hpp"

namespace engine
{
SceneManager* SceneManager::Current()
{
    return nullptr;
}
} // namespace engine

namespace client
{
std::uint64_t RenderFrameCount()
{
    return 0;
}
} // namespace client
