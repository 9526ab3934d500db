#include "platform/uikit/PackageRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Label.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/TextInput.hpp"

namespace uikit
{
namespace
{

using Json = nlohmann::json;

// JSON nesting beyond this is refused before parsing; a valid package stays far below it (two levels a child).
constexpr int MaxJsonDepth = 2 * PackageRegistry::MaxDepth + 16;

// A validation failure: what is wrong and where.
struct Invalid : std::runtime_error
{
    Invalid(const std::string& elementPath, const std::string& reason)
        : std::runtime_error(reason), element(elementPath)
    {
    }
    std::string element;
};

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

class Reader
{
public:
    ElementDesc ReadElement(const Json& json, const std::string& path, bool topLevel)
    {
        if (!json.is_object())
        {
            throw Invalid(path, "an element is not an object");
        }
        ElementDesc desc;
        const std::string name = String(json, "name", path, "");
        if (name.empty())
        {
            throw Invalid(path, "missing name");
        }
        desc.name = name;
        const std::string here = topLevel ? name : path + "/" + name;

        const auto kind = json.find("kind");
        if (kind == json.end())
        {
            if (!topLevel)
            {
                throw Invalid(here, "missing kind");
            }
        }
        else
        {
            if (!kind->is_string())
            {
                throw Invalid(here, "kind is not a text");
            }
            const std::string& kindName = kind->get_ref<const std::string&>();
            const std::optional<ElementKind> found = KindFromName(kindName);
            if (!found)
            {
                throw Invalid(here, fmt::format("unknown kind \"{}\"", kindName));
            }
            desc.kind = *found;
        }
        if (topLevel && !IsContainer(desc.kind))
        {
            throw Invalid(here, "a designed component must be of a container kind");
        }

        desc.x = Number(json, "x", here).value_or(0.0f);
        desc.y = Number(json, "y", here).value_or(0.0f);
        desc.width = Number(json, "width", here);
        desc.height = Number(json, "height", here);
        if ((desc.width && *desc.width < 0) || (desc.height && *desc.height < 0))
        {
            throw Invalid(here, "negative size");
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
            throw Invalid(here, "only a child of kind \"component\" may name a component");
        }
        if (!desc.item.empty() && desc.kind != ElementKind::List)
        {
            throw Invalid(here, "only a list names an item");
        }

        const bool hasChildren = json.contains("children");
        if (hasChildren || json.contains("transitions") || json.contains("controllers"))
        {
            if (!IsContainer(desc.kind))
            {
                throw Invalid(here, "only a container has children, transitions or controllers");
            }
            if (!desc.component.empty())
            {
                throw Invalid(here, "a nested component takes its content from its design");
            }
        }
        if (hasChildren)
        {
            const Json& children = json.at("children");
            if (!children.is_array())
            {
                throw Invalid(here, "children is not a list");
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
            throw Invalid(path, fmt::format("{} is not a text", key));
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
            throw Invalid(path, fmt::format("{} is not a number", key));
        }
        const double value = found->get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 1.0e9)
        {
            throw Invalid(path, fmt::format("{} is out of range", key));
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
            throw Invalid(path, fmt::format("{} is not a whole number", key));
        }
        const auto value = found->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
            (found->is_number_unsigned() && found->get<std::uint64_t>() > std::numeric_limits<int>::max()))
        {
            throw Invalid(path, fmt::format("{} is out of range", key));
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
            throw Invalid(path, fmt::format("{} is not true or false", key));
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
        throw Invalid(path, fmt::format("unknown autoSize \"{}\"", mode));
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
            throw Invalid(path, "transitions is not a list");
        }
        for (const Json& transition : *found)
        {
            if (!transition.is_string() || transition.get_ref<const std::string&>().empty())
            {
                throw Invalid(path, "a transition has no name");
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
            throw Invalid(path, "controllers is not a list");
        }
        for (const Json& controller : *found)
        {
            if (!controller.is_object())
            {
                throw Invalid(path, "a controller is not an object");
            }
            ElementDesc::ControllerDesc read;
            read.name = String(controller, "name", path, "");
            if (read.name.empty())
            {
                throw Invalid(path, "a controller has no name");
            }
            const std::string at = path + "/" + read.name;
            const auto pages = controller.find("pages");
            if (pages != controller.end())
            {
                if (!pages->is_array())
                {
                    throw Invalid(at, "pages is not a list");
                }
                for (const Json& page : *pages)
                {
                    if (!page.is_string())
                    {
                        throw Invalid(at, "a page is not a text");
                    }
                    read.pages.push_back(page.get<std::string>());
                }
            }
            read.selected = Int(controller, "selected", at, 0);
            if (read.selected < 0 ||
                (!read.pages.empty() && static_cast<std::size_t>(read.selected) >= read.pages.size()))
            {
                throw Invalid(at, "selected is not one of the pages");
            }
            desc.controllers.push_back(std::move(read));
        }
    }
};

// Depth and expanded size of each designed component, through the components it nests; finds cycles.
class Checker
{
public:
    explicit Checker(const Package& package) : m_package(package), m_states(package.components.size()) {}

