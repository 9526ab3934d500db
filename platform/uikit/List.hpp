#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/Component.hpp"

namespace uikit
{

// How a list places its rows: as they are (None), one under another (Column), side by side (Row), or side by
// side wrapping at the list's width (Flow); lineGap between lines, columnGap between rows of a line.
enum class ListLayout : std::uint8_t
{
    None,
    Column,
    Row,
    Flow,
};

// A component whose children are rows made from one designed item; rows taken out go to a pool and are reused.
// With a layout the rows are placed again whenever the list adds or takes out a row (and on Arrange).
class List : public Component
{
public:
    static constexpr std::string_view FullTypeName = "uikit.List";
    using ItemFactory = std::function<std::unique_ptr<Element>()>;

    ElementKind Kind() const override { return ElementKind::List; }

    // How new rows are made (set by the package registry from the list's designed item).
    void SetItemFactory(ItemFactory factory) { m_factory = std::move(factory); }

    // A row from the pool, or a new one, added as the last child; nullptr when no row can be made.
    Element* AddItemFromPool();
    // Moves a child row to the pool; false when it is not a child.
    bool RemoveChildToPool(const Element* item);
    void RemoveChildrenToPool();

    ListLayout layout() const { return m_layout; }
    float lineGap() const { return m_lineGap; }
    float columnGap() const { return m_columnGap; }
    void SetLayout(ListLayout layout, float lineGap, float columnGap);
    // Places the rows by the layout (nothing for None).
    void Arrange();

    std::size_t numItems() const { return numChildren(); }
    std::size_t poolSize() const { return m_pool.size(); }

private:
    ItemFactory m_factory;
    ListLayout m_layout = ListLayout::None;
    float m_lineGap = 0;
    float m_columnGap = 0;
    std::vector<std::unique_ptr<Element>> m_pool;
};

} // namespace uikit
