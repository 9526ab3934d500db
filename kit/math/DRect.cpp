/*
 * Edits and queries rectangles held as a corner plus a size. Since the far edges are derived, the
 * setters differ in what they hold still: moving a min edge rewrites the size, moving a max edge
 * changes only the size, and setting position or center leaves the size alone. Negative sizes pass
 * through unchanged, and only OrderMinMax and the allowInverse overloads deal with them. The point
 * and overlap tests read the edges through the same accessors.
 */
#include "kit/math/DRect.hpp"

namespace kest::tessel
{

// Swapped bounds are not reordered; they give a negative width or height.
template <KitPolicy P>
DRectT<P> DRectT<P>::MinMaxRect(DFloat xmin, DFloat ymin, DFloat xmax, DFloat ymax)
{
    const DFloat w = xmax - xmin;
    const DFloat h = ymax - ymin;
    return DRectT(xmin, ymin, w, h);
}

template <KitPolicy P>
void DRectT<P>::Set(DFloat x_, DFloat y_, DFloat width_, DFloat height_)
{
    m_XMin = x_;
    m_YMin = y_;
    m_Width = width_;
    m_Height = height_;
}

template <KitPolicy P>
DFloat DRectT<P>::xMax() const
{
    return m_Width + m_XMin;
}

template <KitPolicy P>
DFloat DRectT<P>::yMax() const
{
    return m_Height + m_YMin;
}

template <KitPolicy P>
void DRectT<P>::set_xMin(DFloat v)
{
    // Has to be read before m_XMin changes, because xMax is computed from it. With x 2 and width
    // 4, setting 3 keeps the right edge at 6 and leaves width 3.
    const DFloat oldXMax = xMax();
    m_XMin = v;
    m_Width = oldXMax - m_XMin;
}

template <KitPolicy P>
void DRectT<P>::set_yMin(DFloat v)
{
    const DFloat oldYMax = yMax();
    m_YMin = v;
    m_Height = oldYMax - m_YMin;
}

// The left edge stays; a value below it makes the width negative.
template <KitPolicy P>
void DRectT<P>::set_xMax(DFloat v)
{
    m_Width = v - m_XMin;
}

template <KitPolicy P>
void DRectT<P>::set_yMax(DFloat v)
{
    m_Height = v - m_YMin;
}

template <KitPolicy P>
void DRectT<P>::set_position(const DVector2T<P>& v)
{
    m_XMin = v.x;
    m_YMin = v.y;
}

template <KitPolicy P>
void DRectT<P>::set_size(const DVector2T<P>& v)
{
    m_Width = v.x;
    m_Height = v.y;
}

// Goes through the edge setters, so the max corner stays put and the size changes, unlike
// set_position, which moves the whole rectangle.
template <KitPolicy P>
void DRectT<P>::set_min(const DVector2T<P>& v)
{
    set_xMin(v.x);
    set_yMin(v.y);
}

template <KitPolicy P>
DVector2T<P> DRectT<P>::max() const
{
    const DFloat mx = xMax();
    const DFloat my = yMax();
    return DVector2T<P>(mx, my);
}

template <KitPolicy P>
void DRectT<P>::set_max(const DVector2T<P>& v)
{
    set_xMax(v.x);
    set_yMax(v.y);
}

template <KitPolicy P>
DVector2T<P> DRectT<P>::center() const
{
    const DFloat cx = m_XMin + (m_Width / DFloat::two);
    const DFloat cy = m_YMin + (m_Height / DFloat::two);
    return DVector2T<P>(cx, cy);
}

// Works back from the current size, so when both change, set the size first.
template <KitPolicy P>
void DRectT<P>::set_center(const DVector2T<P>& v)
{
    m_XMin = v.x - (m_Width / DFloat::two);
    m_YMin = v.y - (m_Height / DFloat::two);
}

template <KitPolicy P>
bool DRectT<P>::Contains(const DVector2T<P>& point) const
{
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

// Looks at x and y only; z is ignored. A zero or negative size contains nothing, because no value
// is both at or above the min and below the max.
template <KitPolicy P>
bool DRectT<P>::Contains(const DVector3T<P>& point) const
{
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

template <KitPolicy P>
bool DRectT<P>::Contains(const DVector3T<P>& point, bool allowInverse) const
{
    if (!allowInverse)
    {
        return Contains(point);
    }
    // For a negative width the roles of the edges swap, yet xMin stays the inclusive one: x 6 with
    // width −4 accepts values above 2 up to and including 6. A zero width takes the second branch
    // and accepts nothing.
    const bool xAxis = (m_Width < DFloat::zero && point.x <= xMin() && point.x > xMax()) ||
                       (m_Width >= DFloat::zero && point.x >= xMin() && point.x < xMax());
    const bool yAxis = (m_Height < DFloat::zero && point.y <= yMin() && point.y > yMax()) ||
                       (m_Height >= DFloat::zero && point.y >= yMin() && point.y < yMax());
    return xAxis && yAxis;
}

// Strict comparisons, so rectangles that merely share an edge do not overlap.
template <KitPolicy P>
bool DRectT<P>::Overlaps(const DRectT& other) const
{
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

template <KitPolicy P>
bool DRectT<P>::Overlaps(const DRectT& other, bool allowInverse) const
{
    // Copies, so that reordering leaves both originals as they were.
    DRectT self = *this;
    DRectT rect = other;
    if (allowInverse)
    {
        self = OrderMinMax(self);
        rect = OrderMinMax(rect);
    }
    return self.Overlaps(rect);
}

// Turns negative sizes into positive ones over the same area. For x 6 and width −4, set_xMin(2)
// keeps the max at 2 and makes the width 0, then set_xMax(6) makes it 4.
template <KitPolicy P>
DRectT<P> DRectT<P>::OrderMinMax(DRectT rect)
{
    if (rect.xMin() > rect.xMax())
    {
        // Saved because set_xMin overwrites it before it is needed as the new max.
        const DFloat oldXMin = rect.xMin();
        rect.set_xMin(rect.xMax());
        rect.set_xMax(oldXMin);
    }
    if (rect.yMin() > rect.yMax())
    {
        const DFloat oldYMin = rect.yMin();
        rect.set_yMin(rect.yMax());
        rect.set_yMax(oldYMin);
    }
    return rect;
}

// Reads 0 as the min edge and 1 as the max edge: 0.25 on an x span from 2 to 6 gives 3.
// PointToNormalized goes the other way.
template <KitPolicy P>
DVector2T<P> DRectT<P>::NormalizedToPoint(const DRectT& rectangle, const DVector2T<P>& normalizedRectCoordinates)
{
    const DFloat px = DMathT<P>::Lerp(rectangle.x(), rectangle.xMax(), normalizedRectCoordinates.x);
    const DFloat py = DMathT<P>::Lerp(rectangle.y(), rectangle.yMax(), normalizedRectCoordinates.y);
    return DVector2T<P>(px, py);
}

template <KitPolicy P>
DVector2T<P> DRectT<P>::PointToNormalized(const DRectT& rectangle, const DVector2T<P>& point)
{
    const DFloat nx = DMathT<P>::InverseLerp(rectangle.x(), rectangle.xMax(), point.x);
    const DFloat ny = DMathT<P>::InverseLerp(rectangle.y(), rectangle.yMax(), point.y);
    return DVector2T<P>(nx, ny);
}

// Compares the stored corner and size without a tolerance, so an inverted rectangle differs from
// its reordered twin although both cover the same area.
template <KitPolicy P>
bool operator==(const DRectT<P>& lhs, const DRectT<P>& rhs)
{
    return lhs.m_XMin == rhs.m_XMin && lhs.m_YMin == rhs.m_YMin && lhs.m_Width == rhs.m_Width &&
           lhs.m_Height == rhs.m_Height;
}

template <KitPolicy P>
bool operator!=(const DRectT<P>& lhs, const DRectT<P>& rhs)
{
    return !(lhs == rhs);
}

// Mixes the fields in the order x, width, y, height; reordering them would change the hash values.
template <KitPolicy P>
std::int32_t DRectT<P>::GetHashCode() const
{
    const std::uint32_t hx = m_XMin.u;
    const std::uint32_t hw = m_Width.u << 2;
    const std::uint32_t hy = static_cast<std::uint32_t>(m_YMin.GetHashCode() >> 2);
    const std::uint32_t hh = static_cast<std::uint32_t>(m_Height.GetHashCode() >> 1);
    return static_cast<std::int32_t>(hx ^ hw ^ hy ^ hh);
}

template bool operator==(const DRectT<KestPolicy>&, const DRectT<KestPolicy>&);
template bool operator!=(const DRectT<KestPolicy>&, const DRectT<KestPolicy>&);
template bool operator==(const DRectT<TesselPolicy>&, const DRectT<TesselPolicy>&);
template bool operator!=(const DRectT<TesselPolicy>&, const DRectT<TesselPolicy>&);
template struct DRectT<KestPolicy>;
template struct DRectT<TesselPolicy>;

} // namespace kest::tessel
