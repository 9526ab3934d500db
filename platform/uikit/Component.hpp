#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Element.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/Transition.hpp"

namespace uikit
{

// A container element: ordered children (owned), and transitions and state controllers found by name.
// What a container does with children that reach outside its rectangle: shows them (visible), or clips them to
// it (hidden), or clips them and lets its content be scrolled (scroll: by the mouse wheel and by dragging, see
// Stage). Only the inside of a clipping container passes touches on to its children.
enum class Overflow : std::uint8_t
{
    Visible,
    Hidden,
    Scroll,
};

class Component : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.Component";

    Component() = default;
    ~Component() override;

    ElementKind Kind() const override { return ElementKind::Component; }

    // Takes the child as the last one (or at `index`, clamped); returns it. A null child is ignored.
    Element* AddChild(std::unique_ptr<Element> child);
    Element* AddChildAt(std::unique_ptr<Element> child, std::size_t index);
    // Detaches a child and hands it back; nullptr when it is not a child of this component.
    std::unique_ptr<Element> RemoveChild(const Element* child);
    // Frees every child.
    void RemoveChildren();

    // The first child of that name, or nullptr.
    Element* GetChild(std::string_view name) const;
    Element* GetChildAt(std::size_t index) const;
    std::size_t numChildren() const { return m_children.size(); }
    const std::vector<std::unique_ptr<Element>>& children() const { return m_children; }
    // The children from the one drawn on top down: the higher sorting order first, then the later child.
    std::vector<Element*> ChildrenTopFirst() const;

    Transition& AddTransition(std::string name);
    Transition& AddTransition(Transition transition);
    Transition* GetTransition(std::string_view name) const;
    const std::vector<std::unique_ptr<Transition>>& transitions() const { return m_transitions; }

    StateController& AddController(std::string name, std::vector<std::string> pages = {}, int selectedIndex = 0);
    StateController* GetController(std::string_view name) const;
    const std::vector<std::unique_ptr<StateController>>& controllers() const { return m_controllers; }

    Overflow overflow() const { return m_overflow; }
    void SetOverflow(Overflow overflow);

    // How far a scrolling container's content is moved left and up (0, 0 until scrolled): between 0 and the
    // extent of its children (their right and bottom edges) past its own size. Other containers never scroll.
    float scrollX() const { return m_scrollX; }
    float scrollY() const { return m_scrollY; }
    float maxScrollX() const;
    float maxScrollY() const;
    // Moves the content to (x, y), held inside the range; false when nothing moved.
    bool SetScrollPos(float x, float y);
    bool ScrollBy(float dx, float dy) { return SetScrollPos(m_scrollX + dx, m_scrollY + dy); }

private:
    Overflow m_overflow = Overflow::Visible;
    float m_scrollX = 0;
    float m_scrollY = 0;
    std::vector<std::unique_ptr<Element>> m_children;
    std::vector<std::unique_ptr<Transition>> m_transitions;
    std::vector<std::unique_ptr<StateController>> m_controllers;
};

} // namespace uikit
