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
    assets.HeadSkin = [](std::int32_t id) { return Skin("Head" + std::to_string(id)); };
    assets.BodySkin = [](std::int32_t id) { return Skin("Body" + std::to_string(id)); };
    assets.PlaySfx = [this](std::string_view name, bool loop)
    { Calls.push_back("PlaySfx " + std::string(name) + (loop ? " loop" : "")); };
    assets.StopSfx = [this](std::string_view name) { Calls.push_back("StopSfx " + std::string(name)); };
    assets.PlayEffect = [this](std::string_view name, engine::Vector3, std::int32_t seconds)
    { Calls.push_back("PlayEffect " + std::string(name) + " " + std::to_string(seconds)); };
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
        if (std::string_view(call).substr(0, prefix.size()) == prefix)
        {
            found.push_back(call);
        }
    }
    return found;
}

} // namespace testing_support