    void CheckAll()
    {
        for (std::size_t i = 0; i < m_package.components.size(); ++i)
        {
            Visit(i, m_package.components[i].name);
        }
    }

private:
    struct Metrics
    {
        int depth = 0;
        std::size_t count = 0;
    };
    enum class State : std::uint8_t
    {
        New,
        Visiting,
        Done,
    };
    struct Entry
    {
        State state = State::New;
        Metrics metrics;
    };

    std::size_t IndexOf(std::string_view name, const std::string& path) const
    {
        for (std::size_t i = 0; i < m_package.components.size(); ++i)
        {
            if (m_package.components[i].name == name)
            {
                return i;
            }
        }
        throw Invalid(path, fmt::format("unknown component \"{}\"", name));
    }

    Metrics Visit(std::size_t index, const std::string& path)
    {
        Entry& entry = m_states[index];
        if (entry.state == State::Visiting)
        {
            throw Invalid(
                path, fmt::format("nested components form a cycle through \"{}\"", m_package.components[index].name));
        }
        if (entry.state == State::New)
        {
            entry.state = State::Visiting;
            const ElementDesc& desc = m_package.components[index];
            const Metrics metrics = Measure(desc, desc.name);
            m_states[index].state = State::Done;
            m_states[index].metrics = metrics;
        }
        return m_states[index].metrics;
    }

    Metrics Measure(const ElementDesc& desc, const std::string& path)
    {
        if (!desc.item.empty())
        {
            IndexOf(desc.item, path);
        }
        if (!desc.component.empty())
        {
            return Visit(IndexOf(desc.component, path), path);
        }
        Metrics metrics{1, 1};
        for (const ElementDesc& child : desc.children)
        {
            const Metrics inner = Measure(child, path + "/" + child.name);
            metrics.depth = std::max(metrics.depth, inner.depth + 1);
            metrics.count = std::min(metrics.count + inner.count, PackageRegistry::MaxElements + 1);
        }
        if (metrics.depth > PackageRegistry::MaxDepth)
        {
            throw Invalid(path, fmt::format("elements nest deeper than {}", PackageRegistry::MaxDepth));
        }
        if (metrics.count > PackageRegistry::MaxElements)
        {
            throw Invalid(path, fmt::format("expands to more than {} elements", PackageRegistry::MaxElements));
        }
        return metrics;
    }

