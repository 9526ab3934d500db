#include "platform/uikit/PackageReader.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/uikit/PackageInvalid.hpp"

namespace uikit
{
namespace
{

using Json = nlohmann::json;

// JSON nesting beyond this is refused before parsing; a valid package stays far below it (two levels a child).
constexpr int MaxJsonDepth = 2 * Package::MaxDepth + 16;

bool JsonTooDeep(std::string_view bytes)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes)
    {
        if (inString)
        {
            if (escaped)
            {
                escaped = false;
            }
            else if (c == '\\')
            {
                escaped = true;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '{' || c == '[')
        {
            if (++depth > MaxJsonDepth)
            {
                return true;
            }
        }
        else if (c == '}' || c == ']')
        {
            --depth;
        }
    }
    return false;
}

bool IsContainer(ElementKind kind)
{
    return kind == ElementKind::Component || kind == ElementKind::Button || kind == ElementKind::Label ||
           kind == ElementKind::List;
}

class ElementReader
{
public:
    ElementDesc ReadElement(const Json& json, const std::string& path, bool topLevel)
    {
        if (!json.is_object())
        {
            throw PackageInvalid(path, "an element is not an object");
        }
        ElementDesc desc;
        const std::string name = String(json, "name", path, "");
        if (name.empty())
        {
            throw PackageInvalid(path, "missing name");
        }
        desc.name = name;
        const std::string here = topLevel ? name : path + "/" + name;

        const auto kind = json.find("kind");
        if (kind == json.end())
        {
            if (!topLevel)
            {
                throw PackageInvalid(here, "missing kind");
            }
        }
        else
        {
            if (!kind->is_string())
            {
                throw PackageInvalid(here, "kind is not a text");
            }
            const std::string& kindName = kind->get_ref<const std::string&>();
            const std::optional<ElementKind> found = KindFromName(kindName);
            if (!found)
            {
                throw PackageInvalid(here, fmt::format("unknown kind \"{}\"", kindName));
            }
            desc.kind = *found;
        }
        if (topLevel && !IsContainer(desc.kind))
        {
            throw PackageInvalid(here, "a designed component must be of a container kind");
        }

        desc.x = Number(json, "x", here).value_or(0.0f);
        desc.y = Number(json, "y", here).value_or(0.0f);
        desc.width = Number(json, "width", here);
        desc.height = Number(json, "height", here);
        if ((desc.width && *desc.width < 0) || (desc.height && *desc.height < 0))
        {
            throw PackageInvalid(here, "negative size");
        }
        desc.visible = Bool(json, "visible", here, true);
        if (json.contains("data"))
        {
            desc.data = String(json, "data", here, "");
        }
        desc.sortingOrder = Int(json, "sortingOrder", here, 0);
        desc.text = String(json, "text", here, "");
        desc.title = String(json, "title", here, "");
        desc.url = String(json, "url", here, "");
        desc.component = String(json, "component", here, "");
        desc.item = String(json, "item", here, "");
        desc.autoSize = AutoSize(json, here);

        if (!desc.component.empty() && (topLevel || desc.kind != ElementKind::Component))
        {
            throw PackageInvalid(here, "only a child of kind \"component\" may name a component");
        }
        if (!desc.item.empty() && desc.kind != ElementKind::List)
        {
            throw PackageInvalid(here, "only a list names an item");
        }

        const bool hasChildren = json.contains("children");
        if (hasChildren || json.contains("transitions") || json.contains("controllers"))
        {
            if (!IsContainer(desc.kind))
            {
                throw PackageInvalid(here, "only a container has children, transitions or controllers");
            }
            if (!desc.component.empty())
            {
                throw PackageInvalid(here, "a nested component takes its content from its design");
            }
        }
        if (hasChildren)
        {
            const Json& children = json.at("children");
            if (!children.is_array())
            {
                throw PackageInvalid(here, "children is not a list");
            }
            desc.children.reserve(children.size());
            std::size_t index = 0;
            for (const Json& child : children)
            {
                const std::string at = child.is_object() && child.contains("name") && child["name"].is_string() &&
                                               !child["name"].get_ref<const std::string&>().empty()
                                           ? here
                                           : here + "/#" + std::to_string(index);
                desc.children.push_back(ReadElement(child, at, false));
                ++index;
            }
        }
        ReadTransitions(json, here, desc);
        ReadControllers(json, here, desc);
        return desc;
    }

private:
    static std::string String(const Json& json, const char* key, const std::string& path, std::string fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_string())
        {
            throw PackageInvalid(path, fmt::format("{} is not a text", key));
        }
        return found->get<std::string>();
    }

