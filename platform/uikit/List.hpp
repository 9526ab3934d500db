#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/Component.hpp"

namespace uikit
{

// How a list places its rows: one under another (Column), side by side (Row), or side by side wrapping at the
// list's width (Flow); lineGap between lines, columnGap between rows of a line.
enum class ListLayout : std::uint8_t
{
    Column,
    Row,
    Flow,
};

// A component whose children are rows made from one designed item; rows taken out go to a pool and are reused.
// The rows are placed again by the layout (a column from the top unless set) whenever the list adds or takes out a
// row (and on Arrange).
// Set as a virtual list, the rows follow the owner's data: SetNumItems makes that many rows and has the item
// renderer draw each one by its index.
class List : public Component
{
public:
    static constexpr std::string_view FullTypeName = "uikit.List";
    using ItemFactory = std::function<std::unique_ptr<Element>()>;
    using ItemRenderer = std::function<void(int index, Element* item)>;

    ElementKind Kind() const override { return ElementKind::List; }

    // How new rows are made (set by the package registry from the list's designed item).
    void SetItemFactory(ItemFactory factory) { m_factory = std::move(factory); }

    // A row from the pool, or a new one, added as the last child and placed by the layout; nullptr when no row
    // can be made.
    Element* AddItemFromPool();
    // Moves a child row to the pool; false when it is not a child.
    bool RemoveChildToPool(const Element* item);
    void RemoveChildrenToPool();

    ListLayout layout() const { return m_layout; }
    float lineGap() const { return m_lineGap; }
    float columnGap() const { return m_columnGap; }
    void SetLayout(ListLayout layout, float lineGap, float columnGap);
    // Places the rows by the layout.
    void Arrange();

    std::size_t numItems() const { return numChildren(); }
    // Makes the list `count` rows long (extra rows go to the pool, missing ones come from it or the factory) and
    // draws every row, first to last, through the item renderer. Stops early when no row can be made.
    void SetNumItems(std::size_t count);

    const ItemRenderer& itemRenderer() const { return m_renderer; }
    void SetItemRenderer(ItemRenderer renderer) { m_renderer = std::move(renderer); }
    std::size_t poolSize() const { return m_pool.size(); }

    // The chosen row's index, -1 for none; a click on a row chooses it. Out-of-range indexes choose none.
    int selectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index);
    // Makes the row the first one shown: a scrolling list moves its content so that the row's corner is at its
    // own (as far as its rows reach); out-of-range indexes are ignored.
    void ScrollToView(int index);
    int scrolledTo() const { return m_scrolledTo; }
    // Runs with the clicked row (a child of the list) after it was chosen, before the click bubbles on.
    engine::CallbackList<Element*>& onClickItem() { return m_onClickItem; }

    // Hears the clicks of its rows.
    List();

private:
    // A row from the pool or the factory added last, and a row moved to the pool, without placing the rows.
    Element* TakeFromPool();
    bool ReturnToPool(const Element* item);

    ItemFactory m_factory;
    ItemRenderer m_renderer;
    ListLayout m_layout = ListLayout::Column;
    float m_lineGap = 0;
    float m_columnGap = 0;
    std::vector<std::unique_ptr<Element>> m_pool;
    int m_selectedIndex = -1;
    int m_scrolledTo = 0;
    engine::CallbackList<Element*> m_onClickItem;
};

} // namespace uikit
