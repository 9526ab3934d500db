/*
 * Computes element positions by passing a reference point through the element's own LocalToGlobal,
 * and sets sorting order.
 */
#include "framework/ui/UiElementExtensions.hpp"

#include "platform/uikit/Component.hpp"
#include "platform/uikit/Root.hpp"

namespace mox::ui
{

uikit::Point UiElementExtensions::LocalToGlobalXY(const uikit::Element& element)
{
    const uikit::Root& root = uikit::Root::Instance();
    return element.LocalToGlobal({root.x(), root.y()});
}

uikit::Point UiElementExtensions::LocalToParentXY(const uikit::Element& element)
{
    const uikit::Component* parent = element.parent();
    // The default point stands in for a missing parent, so the conversion below needs no separate
    // branch.
    const uikit::Point local = parent != nullptr ? uikit::Point{parent->x(), parent->y()} : uikit::Point{};
    const uikit::Point global = element.LocalToGlobal(local);
    const float factor = uikit::Root::Instance().contentScaleFactor();
    // Dividing undoes the content scale: a global point of (300, 150) at factor 1.5 gives (200,
    // 100).
    return {global.x / factor, global.y / factor};
}

void UiElementExtensions::MoveChildToTop(uikit::Element& element, int sortingOrder)
{
    element.SetSortingOrder(sortingOrder);
}

uikit::Rect UiElementExtensions::GlobalBounds(const uikit::Element& element)
{
    const uikit::Point origin = LocalToGlobalXY(element);
    return {origin.x, origin.y, element.width(), element.height()};
}

} // namespace mox::ui