    const Package& m_package;
    std::vector<Entry> m_states;
};

std::unique_ptr<Element> MakeElement(ElementKind kind)
{
    switch (kind)
    {
        case ElementKind::Component:
            return std::make_unique<Component>();
        case ElementKind::Button:
            return std::make_unique<Button>();
        case ElementKind::Label:
            return std::make_unique<Label>();
        case ElementKind::List:
            return std::make_unique<List>();
        case ElementKind::Text:
            return std::make_unique<TextField>();
        case ElementKind::Input:
            return std::make_unique<TextInput>();
        case ElementKind::Loader:
            return std::make_unique<Loader>();
        case ElementKind::Image:
            return std::make_unique<Image>();
        case ElementKind::Graph:
            return std::make_unique<Graph>();
    }
    return nullptr;
}

void Place(Element& element, const ElementDesc& desc)
{
    element.SetName(desc.name);
    element.SetPosition(desc.x, desc.y);
    element.SetSize(desc.width.value_or(element.width()), desc.height.value_or(element.height()));
    element.SetVisible(desc.visible);
    if (desc.data)
    {
        element.SetUserData(desc.data);
    }
    if (desc.sortingOrder != 0)
    {
        element.SetSortingOrder(desc.sortingOrder);
    }
}

void SetTitle(TitledComponent& titled, const ElementDesc& desc)
{
    if (!desc.title.empty())
    {
        titled.SetTitle(desc.title);
    }
    else if (const TextField* field = titled.GetTextField())
    {
        titled.SetTitle(field->text());
    }
}

} // namespace

const ElementDesc* Package::Find(std::string_view component) const
{
    for (const ElementDesc& desc : components)
    {
        if (desc.name == component)
        {
            return &desc;
        }
    }
    return nullptr;
}

PackageRegistry& PackageRegistry::Instance()
{
    static PackageRegistry s_registry;
    return s_registry;
}

std::unique_ptr<Package> PackageRegistry::Parse(std::string_view resPath, std::string_view bytes, std::string& error)
{
    std::string packageName = "?";
    try
    {
        if (JsonTooDeep(bytes))
        {
            throw Invalid("", "the description nests too deeply");
        }
        const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (json.is_discarded())
        {
            throw Invalid("", "the description is not valid JSON");
        }
        if (!json.is_object())
        {
            throw Invalid("", "the description is not an object");
        }
        const auto name = json.find("name");
        if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        {
            throw Invalid("", "missing package name");
        }
        packageName = name->get<std::string>();
        auto package = std::make_unique<Package>();
        package->name = packageName;
        package->resPath = std::string(resPath);

        const auto components = json.find("components");
        if (components == json.end() || !components->is_array())
        {
            throw Invalid("", "components is missing or not a list");
        }
        Reader reader;
        std::size_t index = 0;
        for (const Json& component : *components)
        {
            ElementDesc desc = reader.ReadElement(component, "#" + std::to_string(index), true);
            if (package->Find(desc.name) != nullptr)
            {
                throw Invalid(desc.name, "a second component of that name");
            }
            package->components.push_back(std::move(desc));
            ++index;
        }
        Checker(*package).CheckAll();
        return package;
    }
    catch (const Invalid& invalid)
    {
        error = invalid.element.empty()
                    ? fmt::format("package \"{}\": {}", packageName, invalid.what())
                    : fmt::format("package \"{}\", element \"{}\": {}", packageName, invalid.element, invalid.what());
    }
    catch (const std::exception& failure)
    {
        error = fmt::format("package \"{}\": {}", packageName, failure.what());
    }
    return nullptr;
}

const Package* PackageRegistry::AddPackage(std::string_view resPath)
{
    if (const auto known = m_byPath.find(resPath); known != m_byPath.end())
    {
        return known->second;
    }
    const std::optional<std::string> bytes = engine::Resources::Load(resPath);
    if (!bytes)
    {
        engine::Log::Error(fmt::format("UIPackage--can not add \"{}\": no such resource", resPath));
        return nullptr;
    }
    return AddPackageFromBytes(resPath, *bytes);
}

const Package* PackageRegistry::AddPackageFromBytes(std::string_view resPath, std::string_view bytes)
{
    if (const auto known = m_byPath.find(resPath); known != m_byPath.end())
    {
        return known->second;
    }
    std::string error;
    std::unique_ptr<Package> package = Parse(resPath, bytes, error);
    if (package && GetPackage(package->name) != nullptr)
    {
        error = fmt::format("package \"{}\": already added from another path", package->name);
        package.reset();
    }
    if (!package)
    {
        engine::Log::Error(fmt::format("UIPackage--can not add \"{}\": {}", resPath, error));
        return nullptr;
    }
    const Package* added = m_packages.emplace_back(std::move(package)).get();
    m_byPath.emplace(std::string(resPath), added);
    return added;
}

const Package* PackageRegistry::GetPackage(std::string_view name) const
{
    for (const auto& package : m_packages)
    {
        if (package->name == name)
        {
            return package.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Element> PackageRegistry::CreateObject(std::string_view package, std::string_view component) const
{
    const Package* found = GetPackage(package);
    if (found == nullptr)
    {
        return nullptr;
    }
    const ElementDesc* desc = found->Find(component);
    return desc != nullptr ? Build(*found, *desc) : nullptr;
}

void PackageRegistry::RemoveAllPackages()
{
    m_byPath.clear();
    m_packages.clear();
}

std::unique_ptr<Element> PackageRegistry::Build(const Package& package, const ElementDesc& desc) const
{
    if (!desc.component.empty())
    {
        // Validated: the nested design exists and does not lead back here.
        std::unique_ptr<Element> nested = Build(package, *package.Find(desc.component));
        Place(*nested, desc);
        return nested;
    }
    std::unique_ptr<Element> element = MakeElement(desc.kind);
    Place(*element, desc);
    if (Component* component = element->asCom())
    {
        for (const ElementDesc& child : desc.children)
        {
            component->AddChild(Build(package, child));
        }
        for (const std::string& transition : desc.transitions)
        {
            component->AddTransition(transition);
        }
        for (const ElementDesc::ControllerDesc& controller : desc.controllers)
        {
            component->AddController(controller.name, controller.pages, controller.selected);
        }
    }
    switch (desc.kind)
    {
        case ElementKind::Button:
        case ElementKind::Label:
            SetTitle(static_cast<TitledComponent&>(*element), desc);
            break;
        case ElementKind::Text:
        case ElementKind::Input:
        {
            auto& field = static_cast<TextField&>(*element);
            field.SetText(desc.text);
            field.SetAutoSize(desc.autoSize);
            break;
        }
        case ElementKind::Loader:
            static_cast<Loader&>(*element).SetUrl(desc.url);
            break;
        case ElementKind::List:
            if (!desc.item.empty())
            {
                // Rows are made while the package is registered; after it is removed the list makes none.
                static_cast<List&>(*element).SetItemFactory([this, packageName = package.name, item = desc.item]
                                                            { return CreateObject(packageName, item); });
            }
            break;
        default:
            break;
    }
    return element;
}

} // namespace uikit
