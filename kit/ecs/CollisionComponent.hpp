#pragma once

#include "kit/math/DRect.hpp"

namespace client
{

// A placeholder collision shape: a rectangle (x, y, width, height) of single-precision values.
class CollisionComponent
{
public:
    kest::tessel::DRect Rect;
};

} // namespace client
