#pragma once

#include <memory>
#include <string>

#include "platform/engine/Renderer.hpp"
#include "platform/engine/Sprite.hpp"

namespace engine
{

// Draws a sprite at its object's transform: one world unit per pixelsPerUnit pixels of the sprite, placed by its
// pivot. Without a sprite nothing is drawn.
class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer() = default;

    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }

    // Of the sprite: its name ("" without one), its size in pixels and its pixels per unit (zero and 100
    // without one).
    std::string spriteName() const { return m_sprite ? m_sprite->name() : std::string(); }
    Vector2 spriteSize() const { return m_sprite ? m_sprite->size() : Vector2::zero; }
    float pixelsPerUnit() const { return m_sprite ? m_sprite->pixelsPerUnit() : Sprite::DefaultPixelsPerUnit; }

private:
    std::shared_ptr<const Sprite> m_sprite;
};

} // namespace engine