    static std::optional<float> Number(const Json& json, const char* key, const std::string& path)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return std::nullopt;
        }
        if (!found->is_number())
        {
            throw PackageInvalid(path, fmt::format("{} is not a number", key));
        }
        const double value = found->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 1.0e9)
        {
            throw PackageInvalid(path, fmt::format("{} is out of range", key));
        }
        return static_cast<float>(value);
    }

    static int Int(const Json& json, const char* key, const std::string& path, int fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_number_integer())
        {
            throw PackageInvalid(path, fmt::format("{} is not a whole number", key));
        }
        const auto value = found->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
            (found->is_number_unsigned() && found->get<std::uint64_t>() > std::numeric_limits<int>::max()))
        {
            throw PackageInvalid(path, fmt::format("{} is out of range", key));
        }
        return static_cast<int>(value);
    }

    static bool Bool(const Json& json, const char* key, const std::string& path, bool fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_boolean())
        {
            throw PackageInvalid(path, fmt::format("{} is not true or false", key));
        }
        return found->get<bool>();
    }

    static AutoSizeType AutoSize(const Json& json, const std::string& path)
    {
        const std::string mode = String(json, "autoSize", path, "both");
        if (mode == "none")
        {
            return AutoSizeType::None;
        }
        if (mode == "both")
        {
            return AutoSizeType::Both;
        }
        if (mode == "height")
        {
            return AutoSizeType::Height;
        }
        if (mode == "shrink")
        {
            return AutoSizeType::Shrink;
        }
        throw PackageInvalid(path, fmt::format("unknown autoSize \"{}\"", mode));
    }

    static void ReadTransitions(const Json& json, const std::string& path, ElementDesc& desc)
    {
        const auto found = json.find("transitions");
        if (found == json.end())
        {
            return;
        }
        if (!found->is_array())
        {
            throw PackageInvalid(path, "transitions is not a list");
        }
        for (const Json& transition : *found)
        {
            if (!transition.is_string() || transition.get_ref<const std::string&>().empty())
            {
                throw PackageInvalid(path, "a transition has no name");
            }
            desc.transitions.push_back(transition.get<std::string>());
        }
    }

    static void ReadControllers(const Json& json, const std::string& path, ElementDesc& desc)
    {
        const auto found = json.find("controllers");
        if (found == json.end())
        {
            return;
        }
        if (!found->is_array())
        {
            throw PackageInvalid(path, "controllers is not a list");
        }
        for (const Json& controller : *found)
        {
            if (!controller.is_object())
            {
                throw PackageInvalid(path, "a controller is not an object");
            }
            ElementDesc::ControllerDesc read;
            read.name = String(controller, "name", path, "");
            if (read.name.empty())
            {
                throw PackageInvalid(path, "a controller has no name");
            }
            const std::string at = path + "/" + read.name;
            const auto pages = controller.find("pages");
            if (pages != controller.end())
            {
                if (!pages->is_array())
                {
                    throw PackageInvalid(at, "pages is not a list");
                }
                for (const Json& page : *pages)
                {
                    if (!page.is_string())
                    {
                        throw PackageInvalid(at, "a page is not a text");
                    }
                    read.pages.push_back(page.get<std::string>());
                }
            }
            read.selected = Int(controller, "selected", at, 0);
            if (read.selected < 0 ||
                (!read.pages.empty() && static_cast<std::size_t>(read.selected) >= read.pages.size()))
            {
                throw PackageInvalid(at, "selected is not one of the pages");
            }
            desc.controllers.push_back(std::move(read));
        }
    }
};

} // namespace

std::unique_ptr<Package> PackageReader::Read(std::string_view resPath, std::string_view bytes, std::string& error)
{
    std::string packageName = "?";
    try
    {
        if (JsonTooDeep(bytes))
        {
            throw PackageInvalid("", "the description nests too deeply");
        }
        const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (json.is_discarded())
        {
            throw PackageInvalid("", "the description is not valid JSON");
        }
        if (!json.is_object())
        {
            throw PackageInvalid("", "the description is not an object");
        }
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        {
            throw PackageInvalid("", "missing package name");
        }
        packageName = name->get<std::string>();
        auto package = std::make_unique<Package>();
        package->name = packageName;
        package->resPath = std::string(resPath);

        const auto components = json.find("components");
        if (components == json.end() || !components->is_array())
        {
            throw PackageInvalid("", "components is missing or not a list");
        }
        ElementReader reader;
        std::size_t index = 0;
        for (const Json& component : *components)
        {
            ElementDesc desc = reader.ReadElement(component, fmt::format("#{}", index), true);
            if (package->Find(desc.name) != nullptr)
            {
                throw PackageInvalid(desc.name, "a second component of that name");
            }
            package->components.push_back(std::move(desc));
            ++index;
        }
        return package;
    }
    catch (const PackageInvalid& invalid)
    {
        error = invalid.Describe(packageName);
    }
    catch (const std::exception& failure)
    {
        error = fmt::format("package \"{}\": {}", packageName, failure.what());
    }
    return nullptr;
}

} // namespace uikit
