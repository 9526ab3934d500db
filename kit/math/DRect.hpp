/*
 * Declares a rectangle that stores only its min corner and size and computes the rest on request.
 * Plain field accessors are inline, while edge, corner and containment logic lives in bodies
 * instantiated once per policy. The setters come in two kinds: those that move the rectangle and
 * those that drag one edge and resize it, so picking the wrong one silently changes the size.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "kit/math/DFloat.hpp"
#include "kit/math/DVector2.hpp"
#include "kit/math/DVector3.hpp"
#include "kit/math/Policy.hpp"

namespace kest::tessel
{

// An axis-aligned rectangle stored as a corner and a size; a negative size is kept, and the maxima are always
// computed, xMax as m_Width + m_XMin.
template <KitPolicy P>
struct DRectT
{
    // The edge opposite the max, not necessarily the smaller one: with a negative width, xMin() is
    // greater than xMax().
    DFloat m_XMin;
    DFloat m_YMin;
    DFloat m_Width;
    DFloat m_Height;

    constexpr DRectT() = default;
    constexpr DRectT(DFloat x_, DFloat y_, DFloat width_, DFloat height_)
        : m_XMin(x_), m_YMin(y_), m_Width(width_), m_Height(height_)
    {
    }
    constexpr DRectT(float x_, float y_, float width_, float height_)
        : DRectT(DFloat(x_), DFloat(y_), DFloat(width_), DFloat(height_))
    {
    }
    constexpr DRectT(const DVector2T<P>& position_, const DVector2T<P>& size_)
        : DRectT(position_.x, position_.y, size_.x, size_.y)
    {
    }
    // Converts implicitly between policies by copying the four fields; the constraint leaves
    // same-policy copies to the ordinary copy constructor.
    template <KitPolicy Q>
    requires(!std::same_as<P, Q>) constexpr DRectT(const DRectT<Q>& o)
        : m_XMin(o.m_XMin), m_YMin(o.m_YMin), m_Width(o.m_Width), m_Height(o.m_Height)
    {
    }

    // Takes its zeros from DFloat's default value, through the default constructor.
    static constexpr DRectT zero() { return DRectT(); }
    static DRectT MinMaxRect(DFloat xmin, DFloat ymin, DFloat xmax, DFloat ymax);
    void Set(DFloat x_, DFloat y_, DFloat width_, DFloat height_);

    DFloat x() const { return m_XMin; }
    DFloat y() const { return m_YMin; }
    // Moves the rectangle and keeps its width, although x() and xMin() read the same field;
    // set_xMin keeps the right edge instead.
    void set_x(DFloat v) { m_XMin = v; }
    void set_y(DFloat v) { m_YMin = v; }
    DFloat xMin() const { return m_XMin; }
    DFloat yMin() const { return m_YMin; }
    void set_xMin(DFloat v);
    void set_yMin(DFloat v);
    DFloat xMax() const;
    DFloat yMax() const;
    void set_xMax(DFloat v);
    void set_yMax(DFloat v);
    DFloat width() const { return m_Width; }
    DFloat height() const { return m_Height; }
    // Keeps the min corner, so the max edge moves with the new width.
    void set_width(DFloat v) { m_Width = v; }
    void set_height(DFloat v) { m_Height = v; }
    DVector2T<P> position() const { return DVector2T<P>(m_XMin, m_YMin); }
    void set_position(const DVector2T<P>& v);
    DVector2T<P> size() const { return DVector2T<P>(m_Width, m_Height); }
    void set_size(const DVector2T<P>& v);
    DVector2T<P> min() const { return DVector2T<P>(xMin(), yMin()); }
    void set_min(const DVector2T<P>& v);
    DVector2T<P> max() const;
    // Keeps the min corner and resizes; combined with set_min, the two calls can come in either
    // order, since each leaves the other corner alone.
    void set_max(const DVector2T<P>& v);
    DVector2T<P> center() const;
    void set_center(const DVector2T<P>& v);

    // Min edges inside, max edges outside; the tests stop at the first that fails.
    bool Contains(const DVector2T<P>& point) const;
    bool Contains(const DVector3T<P>& point) const;
    // With allowInverse false this is the plain test, in which a negative size contains nothing;
    // with true, a rectangle of negative size can contain points.
    bool Contains(const DVector3T<P>& point, bool allowInverse) const;
    bool Overlaps(const DRectT& other) const;
    // With allowInverse true both rectangles are reordered before the test, so a negative size on
    // either side is handled.
    bool Overlaps(const DRectT& other, bool allowInverse) const;
    // Returns a changed copy; the caller's rectangle keeps its signs.
    static DRectT OrderMinMax(DRectT rect);

    static DVector2T<P> NormalizedToPoint(const DRectT& rectangle, const DVector2T<P>& normalizedRectCoordinates);
    static DVector2T<P> PointToNormalized(const DRectT& rectangle, const DVector2T<P>& point);

    // Field by field through DFloat::Equals, whereas operator== uses DFloat's own ==; the two
    // follow whatever those define for special values.
    bool Equals(const DRectT& other) const
    {
        return m_XMin.Equals(other.m_XMin) && m_YMin.Equals(other.m_YMin) && m_Width.Equals(other.m_Width) &&
               m_Height.Equals(other.m_Height);
    }
    std::int32_t GetHashCode() const;
    std::string ToString() const;
};

template <KitPolicy P>
bool operator==(const DRectT<P>& lhs, const DRectT<P>& rhs);
template <KitPolicy P>
bool operator!=(const DRectT<P>& lhs, const DRectT<P>& rhs);

// The comparison operators are free templates, so they need their own extern lines beside those of
// the struct.
extern template bool operator==(const DRectT<KestPolicy>&, const DRectT<KestPolicy>&);
extern template bool operator!=(const DRectT<KestPolicy>&, const DRectT<KestPolicy>&);
extern template bool operator==(const DRectT<TesselPolicy>&, const DRectT<TesselPolicy>&);
extern template bool operator!=(const DRectT<TesselPolicy>&, const DRectT<TesselPolicy>&);
extern template struct DRectT<KestPolicy>;
extern template struct DRectT<TesselPolicy>;

using DRect = DRectT<KestPolicy>;

} // namespace kest::tessel

namespace tessel
{
using DRect = kest::tessel::DRectT<kest::tessel::TesselPolicy>;
} // namespace tessel
