#pragma once

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector3.hpp"

namespace client
{

// A round collider; no match code makes one and no two of them ever collide.
class Collider
{
public:
    explicit Collider(kest::tessel::DFloat radius) : Radius(radius) {}

    static bool CollideTest(const Collider& a, const Collider& b)
    {
        static_cast<void>(a);
        static_cast<void>(b);
        return false;
    }

    kest::tessel::DFloat Radius;
    kest::tessel::DVector3 Position = kest::tessel::DVector3::zero;
};

} // namespace client
