/*
 * Replaces the skin, sound and effect entries of the current MatchAssets with lambdas that consult
 * the copy saved at construction. Sounds and effects are written to Calls and then forwarded when
 * the saved entry is set; skins are not recorded, and an unset one is made up as a named sprite.
 */
#include "tests/support/RecordingMatchAssets.hpp"

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Sprite.hpp"

namespace testing_support
{

namespace
{

std::shared_ptr<const engine::Sprite> Skin(std::string name)
{
    return std::make_shared<const engine::Sprite>(std::move(name), engine::Vector2{64, 64}, engine::Vector2{0.5F, 0.5F},
                                                  engine::Sprite::DefaultPixelsPerUnit);
}

} // namespace

RecordingMatchAssets::RecordingMatchAssets() : m_saved(client::MatchAssets::Current())
{
    client::MatchAssets& assets = client::MatchAssets::Current();
    // Bound to the member, not to a local copy, so the skin lambdas stay usable after the
    // constructor and for as long as this object lives.
    const client::MatchAssets& saved = m_saved;
    assets.HeadSkin = [&saved](std::int32_t id)
    { return saved.HeadSkin ? saved.HeadSkin(id) : Skin("Head" + std::to_string(id)); };
    assets.BodySkin = [&saved](std::int32_t id)
    { return saved.BodySkin ? saved.BodySkin(id) : Skin("Body" + std::to_string(id)); };
    assets.PlaySfx = [this](std::string_view name, bool loop)
    {
        // Written down before forwarding, so the call is on record even if the real entry throws.
        Calls.push_back("PlaySfx " + std::string(name) + (loop ? " loop" : ""));
        if (m_saved.PlaySfx)
        {
            m_saved.PlaySfx(name, loop);
        }
    };
    assets.StopSfx = [this](std::string_view name)
    {
        Calls.push_back("StopSfx " + std::string(name));
        if (m_saved.StopSfx)
        {
            m_saved.StopSfx(name);
        }
    };
    assets.PlayEffect = [this](std::string_view name, engine::Vector3 position, std::int32_t seconds)
    {
        Calls.push_back("PlayEffect " + std::string(name) + " " + std::to_string(seconds));
        if (m_saved.PlayEffect)
        {
            m_saved.PlayEffect(name, position, seconds);
        }
    };
}

RecordingMatchAssets::~RecordingMatchAssets()
{
    client::MatchAssets::Current() = std::move(m_saved);
}

std::vector<std::string> RecordingMatchAssets::With(std::string_view prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : Calls)
    {
        // substr stops at the end of the text, so a call shorter than the prefix just compares
        // unequal; an empty prefix finds every call.
        if (std::string_view(call).substr(0, prefix.size()) == prefix)
        {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace testing_support
