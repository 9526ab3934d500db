#pragma once

#include <string_view>

#include "kit/math/DVector3.hpp"

namespace kest
{

// The part of kest::Util (framework/core/Util.hpp) that needs the kit's numbers. Here because the framework may
// not include the kit, and in kit/extend because the text parse is plain float code, outside the checked kit.
class UtilVector
{
public:
    // From "X:1,Z:2.5": parts split at ',', each at ':' into a name and a decimal number (Util::ParseSingle);
    // "X", "Y" and "Z" set that component (a later part wins), other names and malformed parts are skipped.
    // The empty string gives the zero vector.
    static tessel::DVector3 Convert2DVector3(std::string_view str);
};

} // namespace kest
