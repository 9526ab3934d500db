#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/Component.hpp"

namespace uikit
{

// A component whose children are rows made from one designed item, in one column from the top; rows taken out go
// to a pool and are reused.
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

    // A row from the pool, or a new one, added as the last child just below the row before it; nullptr when no
    // row can be made.
    Element* AddItemFromPool();
    // Moves a child row to the pool; false when it is not a child.
    bool RemoveChildToPool(const Element* item);
    void RemoveChildrenToPool();

    std::size_t numItems() const { return numChildren(); }
    // Makes the list `count` rows long (extra rows go to the pool, missing ones come from it or the factory) and
    // draws every row, first to last, through the item renderer. Stops early when no row can be made.
    void SetNumItems(std::size_t count);

    const ItemRenderer& itemRenderer() const { return m_renderer; }
    void SetItemRenderer(ItemRenderer renderer) { m_renderer = std::move(renderer); }
    std::size_t poolSize() const { return m_pool.size(); }

private:
    ItemFactory m_factory;
    ItemRenderer m_renderer;
    std::vector<std::unique_ptr<Element>> m_pool;
};

} // namespace uikit
