/*
 * Turns a design into a live tree, depth first. Build makes an element and places it, then builds
 * and adds its children, so a child is complete before its parent works with it. Transitions and
 * controllers follow, and only then the gears, because a gear finds its controller by name in the
 * parent and takes the child's present position or colour as the designed one. Settings particular
 * to the kind come last, since a button or label may take its icon or title from its children.
 * Gears live on as listeners of the controller.
 */
#include "platform/uikit/ElementBuilder.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/ComboBox.hpp"
#include "platform/uikit/Graph.hpp"
#include "platform/uikit/Image.hpp"
#include "platform/uikit/Label.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Loader.hpp"
#include "platform/uikit/PackageRegistry.hpp"
#include "platform/uikit/TextInput.hpp"
#include "platform/uikit/TitledComponent.hpp"

namespace uikit
{
namespace
{

// The class made must fit the kind: later code picks its static_cast by kind alone. The switch has
// no default, so a compiler can warn when a new kind is left out; the null at the end is for a
// value outside the enum.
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
        case ElementKind::ComboBox:
            return std::make_unique<ComboBox>();
        case ElementKind::Image:
            return std::make_unique<Image>();
        case ElementKind::Graph:
            return std::make_unique<Graph>();
    }
    return nullptr;
}

// The child shows only on the gear's pages of its parent's controller, now and after each change of page. A
// controller the parent does not have leaves the child as designed, with one warning.
void HangDisplayGear(Component& parent, Element& child, const ElementDesc::DisplayGear& gear)
{
    StateController* controller = parent.GetController(gear.controller);
    if (controller == nullptr)
    {
        engine::Log::Warning(fmt::format("uikit: element \"{}\" gears to no controller \"{}\" of \"{}\"", child.name(),
                                         gear.controller, parent.name()));
        return;
    }
    // The listener stays with the controller and may outlive the child, so it holds a weak anchor
    // beside the raw pointer. The pages are copied, which frees it from the lifetime of the
    // design.
    const auto apply = [controller, anchor = child.Anchor(), element = &child, pages = gear.pages]
    {
        const int selected = controller->selectedIndex();
        // A negative index means that no page is selected. It must be ruled out before the cast
        // below, which would turn -1 into a huge index.
        if (anchor.expired() || selected < 0)
        {
            return;
        }
        // Pages are matched by name: with controller pages "a", "b", "c" and gear pages holding
        // just "b", index 1 shows the child and index 2 hides it. An empty gear list hides it on
        // every page.
        const std::string& page = controller->pages()[static_cast<std::size_t>(selected)];
        element->SetVisible(std::find(pages.begin(), pages.end(), page) != pages.end());
    };
    // Run once by hand, because the listener added next hears only later changes.
    apply();
    controller->onChanged.Add(apply);
}

// The colour a colour gear sets: a text's, an image's tint, a graph's fill, a button's or label's title colour.
std::optional<engine::Color> ColorOf(const Element& element)
{
    switch (element.Kind())
    {
        case ElementKind::Text:
        case ElementKind::Input:
            return static_cast<const TextField&>(element).color();
        case ElementKind::Image:
            return static_cast<const Image&>(element).color();
        case ElementKind::Graph:
            return static_cast<const Graph&>(element).color();
        case ElementKind::Button:
        case ElementKind::Label:
            return static_cast<const TitledComponent&>(element).titleColor();
        default:
            return std::nullopt;
    }
}

// Takes the same kinds as ColorOf; keep the two in step, since a colour gear reads the designed
// value with one and writes with the other. Other kinds are left alone.
void SetColorOf(Element& element, engine::Color color)
{
    switch (element.Kind())
    {
        case ElementKind::Text:
        case ElementKind::Input:
            static_cast<TextField&>(element).SetColor(color);
            break;
        case ElementKind::Image:
            static_cast<Image&>(element).SetColor(color);
            break;
        case ElementKind::Graph:
            static_cast<Graph&>(element).SetColor(color);
            break;
        case ElementKind::Button:
        case ElementKind::Label:
            static_cast<TitledComponent&>(element).SetTitleColor(color);
            break;
        default:
            break;
    }
}

