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
    if (item == nullptr)
    {
        return nullptr;
    }
    // One column, top to bottom: the new row goes below the last one.
    float y = 0;
    if (numChildren() > 0)
    {
        const Element& last = *GetChildAt(numChildren() - 1);
        y = last.y() + last.height();
    }
    item->SetPosition(0, y);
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

void List::SetNumItems(std::size_t count)
{
    while (numChildren() > count)
    {
        RemoveChildToPool(GetChildAt(numChildren() - 1));
    }
    while (numChildren() < count)
    {
        if (AddItemFromPool() == nullptr)
        {
            break;
        }
    }
    if (!m_renderer)
    {
        return;
    }
    // The renderer is the owner's: a copy survives its replacing itself while drawing.
    const ItemRenderer renderer = m_renderer;
    for (std::size_t i = 0; i < numChildren(); ++i)
    {
        renderer(static_cast<int>(i), GetChildAt(i));
    }
}

} // namespace uikit
