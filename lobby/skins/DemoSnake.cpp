/*
 * Builds the skin-preview snake and paints it with a chosen skin. Awake finds the template's parts
 * and loads the segment template, which segment building needs. CreateDemoSnake settles on a skin
 * and starts a coroutine that adds one segment per frame, each following the one before it.
 * PreviewSkin repaints what exists and stores the id in previewSkinId, from which segments added
 * later take their sprite.
 */
#include "lobby/skins/DemoSnake.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/MoxWorld.hpp"
#include "framework/data/GlobalData.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "lobby/skins/DemoBodypart.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "match/sim/GameConfig.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"

namespace client
{
namespace
{

constexpr std::string_view SegmentName = "BodyPart";

engine::Component* MakeDemoSnake(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<DemoSnake>();
}

engine::Component* MakeDemoBodypart(engine::GameObject& gameObject)
{
    return gameObject.AddComponent<DemoBodypart>();
}

// The segment template: the child "BodyPart" of the preview template, made active. nullptr with one error line
// when the preview template has none.
std::shared_ptr<const engine::ObjectTemplate> SegmentTemplate()
{
    const std::shared_ptr<const engine::ObjectTemplate> preview =
        engine::Resources::LoadAs<engine::ObjectTemplate>(DemoSnake::TemplatePath);
    // A preview template that does not load ends here, without the error line below.
    if (!preview)
    {
        return nullptr;
    }
    // Parsing is set not to throw: bad JSON gives a discarded value, which fails the object test
    // and ends at the error line.
    nlohmann::json parsed = nlohmann::json::parse(preview->bytes(), nullptr, false);
    if (parsed.is_object() && parsed.contains("children") && parsed["children"].is_array())
    {
        for (nlohmann::json& child : parsed["children"])
        {
            if (child.is_object() && child.value("name", std::string()) == SegmentName)
            {
                // Changes only the parsed copy, so the preview template keeps its own flag while
                // segments made from this one start active.
                child["active"] = true;
                return std::make_shared<const engine::ObjectTemplate>(std::string(SegmentName), child.dump(),
                                                                      std::string(DemoSnake::TemplatePath) + "/" +
                                                                          std::string(SegmentName));
            }
        }
    }
    engine::Log::Error(std::string("DemoSnake--") + std::string(DemoSnake::TemplatePath) + " has no child " +
                       std::string(SegmentName));
    return nullptr;
}

SkinSystem& Skins()
{
    return mox::core::MoxWorld::GetSystem<SkinSystem>();
}

} // namespace

void DemoSnake::RegisterComponents()
{
    // Templates refer to components by name, so these strings must match the ones the preview
    // template uses.
    engine::ComponentFactories::Add("DemoSnake", &MakeDemoSnake);
    engine::ComponentFactories::Add("DemoBodypart", &MakeDemoBodypart);
}

void DemoSnake::Awake()
{
    engine::GameObject& self = gameObject();
    headPart = self.FindChild("Head");
    if (engine::GameObject* shape = self.Find("Head/Shape"))
    {
        headShape = shape->GetComponent<engine::SpriteRenderer>();
    }
    bodyPart = self.FindChild(SegmentName);
    bodyPartsHolder = self.FindChild("Bodies");
    totalBodyParts = 0;
    bodyParts.clear();
    lastBodypart.Reset();
    // If the child is missing, m_segment is not loaded here, and AddBodyPartMain adds nothing
    // while it is empty.
    if (bodyPart)
    {
        m_segment = SegmentTemplate();
    }
}

// Without a signed-in player's TeamInfo the first SkinShop row stands in, or 0 when the table is
// empty.
std::int32_t DemoSnake::CurrentSkinId()
{
    const auto* session = mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
    if (session != nullptr && session->TeamInfo)
    {
        return session->TeamInfo->CurrentSkinId;
    }
    const auto& rows = kest::table::GlobalData::Table.SkinShop;
    return rows.empty() ? 0 : rows.front().ID;
}

void DemoSnake::CreateDemoSnake()
{
    // A skin already chosen through PreviewSkin is kept, not overwritten by the current one.
    if (!previewSkinId)
    {
        PreviewSkin(CurrentSkinId());
    }
    StartCoroutine(AddBodyPartCo(GameConfig::DemoSnakeBodyCount));
}

void DemoSnake::PreviewSkin(std::int32_t skinId)
{
    // Stored even if no sprite can be set yet, because the coroutine may still be adding segments
    // that need it.
    previewSkinId = skinId;
    if (engine::SpriteRenderer* head = headShape.Get())
    {
        head->SetSprite(Skins().GetHeadSkin(skinId));
    }
    for (const auto& part : bodyParts)
    {
        engine::GameObject* segment = part.Get();
        DemoBodypart* body = segment != nullptr ? segment->GetComponent<DemoBodypart>() : nullptr;
        if (body != nullptr && body->bodyShape)
        {
            body->bodyShape->SetSprite(Skins().GetBodySkin(skinId));
        }
    }
}

void DemoSnake::AddBodyPart(std::int32_t amount)
{
    StartCoroutine(AddBodyPartCo(amount));
}

// Spreads the work over frames, one segment before each wait; an amount of 0 or less adds none.
engine::Routine DemoSnake::AddBodyPartCo(std::int32_t amount)
{
    for (std::int32_t i = 0; i < amount; ++i)
    {
        AddBodyPartMain();
        co_yield engine::WaitForEndOfFrame{};
    }
}

void DemoSnake::AddBodyPartMain()
{
    engine::GameObject* holder = bodyPartsHolder.Get();
    if (holder == nullptr || !m_segment)
    {
        return;
    }
    engine::GameObject* last = lastBodypart.Get();
    // Each segment starts one BodyOffset to the left of the last, the first one from the snake's
    // own position. With an offset of 0.5 and the snake at x 2, they start at 1.5, 1.0 and 0.5.
    engine::Vector3 position = last != nullptr ? last->transform().position() : gameObject().transform().position();
    position.x -= GameConfig::BodyOffset.f();
    engine::GameObject* part =
        gameObject().manager().Instantiate(*m_segment, nullptr, position, engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    // A failed copy leaves the count and the last segment unchanged, so the numbering has no gap.
    if (part == nullptr)
    {
        return;
    }
    bodyParts.emplace_back(part);
    DemoBodypart* body = part->GetComponent<DemoBodypart>();
    if (body != nullptr)
    {
        body->partIndex = totalBodyParts;
        body->owner = &gameObject();
        body->target = last != nullptr ? last : headPart.Get();
        // DemoBodypart::Awake fills bodyShape, so there is a sprite to set only if that has run
        // and found the child.
        if (engine::SpriteRenderer* shape = body->bodyShape.Get())
        {
            shape->SetSprite(Skins().GetBodySkin(previewSkinId.value_or(CurrentSkinId())));
        }
    }
    part->SetName("Body-" + std::to_string(totalBodyParts));
    part->SetParent(holder, true);
    // Local z depends on the parent, so it is set after SetParent. It grows with the index:
    // segment 0 lies at one SizeScale, segment 2 at three.
    engine::Vector3 local = part->transform().localPosition();
    local.z = static_cast<float>(totalBodyParts + 1) * GameConfig::SizeScale.f();
    part->transform().SetLocalPosition(local);
    lastBodypart = part;
    // Counted last, because the index, the name and the depth above must all use the same number.
    ++totalBodyParts;
}

} // namespace client
