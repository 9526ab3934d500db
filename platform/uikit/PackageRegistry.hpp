#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Element.hpp"
#include "platform/uikit/TextField.hpp"

namespace uikit
{

// One designed element of a package, as read from its file (see PACKAGES.md).
struct ElementDesc
{
    struct ControllerDesc
    {
        std::string name;
        std::vector<std::string> pages;
        int selected = 0;
    };

    ElementKind kind = ElementKind::Component;
    std::string name;
    float x = 0;
    float y = 0;
    std::optional<float> width;
    std::optional<float> height;
    bool visible = true;
    std::optional<std::string> data;
    int sortingOrder = 0;
    std::string text;
    AutoSizeType autoSize = AutoSizeType::Both;
    std::string title;
    std::string url;
    // A child built from another component of the same package.
    std::string component;
    // A list's row design: a component of the same package.
    std::string item;
    std::vector<ElementDesc> children;
    std::vector<std::string> transitions;
    std::vector<ControllerDesc> controllers;
};

// A validated package: its designed components by name, in file order.
struct Package
{
    std::string name;
    std::string resPath;
    std::vector<ElementDesc> components;

    const ElementDesc* Find(std::string_view component) const;
};

// The packages added so far, and the factory of designed objects. Main thread only.
class PackageRegistry
{
public:
    // Nesting of elements (through nested components too) deeper than this is refused.
    static constexpr int MaxDepth = 32;
    // A designed object that would expand to more elements than this is refused.
    static constexpr std::size_t MaxElements = 65536;

    // The registry the framework uses.
    static PackageRegistry& Instance();

    // Adds the package whose description is the resource at `resPath` (read through engine::Resources). A path
    // added before gives its package again. A missing, malformed or invalid description writes one error line
    // naming the package and the element, registers nothing and gives nullptr.
    const Package* AddPackage(std::string_view resPath);
    // The same from bytes already read.
    const Package* AddPackageFromBytes(std::string_view resPath, std::string_view bytes);

    // Parses and validates a description without registering it; on failure `error` says why.
    static std::unique_ptr<Package> Parse(std::string_view resPath, std::string_view bytes, std::string& error);

    const Package* GetPackage(std::string_view name) const;
    std::size_t PackageCount() const { return m_packages.size(); }

    // A new element tree of the designed component (a deep copy), or nullptr when the package or component is
    // unknown.
    std::unique_ptr<Element> CreateObject(std::string_view package, std::string_view component) const;

    void RemoveAllPackages();

private:
    std::unique_ptr<Element> Build(const Package& package, const ElementDesc& desc) const;

    std::vector<std::unique_ptr<Package>> m_packages;
    std::map<std::string, const Package*, std::less<>> m_byPath;
};

} // namespace uikit
