#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Element.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/Transition.hpp"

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
    // A display gear: the element is shown only while its parent's controller is on one of the pages.
    struct DisplayGear
    {
        std::string controller;
        std::vector<std::string> pages;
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
    std::optional<bool> touchable;
    std::optional<bool> grayed;
    // The text colour of a text or input, the title colour of a button or label.
    std::optional<engine::Color> color;
    ButtonMode mode = ButtonMode::Common;
    bool selected = false;
    // A button's click sound: the resource path of a WAV ("Audio/Sfx_Click"), or "".
    std::string sound;
    int maxLength = 0;
    // An input's hint while its text is empty.
    std::string promptText;
    // A button's icon url.
    std::string icon;
    std::string text;
    AutoSizeType autoSize = AutoSizeType::Both;
    std::string title;
    std::string url;
    // A child built from another component of the same package.
    std::string component;
    // A list's row design: a component of the same package.
    std::string item;
    std::vector<ElementDesc> children;
    // Transitions by name, with their keyframe items and play count.
    struct TransitionDesc
    {
        std::string name;
        std::vector<TransitionItem> items;
        int times = 1;
    };
    std::vector<TransitionDesc> transitions;
    std::vector<ControllerDesc> controllers;
    std::optional<DisplayGear> displayGear;
};

// A validated package: its designed components by name, in file order.
struct Package
{
    // Nesting of elements (through nested components too) deeper than this is refused.
    static constexpr int MaxDepth = 32;
    // A designed object that would expand to more elements than this is refused.
    static constexpr std::size_t MaxElements = 65536;

    std::string name;
    std::string resPath;
    std::vector<ElementDesc> components;

    const ElementDesc* Find(std::string_view component) const;
};

} // namespace uikit
