/*
 * Hands the match's view a set of callbacks that forward skin, sound and effect requests to the
 * lobby's systems.
 */
#include "app/client/LobbySystems.hpp"

#include <string_view>

#include "framework/core/MoxWorld.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/skins/DemoSnake.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "match/view/MatchAssets.hpp"

namespace client
{

void InstallLobbySystems()
{
    using mox::core::MoxWorld;
    DemoSnake::RegisterComponents();
    MatchAssets& assets = MatchAssets::Current();
    // Each callback looks its system up when called instead of capturing it, so installing them
    // creates no system and keeps no reference that could outlive the world's own.
    assets.HeadSkin = [](std::int32_t skinId) { return MoxWorld::GetSystem<SkinSystem>().GetHeadSkin(skinId); };
    assets.BodySkin = [](std::int32_t skinId) { return MoxWorld::GetSystem<SkinSystem>().GetBodySkin(skinId); };
    assets.PlaySfx = [](std::string_view name, bool loop) { MoxWorld::GetSystem<AudioSystem>().PlaySfx(name, loop); };
    assets.StopSfx = [](std::string_view name) { MoxWorld::GetSystem<AudioSystem>().StopSfx(name); };
    // The match gives whole seconds, while the effect system is passed a float.
    assets.PlayEffect = [](std::string_view name, engine::Vector3 position, std::int32_t seconds)
    { MoxWorld::GetSystem<EffectSystem>().PlayEffect(name, position, static_cast<float>(seconds)); };
}

} // namespace client
