#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// A readable record of an element tree: each element's name, kind, visible flag, position and size, its text
// (text fields), title (buttons, labels) or url (loaders), touchable false, grayed and selected where set, and
// its children. Headless, it is also the screenshot.
class TreeDump
{
public:
    static nlohmann::json ToJson(const Element& element);
    static std::string ToText(const Element& element);
    // Writes the whole root's dump to the file; false (and one error line) when it can not be written.
    static bool SaveScreenshot(const std::filesystem::path& file);
};

} // namespace uikit
