#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Component.hpp"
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
    // Per page of a controller: a position (xy gear) or a colour (color gear); other pages keep the designed one.
    struct XyGear
    {
        std::string controller;
        std::map<std::string, std::pair<float, float>, std::less<>> values;
    };
    struct ColorGear
    {
        std::string controller;
        std::map<std::string, engine::Color, std::less<>> values;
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
    // A graph's shape ("rect" or "ellipse"), outline width and colour.
    std::string shape = "rect";
    float lineSize = 0;
    std::optional<engine::Color> lineColor;
    std::string text;
    AutoSizeType autoSize = AutoSizeType::Both;
    TextLook look;
    Overflow overflow = Overflow::Visible;
    // A list's layout ("" for the default, a column) and gaps.
    std::string layout;
    float lineGap = 0;
    float columnGap = 0;
    std::string title;
    std::string url;
    // A combo box's texts to choose from.
    std::vector<std::string> items;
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
    std::optional<XyGear> xyGear;
    std::optional<ColorGear> colorGear;
};

// A picture of a package: a rectangle (in pixels, from the top left) of an atlas picture, the resource path of a
// PNG.
struct AtlasImage
{
    std::string atlas;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A validated package: its designed components by name, in file order, and its pictures by name (what images
// show through "ui://<package>/<name>").
struct Package
{
    // Nesting of elements (through nested components too) deeper than this is refused.
    static constexpr int MaxDepth = 32;
    // A designed object that would expand to more elements than this is refused.
    static constexpr std::size_t MaxElements = 65536;

    std::string name;
    std::string resPath;
    std::vector<ElementDesc> components;
    std::map<std::string, AtlasImage, std::less<>> images;

    const ElementDesc* Find(std::string_view component) const;
};

} // namespace uikit
