/*
 * Turns an element tree into JSON by walking it from the given element down, and writes the root's
 * tree to a file in place of a picture. ToJson does the work; ToText formats its result and
 * SaveScreenshot stores that text. Fields that apply to some elements only are left out elsewhere,
 * so a reader must take a missing key as the default.
 */
#include "platform/uikit/TreeDump.hpp"

#include <fstream>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/TitledComponent.hpp"

namespace uikit
{

// Calls itself for each child, so the depth of the calls follows the depth of the tree. The JSON
// object sorts its keys by name, so the order of the assignments here does not show in the output.
nlohmann::json TreeDump::ToJson(const Element& element)
{
    nlohmann::json json;
    json["name"] = element.name();
    json["kind"] = KindName(element.Kind());
    json["visible"] = element.visible();
    json["x"] = element.x();
    json["y"] = element.y();
    json["width"] = element.width();
    json["height"] = element.height();
    if (element.userData())
    {
        json["data"] = *element.userData();
    }
    // The input flags only where they differ from the defaults, so that plain trees dump as before.
    if (!element.touchable())
    {
        json["touchable"] = false;
    }
    if (element.grayed())
    {
        json["grayed"] = true;
    }
    // The casts go by the element's real class, not by its kind, so classes derived from Button
    // are covered too.
    if (const auto* button = dynamic_cast<const Button*>(&element); button != nullptr && button->selected())
    {
        json["selected"] = true;
    }
    if (const auto* button = dynamic_cast<const Button*>(&element); button != nullptr && !button->icon().empty())
    {
        json["icon"] = button->icon();
    }
    if (const auto* input = dynamic_cast<const TextInput*>(&element); input != nullptr && !input->promptText().empty())
    {
        json["promptText"] = input->promptText();
    }
    // A text input is also a text field, so it gets its text here besides the prompt above. The
    // branches form one chain: an element gets at most one of text, title and url.
    if (const auto* field = dynamic_cast<const TextField*>(&element))
    {
        json["text"] = field->text();
    }
    else if (const auto* titled = dynamic_cast<const TitledComponent*>(&element))
    {
        json["title"] = titled->title();
    }
    else if (const auto* loader = dynamic_cast<const Loader*>(&element))
    {
        json["url"] = loader->url();
    }
    // An element without children has no "children" key, rather than an empty array.
    if (const Component* component = element.asCom(); component != nullptr && component->numChildren() > 0)
    {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : component->children())
        {
            children.push_back(ToJson(*child));
        }
        json["children"] = std::move(children);
    }
    return json;
}

std::string TreeDump::ToText(const Element& element)
{
    // Indents by two spaces. The JSON library throws on a string that is not valid UTF-8.
    return ToJson(element).dump(2);
}

bool TreeDump::SaveScreenshot(const std::filesystem::path& file)
{
    // An existing file is emptied first, and binary mode keeps the line ends the same on every
    // platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << ToText(Root::Instance()) << '\n';
    // Pushes the buffered text out before the check, since a write error such as a full disk may
    // show only then. A failed open is caught by the same check.
    out.flush();
    if (!out)
    {
        engine::Log::Error(fmt::format("UIScreenshot--can not write \"{}\"", file.string()));
        return false;
    }
    return true;
}

} // namespace uikit
