#include "platform/uikit/List.hpp"

namespace uikit
{

Element* List::AddItemFromPool()
{
    std::unique_ptr<Element> item;
    if (!m_pool.empty())
    {
        item = std::move(m_pool.back());
        m_pool.pop_back();
    }
    else if (m_factory)
    {
        item = m_factory();
    }
    return AddChild(std::move(item));
}

bool List::RemoveChildToPool(const Element* item)
{
    std::unique_ptr<Element> removed = RemoveChild(item);
    if (!removed)
    {
        return false;
    }
    m_pool.push_back(std::move(removed));
    return true;
}

void List::RemoveChildrenToPool()
{
    while (numChildren() > 0)
    {
        RemoveChildToPool(GetChildAt(numChildren() - 1));
    }
}

} // namespace uikit
