/*
 * Forwards skin, sound and effect requests to callbacks held in one process-wide table, testing
 * each callback first because calling an empty std::function throws.
 */
#include "match/view/MatchAssets.hpp"

#include "platform/engine/Sprite.hpp"

namespace client
{

MatchAssets& MatchAssets::Current()
{
    // Built on the first call with its entries unset; whoever installs callbacks writes through
    // this reference, which later calls share.
    static MatchAssets assets;
    return assets;
}

std::shared_ptr<const engine::Sprite> MatchAssets::GetHeadSkin(std::int32_t skinId)
{
    return Current().HeadSkin ? Current().HeadSkin(skinId) : nullptr;
}

std::shared_ptr<const engine::Sprite> MatchAssets::GetBodySkin(std::int32_t skinId)
{
    return Current().BodySkin ? Current().BodySkin(skinId) : nullptr;
}

void MatchAssets::Play(std::string_view name, bool loop)
{
    if (Current().PlaySfx)
    {
        Current().PlaySfx(name, loop);
    }
}

void MatchAssets::Stop(std::string_view name)
{
    if (Current().StopSfx)
    {
        Current().StopSfx(name);
    }
}

void MatchAssets::Effect(std::string_view name, engine::Vector3 position, std::int32_t seconds)
{
    if (Current().PlayEffect)
    {
        Current().PlayEffect(name, position, seconds);
    }
}

} // namespace client
