#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Events.hpp"

namespace uikit
{

class Component;

// The kinds of element a package may design; each is one class of the toolkit.
enum class ElementKind : std::uint8_t
{
    Component,
    Button,
    Label,
    List,
    Text,
    Input,
    Loader,
    Image,
    Graph,
    ComboBox,
};

// The kind's name in package files and tree dumps ("component", "button", ...).
std::string_view KindName(ElementKind kind);
std::optional<ElementKind> KindFromName(std::string_view name);

// How an element follows another one when that one changes.
enum class RelationType : std::uint8_t
{
    // The element takes the target's size.
    Size,
};

struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const Rect&) const = default;
};

// An element's rotation and scale about its top left corner as a 2-by-2 map: (x, y) -> (a x + c y, b x + d y).
struct Turn
{
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1; }
};

// Base of every element of the UI tree. A component owns its children (the tree holds them by unique_ptr); every
// other pointer to an element is an observer and must not outlive the element (ElementRef tells when it has gone).
//
// Touches reach an element through uikit::Stage: only visible, touchable elements are hit, and a touchable false
// takes the element's whole subtree out of hits. `grayed` is only a look: a grayed element is still hit. Main
// thread only.
class Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Element";

    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    virtual ElementKind Kind() const = 0;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    float x() const { return m_x; }
    float y() const { return m_y; }
    void SetPosition(float x, float y)
    {
        m_x = x;
        m_y = y;
    }

    float width() const { return m_width; }
    float height() const { return m_height; }
    // A negative size is taken as 0.
    void SetSize(float width, float height)
    {
        m_width = width < 0 ? 0 : width;
        m_height = height < 0 ? 0 : height;
    }

    // The free data slot of an element; the designer puts the language key of a text here.
    const std::optional<std::string>& userData() const { return m_userData; }
    void SetUserData(std::optional<std::string> data) { m_userData = std::move(data); }
    // A typed slot for the owner's value of the element (a list row's record); empty unless set from code.
    const std::any& data() const { return m_data; }
    void SetData(std::any data) { m_data = std::move(data); }

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    bool touchable() const { return m_touchable; }
    void SetTouchable(bool touchable) { m_touchable = touchable; }
    bool grayed() const { return m_grayed; }
    void SetGrayed(bool grayed) { m_grayed = grayed; }

    // Looks that transitions animate: opacity 0 to 1 (1), rotation in degrees (0), scale (1, 1).
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    float rotation() const { return m_rotation; }
    void SetRotation(float degrees) { m_rotation = degrees; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void SetScale(float x, float y)
    {
        m_scaleX = x;
        m_scaleY = y;
    }

    // What the rotation (degrees, clockwise on the screen) and scale do about the top left corner, to the element
    // and its children.
    Turn turn() const;

    // Whether it and every parent up the tree are visible.
    bool visibleInHierarchy() const;
    // Whether `other` is this element or lies below it.
    bool Contains(const Element* other) const;
    // The axis-aligned box the element covers in the root's coordinates (its own rectangle when nothing up the
    // tree is turned or scaled).
    Rect globalRect() const;

    // The listeners of each event (made on first use).
    EventListener& onClick() { return Listener(EventType::Click); }
    EventListener& onTouchBegin() { return Listener(EventType::TouchBegin); }
    EventListener& onTouchMove() { return Listener(EventType::TouchMove); }
    EventListener& onTouchEnd() { return Listener(EventType::TouchEnd); }
    EventListener& onFocusOut() { return Listener(EventType::FocusOut); }
    EventListener& onChanged() { return Listener(EventType::Changed); }

    // A click from code: it runs as one at the end of a touch does, from this element up (no hit test).
    void Click();
    // Runs the event's listeners of this element, then, for touches and clicks, those of each parent up to the
    // root, until one stops it. Elements freed by a listener are passed over.
    static void Bubble(Element& initiator, EventContext& context);
    // Runs the event's listeners of this element only.
    void Raise(EventContext& context);

    // The anchor that ElementRef watches.
    std::weak_ptr<const void> Anchor() const;
    Component* parent() const { return m_parent; }

    // Records that this element follows the target (only compared, never dereferenced, by the toolkit).
    void AddRelation(const Element* target, RelationType type);
    bool HasRelation(const Element* target, RelationType type) const;

    // Places the element at the root's origin with the root's size.
    void MakeFullScreen();

    // Detaches the element from its parent and frees it (with its subtree). An element without a parent is
    // freed by whoever holds it; Dispose only marks it.
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    // Coordinates: local space is the element's own, global is the root's parent space (the screen). Each step
    // up the tree applies the element's turn about its corner, its position, and the scroll of the container it
    // lies in: what the drawing does, so that touches meet what is drawn. GlobalToLocal of an element scaled to
    // nothing gives a point that is inside nothing (NaN).
    Point LocalToGlobal(Point local) const;
    Point GlobalToLocal(Point global) const;
    // A point of the parent's space (the root's parent space for an element without one) in the element's own.
    Point ParentToLocal(Point inParent) const;

    // The element as a component (plain components, buttons, labels, lists), or nullptr.
    Component* asCom();
    const Component* asCom() const;

protected:
    Element() = default;

    // What the element does itself when a click passes through it, before its listeners (a check button flips).
    virtual void OnClickPassing() {}

private:
    friend class Component;

    EventListener& Listener(EventType type);

    struct Relation
    {
        const Element* target;
        RelationType type;
    };

    std::string m_name;
    bool m_visible = true;
    bool m_disposed = false;
    float m_x = 0;
    float m_y = 0;
    float m_width = 0;
    float m_height = 0;
    std::optional<std::string> m_userData;
    std::any m_data;
    int m_sortingOrder = 0;
    bool m_touchable = true;
    bool m_grayed = false;
    float m_alpha = 1;
    float m_rotation = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
    Component* m_parent = nullptr;
    std::vector<Relation> m_relations;
    std::unique_ptr<std::array<EventListener, 6>> m_listeners;
    mutable std::shared_ptr<const void> m_anchor;
};

} // namespace uikit
