#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct Point
{
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const Rect&) const = default;
};

// Base of every element of the UI tree. A component owns its children (the tree holds them by unique_ptr); every
// other pointer to an element is an observer and must not outlive the element. Main thread only.
class Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Element";

    virtual ~Element() = default;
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

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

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

    // Coordinates: local space is the element's own, global is the root's parent space (the screen).
    Point LocalToGlobal(Point local) const;
    Point GlobalToLocal(Point global) const;

    // The element as a component (plain components, buttons, labels, lists), or nullptr.
    Component* asCom();
    const Component* asCom() const;

protected:
    Element() = default;

private:
    friend class Component;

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
    int m_sortingOrder = 0;
    Component* m_parent = nullptr;
    std::vector<Relation> m_relations;
};

} // namespace uikit
