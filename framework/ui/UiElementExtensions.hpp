#pragma once

#include "platform/uikit/Element.hpp"

namespace mox::ui
{

// Position helpers on toolkit elements.
class UiElementExtensions
{
public:
    // The root's own position, taken as a point of the element's local space, in global coordinates.
    static uikit::Point LocalToGlobalXY(const uikit::Element& element);
    // The parent's position, taken as a point of the element's local space, in global coordinates, divided by
    // the content scale factor. An element without a parent gives its own origin in global coordinates, scaled.
    static uikit::Point LocalToParentXY(const uikit::Element& element);
    static void MoveChildToTop(uikit::Element& element, int sortingOrder);
    // LocalToGlobalXY and the element's own size.
    static uikit::Rect GlobalBounds(const uikit::Element& element);
};

} // namespace mox::ui