// Per page of the parent's controller, the gear's value (or the designed one on other pages), now and after each
// change of page. A controller the parent does not have leaves the child as designed, with one warning.
template <class Value, class Apply>
void HangValueGear(Component& parent, Element& child, const std::string& controllerName,
                   const std::map<std::string, Value, std::less<>>& values, Value designed, Apply set)
{
    StateController* controller = parent.GetController(controllerName);
    if (controller == nullptr)
    {
        engine::Log::Warning(fmt::format("uikit: element \"{}\" gears to no controller \"{}\" of \"{}\"", child.name(),
                                         controllerName, parent.name()));
        return;
    }
    // `designed` is fixed when the gear is hung. If that is (10, 20) and only page "open" has a
    // value, (50, 20), then selecting "open" moves the child to (50, 20) and any other page puts
    // it back at (10, 20). A value set from code in between lasts until the next change of page.
    const auto apply = [controller, anchor = child.Anchor(), element = &child, values, designed, set]
    {
        const int selected = controller->selectedIndex();
        if (anchor.expired() || selected < 0)
        {
            return;
        }
        const auto found = values.find(controller->pages()[static_cast<std::size_t>(selected)]);
        set(*element, found != values.end() ? found->second : designed);
    };
    apply();
    controller->onChanged.Add(apply);
}

// Call it once the parent has its controllers and the child is fully built. The gears are
// independent: a child may have several, each following a different controller.
void HangGears(Component& parent, Element& child, const ElementDesc& desc)
{
    if (desc.displayGear)
    {
        HangDisplayGear(parent, child, *desc.displayGear);
    }
    if (desc.xyGear)
    {
        HangValueGear(parent, child, desc.xyGear->controller, desc.xyGear->values,
                      std::pair<float, float>{child.x(), child.y()},
                      [](Element& element, std::pair<float, float> xy) { element.SetPosition(xy.first, xy.second); });
    }
    if (desc.colorGear)
    {
        // A kind without a colour gives none here, and its colour gear is dropped without a
        // warning.
        if (const std::optional<engine::Color> designed = ColorOf(child))
        {
            HangValueGear(parent, child, desc.colorGear->controller, desc.colorGear->values, *designed,
                          [](Element& element, engine::Color color) { SetColorOf(element, color); });
        }
    }
}

// Serves new elements and nested designs alike. Name, position and visibility are always
// overwritten; the optional fields change the element only when the description gives them, so a
// nested design otherwise keeps its own.
void Place(Element& element, const ElementDesc& desc)
{
    element.SetName(desc.name);
    element.SetPosition(desc.x, desc.y);
    // A missing measure keeps the element's present one: a nested design of 200 by 50 placed with
    // only a width of 120 becomes 120 by 50.
    element.SetSize(desc.width.value_or(element.width()), desc.height.value_or(element.height()));
    element.SetVisible(desc.visible);
    if (desc.data)
    {
        element.SetUserData(desc.data);
    }
    // 0 counts as not given, so a placement cannot bring a nested design's other order back to 0.
    if (desc.sortingOrder != 0)
    {
        element.SetSortingOrder(desc.sortingOrder);
    }
    if (desc.touchable)
    {
        element.SetTouchable(*desc.touchable);
    }
    if (desc.grayed)
    {
        element.SetGrayed(*desc.grayed);
    }
}

// A title in the description wins; without one, the text already in the title's field becomes the
// title. The children must exist by now, or there is no field to read and the title stays as it
// was.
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

