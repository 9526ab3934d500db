#pragma once

#include <functional>
#include <string>

namespace mox::ui
{

// The language lookup the text refresh uses. The lobby installs its language helper here; without a lookup the
// key itself is the text.
class TextLookup
{
public:
    using Function = std::function<std::string(const std::string& key)>;

    static void Set(Function lookup);
    static void Reset();
    static std::string Get(const std::string& key);
};

} // namespace mox::ui
