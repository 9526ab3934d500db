/*
 * Builds two lookups from skin id to sprite, one for heads and one for bodies, by joining the
 * SkinShop rows with the sprites loaded from the resource folders. LoadAllSkins has to run first:
 * until then both lookups and the background list are empty. Both getters go through Give, which
 * draws random ids, falls back for unknown ones and limits the logging. The background methods
 * share a remembered reference to the floor's renderer; only UpdatePitBackground searches the
 * scene for it, so RandomizeMainBG changes nothing until that search has succeeded.
 */
#include "lobby/skins/SkinSystem.hpp"

#include <string>

#include <fmt/format.h>

#include "framework/data/GlobalData.hpp"
#include "lobby/main/ClientControl.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "platform/render/Material.hpp"

namespace client
{
namespace
{

using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

// Files the sprites of `name` under the row's id: the first sprite of the name, once per id.
void Match(const SpriteList& sprites, const std::string& name, std::int32_t id,
           std::map<std::int32_t, std::shared_ptr<const engine::Sprite>>& byId, std::vector<std::int32_t>& ids,
           std::string_view kind)
{
    // Set by the first sprite of this name, so that further ones are reported instead of filed.
    bool matched = false;
    for (const auto& sprite : sprites)
    {
        if (sprite->name() != name)
        {
            continue;
        }
        if (matched)
        {
            engine::Log::Error(fmt::format("SkinSystem--a second {} sprite \"{}\"; the first is kept", kind, name));
            continue;
        }
        matched = true;
        // emplace leaves an existing entry alone, and the id is listed only when it was really
        // inserted. So `ids` and the keys of `byId` hold the same values, which Give relies on.
        if (byId.emplace(id, sprite).second)
        {
            ids.push_back(id);
        }
    }
}

// A renderer names its material by resource path.
std::string MaterialPath(const engine::Material& material)
{
    // A material named "Sand" gives "Materials/Sand".
    return fmt::format("{}/{}", SkinSystem::MaterialsFolder, material.name);
}

} // namespace

SkinSystem::SkinSystem() = default;
SkinSystem::~SkinSystem() = default;

void SkinSystem::LoadAllSkins()
{
    const SpriteList heads = engine::Resources::LoadAll<engine::Sprite>(HeadsFolder);
    const SpriteList bodies = engine::Resources::LoadAll<engine::Sprite>(BodiesFolder);
    // Fresh records also forget which ids were logged, so each warning can appear once more after
    // a reload.
    m_heads = Skins{};
    m_bodies = Skins{};
    std::set<std::int32_t> rows;
    for (const kest::table::SkinShopDefine& row : kest::table::GlobalData::Table.SkinShop)
    {
        // The id counts as taken even when the row matches no sprite; a later row of the same id
        // cannot fill the gap.
        if (!rows.insert(row.ID).second)
        {
            engine::Log::Error(fmt::format("SkinSystem--a second SkinShop row of id {}; the first is kept", row.ID));
            continue;
        }
        Match(heads, row.HeadName, row.ID, m_heads.sprites, m_heads.ids, "head");
        Match(bodies, row.BodyName, row.ID, m_bodies.sprites, m_bodies.ids, "body");
    }
    m_availableBackgrounds = engine::Resources::LoadAll<engine::Material>(MaterialsFolder);
}

std::shared_ptr<const engine::Sprite> SkinSystem::Give(Skins& skins, std::int32_t skinID, std::string_view kind)
{
    // Past this check `ids` has a first element, which the random draw and the fallback both need.
    if (skins.ids.empty())
    {
        if (!skins.loggedEmpty)
        {
            skins.loggedEmpty = true;
            engine::Log::Error(fmt::format("SkinSystem--no {} sprites are loaded", kind));
        }
        return nullptr;
    }
    if (skinID == RandomSkin)
    {
        // The draw relies on Range leaving out its upper bound: with three ids the index must be
        // 0, 1 or 2.
        skinID =
            skins.ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(skins.ids.size())))];
    }
    if (const auto found = skins.sprites.find(skinID); found != skins.sprites.end())
    {
        return found->second;
    }
    // The size is tested before the insert, so the set stops growing at MaxLoggedIds. Further
    // unknown ids still get the fallback sprite, just without a warning.
    if (skins.logged.size() < MaxLoggedIds && skins.logged.insert(skinID).second)
    {
        engine::Log::Warning(fmt::format("SkinSystem--no {} sprite for skin id {}; the skin of id {} is used", kind,
                                         skinID, skins.ids.front()));
    }
    // at() cannot throw here, since every listed id has a sprite.
    return skins.sprites.at(skins.ids.front());
}

std::shared_ptr<const engine::Sprite> SkinSystem::GetHeadSkin(std::int32_t skinID)
{
    return Give(m_heads, skinID, "head");
}

std::shared_ptr<const engine::Sprite> SkinSystem::GetBodySkin(std::int32_t skinID)
{
    return Give(m_bodies, skinID, "body");
}

engine::MeshRenderer* SkinSystem::Floor()
{
    // While the reference gives null the scene is searched again on each call, so a floor that
    // appears later is still found.
    if (engine::MeshRenderer* known = m_gameBg.Get())
    {
        return known;
    }
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::GameObject* floor = scenes != nullptr ? scenes->Find("Floor") : nullptr;
    m_gameBg = floor != nullptr ? floor->GetComponent<engine::MeshRenderer>() : nullptr;
    return m_gameBg.Get();
}

void SkinSystem::UpdatePitBackground()
{
    engine::MeshRenderer* floor = Floor();
    if (floor == nullptr)
    {
        return;
    }
    // With nothing stored, the first background is chosen.
    const std::int32_t index = StoredSettingsOfRun().GetInt(SelectedPitSkinID, 0);
    // With four backgrounds 0 to 3 pass and 4 is refused; with an empty list even the default 0
    // is.
    if (index < 0 || static_cast<std::size_t>(index) >= m_availableBackgrounds.size())
    {
        engine::Log::Warning(fmt::format("SkinSystem--the stored {} {} names no background (there are {})",
                                         SelectedPitSkinID, index, m_availableBackgrounds.size()));
        return;
    }
    floor->SetMaterialName(MaterialPath(*m_availableBackgrounds[static_cast<std::size_t>(index)]));
}

void SkinSystem::RandomizeMainBG()
{
    engine::MeshRenderer* floor = m_gameBg.Get();
    if (floor == nullptr || m_availableBackgrounds.empty())
    {
        return;
    }
    const auto index =
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(m_availableBackgrounds.size())));
    floor->SetMaterialName(MaterialPath(*m_availableBackgrounds[index]));
}

} // namespace client
