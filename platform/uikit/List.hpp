#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/uikit/Component.hpp"

namespace uikit
{

// A component whose children are rows made from one designed item; rows taken out go to a pool and are reused.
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

    std::size_t numItems() const { return numChildren(); }
    std::size_t poolSize() const { return m_pool.size(); }

private:
    ItemFactory m_factory;
    std::vector<std::unique_ptr<Element>> m_pool;
};

} // namespace uikit