std::unique_ptr<Element> ElementBuilder::Build(const PackageRegistry& registry, const Package& package,
                                               const ElementDesc& desc)
{
    // A description that names a component is a placement of that design: the tree comes from the
    // design, and from this description only what Place reads. Its gears are hung by the caller
    // that adds it to a parent.
    if (!desc.component.empty())
    {
        // Validated: the nested design exists and does not lead back here.
        std::unique_ptr<Element> nested = Build(registry, package, *package.Find(desc.component));
        Place(*nested, desc);
        return nested;
    }
    std::unique_ptr<Element> element = MakeElement(desc.kind);
    Place(*element, desc);
    // Only kinds that can hold children get past this test; for the rest, asCom gives nullptr and
    // the container parts of the description are not read.
    if (Component* component = element->asCom())
    {
        component->SetOverflow(desc.overflow);
        for (const ElementDesc& child : desc.children)
        {
            component->AddChild(Build(registry, package, child));
        }
        for (const ElementDesc::TransitionDesc& transition : desc.transitions)
        {
            component->AddTransition(Transition(transition.name, transition.items, transition.times));
        }
        // Controllers must be in place before the gear loop below, which looks them up by name.
        for (const ElementDesc::ControllerDesc& controller : desc.controllers)
        {
            component->AddController(controller.name, controller.pages, controller.selected);
        }
        // Elements and descriptions are paired by index, so children() must hold one element for
        // each description, in the same order. Nothing may be added or removed between the two
        // loops.
        for (std::size_t i = 0; i < desc.children.size(); ++i)
        {
            HangGears(*component, *component->children()[i], desc.children[i]);
        }
    }
    switch (desc.kind)
    {
        case ElementKind::Button:
        {
            auto& button = static_cast<Button&>(*element);
            button.SetMode(desc.mode);
            button.SetSelected(desc.selected);
            // Without an icon in the description, the button takes over the url its icon child was
            // designed with. The dynamic_cast gives null both for a missing child and for one that
            // is no loader, and the icon is then left alone.
            if (!desc.icon.empty())
            {
                button.SetIcon(desc.icon);
            }
            else if (const auto* loader = dynamic_cast<const Loader*>(button.GetChild(IconChildName)))
            {
                button.SetIcon(loader->url());
            }
            button.SetSound(desc.sound);
            // A button is a titled component too, so it goes on to get its title and title colour
            // as a label does.
            [[fallthrough]];
        }
        case ElementKind::Label:
        {
            auto& titled = static_cast<TitledComponent&>(*element);
            SetTitle(titled, desc);
            if (desc.color)
            {
                titled.SetTitleColor(*desc.color);
            }
            break;
        }
        case ElementKind::Image:
            // Set only when designed: an image remembers whether its colour was set, and one
            // without a picture is drawn as a fill only if it was. Passing white as a default
            // would make such an image visible.
            if (desc.color)
            {
                static_cast<Image&>(*element).SetColor(*desc.color);
            }
            static_cast<Image&>(*element).SetUrl(desc.url);
            break;
        case ElementKind::Graph:
        {
            auto& graph = static_cast<Graph&>(*element);
            if (desc.color)
            {
                graph.SetColor(*desc.color);
            }
            // Any text but "ellipse", the empty one included, gives a rectangle.
            graph.SetShape(desc.shape == "ellipse" ? GraphShape::Ellipse : GraphShape::Rect);
            graph.SetLineSize(desc.lineSize);
            if (desc.lineColor)
            {
                graph.SetLineColor(*desc.lineColor);
            }
            break;
        }
        case ElementKind::Text:
        case ElementKind::Input:
        {
            auto& field = static_cast<TextField&>(*element);
            // The mode and look first: the text is then measured once, and a field that keeps its size keeps it.
            field.SetAutoSize(desc.autoSize);
            field.SetLook(desc.look);
            field.SetText(desc.text);
            if (desc.color)
            {
                field.SetColor(*desc.color);
            }
            // Input shares the text settings above and adds its own; the casts below hold because
            // MakeElement made a TextInput for this kind.
            if (desc.kind == ElementKind::Input)
            {
                static_cast<TextInput&>(field).SetMaxLength(desc.maxLength);
                static_cast<TextInput&>(field).SetPromptText(desc.promptText);
            }
            break;
        }
        case ElementKind::Loader:
            static_cast<Loader&>(*element).SetUrl(desc.url);
            break;
        case ElementKind::ComboBox:
        {
            auto& combo = static_cast<ComboBox&>(*element);
            combo.SetItems(desc.items);
            combo.SetTitle(desc.title);
            // Index 0 names an item only when there is one, and only after SetItems has run.
            if (!desc.items.empty())
            {
                combo.SetSelectedIndex(0);
            }
            break;
        }
        case ElementKind::List:
            // With no layout named, the list keeps its own layout and both gaps of the description
            // are ignored. A name other than "column" or "row" gives Flow.
            if (!desc.layout.empty())
            {
                static_cast<List&>(*element).SetLayout(
                    desc.layout == "column" ? ListLayout::Column
                                            : (desc.layout == "row" ? ListLayout::Row : ListLayout::Flow),
                    desc.lineGap, desc.columnGap);
            }
            // The factory keeps a reference to the registry, which must therefore outlive the
            // list, but copies both names, so the description may go.
            if (!desc.item.empty())
            {
                // Rows are made while the package is registered; after it is removed the list makes none.
                static_cast<List&>(*element).SetItemFactory([&registry, packageName = package.name, item = desc.item]
                                                            { return registry.CreateObject(packageName, item); });
            }
            break;
        default:
            break;
    }
    return element;
}

} // namespace uikit
