#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Color.hpp"

namespace engine
{

class Image;

// What a mesh is drawn with, as the resource store describes it in "<name>.mat.json":
//     {"color": "#RRGGBB" or "#RRGGBBAA", "texture": "Maps/Floor"}
// both optional (white, no picture); the texture is the resource path of a PNG picture.
struct Material
{
    static constexpr std::size_t MaxBytes = 64u * 1024u;

    std::string name;
    Color color = Color::white;
    std::shared_ptr<const Image> texture;

    // The material of `bytes` (its texture loaded through the resources), or none with `error` saying why.
    static std::shared_ptr<const Material> Parse(std::string name, std::string_view bytes, std::string& error);
};

} // namespace engine
