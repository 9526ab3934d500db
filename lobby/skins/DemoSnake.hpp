#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/Routine.hpp"

namespace engine
{
class GameObject;
class ObjectTemplate;
class SpriteRenderer;
} // namespace engine

namespace client
{

// The skin-preview snake of the skin shop, the component "DemoSnake" of the template "Prefabs/DemoSnake": a
// head and, one per rendered frame, GameConfig::DemoSnakeBodyCount segments laid out behind it, each showing the
// chosen skin. It does not move by itself. The template's children: "Head" (its child "Shape" has the head's
// sprite), "BodyPart" (the segment template, inactive, with a DemoBodypart) and "Bodies" (the segments' parent).
// Main thread only.
class DemoSnake final : public engine::Component
{
public:
    static constexpr std::string_view TemplatePath = "Prefabs/DemoSnake";

    // Offers "DemoSnake" and "DemoBodypart" to object templates (engine::ComponentFactories).
    static void RegisterComponents();

    // Shows the signed-in player's skin unless one was chosen, then adds the segments.
    void CreateDemoSnake();
    // Remembers the skin; the head and every segment made so far show it.
    void PreviewSkin(std::int32_t skinId);
    void AddBodyPart(std::int32_t amount);
    engine::Routine AddBodyPartCo(std::int32_t amount);
    // One segment behind the last (or behind the preview object), BodyOffset to the left, turned 90 degrees
    // about x, named "Body-<n>" under the holder, its local z (n + 1) * SizeScale.
    void AddBodyPartMain();

    engine::ObjectRef<engine::SpriteRenderer> headShape;
    engine::ObjectRef<engine::GameObject> headPart;
    engine::ObjectRef<engine::GameObject> bodyPart;
    engine::ObjectRef<engine::GameObject> bodyPartsHolder;
    std::int32_t totalBodyParts = 0;
    std::vector<engine::ObjectRef<engine::GameObject>> bodyParts;
    engine::ObjectRef<engine::GameObject> lastBodypart;
    std::optional<std::int32_t> previewSkinId;
    std::int32_t skinID = 0;

protected:
    void Awake() override;
    void Start() override { CreateDemoSnake(); }

private:
    // The skin of the signed-in player (CurrentSkinId of the login's team record); without one, the first
    // SkinShop row's.
    static std::int32_t CurrentSkinId();

    std::shared_ptr<const engine::ObjectTemplate> m_segment;
};

} // namespace client
