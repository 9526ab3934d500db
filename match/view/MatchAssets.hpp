#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace engine
{
class Sprite;
}

namespace client
{

// What the match's view asks of the skins, sounds and effects, which live outside the match: a skin's head and
// body sprites, a named sound (looping or not) and its stop, a named effect at a world position for some
// seconds. The application installs the entries; an unset one does nothing and gives no sprite. Main thread only.
struct MatchAssets
{
    std::function<std::shared_ptr<const engine::Sprite>(std::int32_t skinId)> HeadSkin;
    std::function<std::shared_ptr<const engine::Sprite>(std::int32_t skinId)> BodySkin;
    std::function<void(std::string_view name, bool loop)> PlaySfx;
    std::function<void(std::string_view name)> StopSfx;
    std::function<void(std::string_view name, engine::Vector3 position, std::int32_t seconds)> PlayEffect;

    static MatchAssets& Current();
    // Each calls its entry when it is set.
    static std::shared_ptr<const engine::Sprite> GetHeadSkin(std::int32_t skinId);
    static std::shared_ptr<const engine::Sprite> GetBodySkin(std::int32_t skinId);
    static void Play(std::string_view name, bool loop);
    static void Stop(std::string_view name);
    static void Effect(std::string_view name, engine::Vector3 position, std::int32_t seconds);
};

} // namespace client
