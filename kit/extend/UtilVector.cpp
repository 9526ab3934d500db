/*
 * Reads a comma-separated list of name:number parts into a tessel::DVector3 in one left-to-right
 * pass, starting from zero so that a component nobody names stays 0.
 */
#include "kit/extend/UtilVector.hpp"

#include <optional>

#include "framework/core/Util.hpp"

namespace kest
{

tessel::DVector3 UtilVector::Convert2DVector3(std::string_view str)
{
    tessel::DVector3 result = tessel::DVector3::zero;
    std::size_t start = 0;
    // After a trailing comma start equals str.size(), which substr still accepts; the empty part
    // it yields has no colon and is skipped.
    while (!str.empty() && start <= str.size())
    {
        const std::size_t end = str.find(',', start);
        const std::string_view part = str.substr(start, end == std::string_view::npos ? str.npos : end - start);
        const std::size_t colon = part.find(':');
        // Requires exactly one colon, so "X:1:2" is dropped whole and not read as 1.
        if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos)
        {
            const std::string_view name = part.substr(0, colon);
            const std::optional<float> value = Util::ParseSingle(part.substr(colon + 1));
            if (value)
            {
                const tessel::DFloat component(*value);
                if (name == "X")
                {
                    result.x = component;
                }
                else if (name == "Y")
                {
                    result.y = component;
                }
                else if (name == "Z")
                {
                    result.z = component;
                }
            }
        }
        // No further comma means this was the last part.
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    return result;
}

} // namespace kest
