#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class MeshRenderer;
class Sprite;
struct Material;
} // namespace engine

namespace client
{

// Matches the head and body sprites shipped with the client ("SnakeHeads", "SnakeBodies") to the rows of the
// design table SkinShop and gives them out by skin id; also the floor backgrounds of "Materials". Skin ids come
// from the game server, so an id without a sprite never raises: it is logged once and gets the first row's
// sprite. A world system; main thread only.
class SkinSystem final : public mox::core::ISystem
{
    MOX_TYPE_NAME(SkinSystem, "SkinSystem")

public:
    static constexpr std::string_view HeadsFolder = "SnakeHeads";
    static constexpr std::string_view BodiesFolder = "SnakeBodies";
    static constexpr std::string_view MaterialsFolder = "Materials";
    // The stored floor choice, shared with the offline arena.
    static constexpr std::string_view SelectedPitSkinID = "SelectedPitSkinID";
    // The id that asks for a random skin.
    static constexpr std::int32_t RandomSkin = -1;
    // At most this many unknown ids are logged, one line each.
    static constexpr std::size_t MaxLoggedIds = 256;

    SkinSystem();
    ~SkinSystem() override;

    void OnInitialize() override {}
    void OnDeInitialize() override {}

    // The sprites matched to the SkinShop rows in table order (the first sprite and the first row of an id win;
    // another is one error line), then the backgrounds.
    void LoadAllSkins();
    // The sprite of the id; -1 draws one of the ids that have a sprite (engine::Random, in table order). An id
    // without one: the first row's sprite and one warning per id. No sprite at all: nullptr and one error line.
    std::shared_ptr<const engine::Sprite> GetHeadSkin(std::int32_t skinID);
    std::shared_ptr<const engine::Sprite> GetBodySkin(std::int32_t skinID);

    // The renderer of the scene object "Floor" (found on first use) gets the background of the stored
    // "SelectedPitSkinID"; an index outside the list changes nothing (one warning).
    void UpdatePitBackground();
    // The known floor gets a random background.
    void RandomizeMainBG();

    const std::map<std::int32_t, std::shared_ptr<const engine::Sprite>>& availableHeadSkins() const
    {
        return m_heads.sprites;
    }
    const std::map<std::int32_t, std::shared_ptr<const engine::Sprite>>& availableBodySkins() const
    {
        return m_bodies.sprites;
    }
    const std::vector<std::shared_ptr<const engine::Material>>& availableBackgrounds() const
    {
        return m_availableBackgrounds;
    }

private:
    struct Skins
    {
        std::map<std::int32_t, std::shared_ptr<const engine::Sprite>> sprites;
        // The ids that have a sprite, in table order: what a random draw picks from.
        std::vector<std::int32_t> ids;
        std::set<std::int32_t> logged;
        bool loggedEmpty = false;
    };

    static std::shared_ptr<const engine::Sprite> Give(Skins& skins, std::int32_t skinID, std::string_view kind);
    engine::MeshRenderer* Floor();

    Skins m_heads;
    Skins m_bodies;
    engine::ObjectRef<engine::MeshRenderer> m_gameBg;
    std::vector<std::shared_ptr<const engine::Material>> m_availableBackgrounds;
};

} // namespace client
