/*
 * Keeps one process-wide lookup in a function-local static, constructed on first use, which Set,
 * Reset and Get all reach through Current.
 */
#include "framework/ui/TextLookup.hpp"

namespace mox::ui
{
namespace
{
TextLookup::Function& Current()
{
    static TextLookup::Function s_lookup;
    return s_lookup;
}
} // namespace

void TextLookup::Set(Function lookup)
{
    Current() = std::move(lookup);
}

void TextLookup::Reset()
{
    Current() = nullptr;
}

std::string TextLookup::Get(const std::string& key)
{
    const Function& lookup = Current();
    return lookup ? lookup(key) : key;
}

} // namespace mox::ui
