#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace engine
{

class Image;

// A picture to draw, as the resource store describes it in "<name>.sprite.json":
//     {"width": 128, "height": 64, "pivot": [0.5, 0.5], "pixelsPerUnit": 100}
// width and height in pixels (above 0, at most MaxSide), the pivot as a fraction of the size (default the
// centre), pixels per world unit (above 0, default 100). Other fields are left to the drawing layer. Immutable.
class Sprite
{
public:
    static constexpr std::size_t MaxBytes = 64u * 1024u;
    static constexpr float MaxSide = 16384;
    static constexpr float DefaultPixelsPerUnit = 100;

    Sprite(std::string name, Vector2 size, Vector2 pivot, float pixelsPerUnit,
           std::shared_ptr<const Image> texture = nullptr)
        : m_name(std::move(name)), m_size(size), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit),
          m_texture(std::move(texture))
    {
    }

    // The sprite described by `bytes`, or nullptr with `error` saying what is wrong.
    static std::shared_ptr<const Sprite> Parse(std::string name, std::string_view bytes, std::string& error);

    const std::string& name() const { return m_name; }
    // In pixels.
    Vector2 size() const { return m_size; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // The size in world units: size / pixelsPerUnit.
    Vector2 worldSize() const { return m_size / m_pixelsPerUnit; }
    // Its pixels ("<name>.png" beside the description), or none: then it is drawn as a white rectangle tinted by
    // its renderer.
    const std::shared_ptr<const Image>& texture() const { return m_texture; }

private:
    std::string m_name;
    Vector2 m_size;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    std::shared_ptr<const Image> m_texture;
};

} // namespace engine
