// Every text of the kit's numbers is made here, from the float view of the bits. This is the one file of the
// front that lets the processor see a float value, and only to print it.
#include "kit/math/KitText.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "kit/extend/Vector2.hpp"
#include "kit/extend/Vector3.hpp"
#include "kit/math/DFloat.hpp"
#include "kit/math/DQuaternion.hpp"
#include "kit/math/DRect.hpp"
#include "kit/math/DVector2.hpp"
#include "kit/math/DVector3.hpp"

namespace kest::tessel
{

namespace text
{

namespace
{

bool Special(const auto v, std::string& out)
{
    if (std::isnan(v))
    {
        out = "NaN";
        return true;
    }
    if (std::isinf(v))
    {
        out = v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

} // namespace

std::string Fixed(std::uint32_t bits, int digits)
{
    const auto v = DFloat::FromMem(bits).f();
    std::string out;
    if (Special(v, out))
    {
        return out;
    }
    char buffer[96];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits);
    return std::string(buffer, result.ptr);
}

std::string Shortest(std::uint32_t bits)
{
    const auto v = DFloat::FromMem(bits).f();
    std::string out;
    if (Special(v, out))
    {
        return out;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

} // namespace text

std::string DFloat::ToString() const
{
    return text::Shortest(u);
}

template <KitPolicy P>
std::string DVector2T<P>::ToString() const
{
    return fmt::format("({}, {})", text::Fixed(x.u, 1), text::Fixed(y.u, 1));
}

template <KitPolicy P>
std::string DVector3T<P>::ToString() const
{
    return fmt::format("({}, {}, {})", text::Fixed(x.u, 3), text::Fixed(y.u, 3), text::Fixed(z.u, 3));
}

template <KitPolicy P>
std::string DQuaternionT<P>::ToString() const
{
    return fmt::format("({}, {}, {}, {})", text::Fixed(x.u, 1), text::Fixed(y.u, 1), text::Fixed(z.u, 1),
                       text::Fixed(w.u, 1));
}

template <KitPolicy P>
std::string DRectT<P>::ToString() const
{
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", text::Fixed(m_XMin.u, 2), text::Fixed(m_YMin.u, 2),
                       text::Fixed(m_Width.u, 2), text::Fixed(m_Height.u, 2));
}

template std::string DVector2T<KestPolicy>::ToString() const;
template std::string DVector2T<TesselPolicy>::ToString() const;
template std::string DVector3T<KestPolicy>::ToString() const;
template std::string DVector3T<TesselPolicy>::ToString() const;
template std::string DQuaternionT<KestPolicy>::ToString() const;
template std::string DQuaternionT<TesselPolicy>::ToString() const;
template std::string DRectT<KestPolicy>::ToString() const;
template std::string DRectT<TesselPolicy>::ToString() const;

} // namespace kest::tessel

namespace kest::tesselextend
{

std::string Vector2::ToString() const
{
    return fmt::format("{}, {}", kest::tessel::text::Shortest(std::bit_cast<std::uint32_t>(x)),
                       kest::tessel::text::Shortest(std::bit_cast<std::uint32_t>(y)));
}

std::string Vector3::ToString() const
{
    return fmt::format("({}, {}, {})", kest::tessel::text::Shortest(std::bit_cast<std::uint32_t>(x)),
                       kest::tessel::text::Shortest(std::bit_cast<std::uint32_t>(y)),
                       kest::tessel::text::Shortest(std::bit_cast<std::uint32_t>(z)));
}

} // namespace kest::tesselextend
