#pragma once

#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace client
{

// One segment of the skin-preview snake: after every rendered frame its height eases toward the part in front
// of it (critically damped, 0.1 s, no speed limit); x and z stay. The template names it "DemoBodypart"; its
// sprite is the renderer of the child "Shape".
class DemoBodypart final : public engine::Component
{
public:
    static constexpr float SmoothTime = 0.1F;

    std::int32_t partIndex = 0;
    engine::ObjectRef<engine::GameObject> owner;
    // The part in front: the previous segment, or the head for the first.
    engine::ObjectRef<engine::GameObject> target;
    engine::ObjectRef<engine::SpriteRenderer> bodyShape;
    float velY = 0.0F;

    void DelayedFollow();

protected:
    void Awake() override;
    void LateUpdate() override { DelayedFollow(); }
};

} // namespace client
