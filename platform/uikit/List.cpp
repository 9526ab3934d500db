/*
 * Keeps a list's rows as its children and recycles them: a removed row goes to a pool, and a new
 * one comes from there before the factory is asked. Public calls that change the rows or the
 * layout end in one Arrange, which places every row afresh, while TakeFromPool and ReturnToPool
 * leave that to their caller. Clicks anywhere inside a row select it.
 */
#include "platform/uikit/List.hpp"

#include <algorithm>

namespace uikit
{

Element* List::AddItemFromPool()
{
    Element* added = TakeFromPool();
    Arrange();
    return added;
}

bool List::RemoveChildToPool(const Element* item)
{
    const bool removed = ReturnToPool(item);
    Arrange();
    return removed;
}

void List::RemoveChildrenToPool()
{
    while (numChildren() > 0)
    {
        ReturnToPool(GetChildAt(numChildren() - 1));
    }
    Arrange();
}

// The row returned last is reused first, with whatever it still showed. Gives nullptr when the
// pool is empty and there is no factory, or the factory makes nothing.
Element* List::TakeFromPool()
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
    return item != nullptr ? AddChild(std::move(item)) : nullptr;
}

bool List::ReturnToPool(const Element* item)
{
    std::unique_ptr<Element> removed = RemoveChild(item);
    if (!removed)
    {
        return false;
    }
    m_pool.push_back(std::move(removed));
    // Drops a selection past the end: with three rows and index 2 selected, removing one leaves
    // two, and 3 > 2 resets it to -1.
    if (static_cast<std::size_t>(m_selectedIndex + 1) > numChildren())
    {
        m_selectedIndex = -1;
    }
    return true;
}

void List::SetNumItems(std::size_t count)
{
    // Rows come and go first; the layout places them once.
    while (numChildren() > count)
    {
        ReturnToPool(GetChildAt(numChildren() - 1));
    }
    while (numChildren() < count)
    {
        // Without this stop the loop would never end when no row can be made; the list then stays
        // shorter than asked.
        if (TakeFromPool() == nullptr)
        {
            break;
        }
    }
    Arrange();
    if (!m_renderer)
    {
        return;
    }
    // The renderer is the owner's: a copy survives its replacing itself while drawing.
    const ItemRenderer renderer = m_renderer;
    // The count is read again on each pass, so a renderer that removes rows does not push the
    // index past the end.
    for (std::size_t i = 0; i < numChildren(); ++i)
    {
        renderer(static_cast<int>(i), GetChildAt(i));
    }
}

void List::SetLayout(ListLayout layout, float lineGap, float columnGap)
{
    m_layout = layout;
    m_lineGap = lineGap;
    m_columnGap = columnGap;
    Arrange();
}

void List::Arrange()
{
    float x = 0;
    float y = 0;
    float lineHeight = 0;
    for (const auto& row : children())
    {
        switch (m_layout)
        {
            case ListLayout::Column:
                row->SetPosition(0, y);
                y += row->height() + m_lineGap;
                break;
            case ListLayout::Row:
                row->SetPosition(x, 0);
                x += row->width() + m_columnGap;
                break;
            case ListLayout::Flow:
                // With width 100, gap 10 and rows 40 wide, rows land at 0 and 50; the third would
                // span 100 to 140 and wraps. The x > 0 test keeps a row wider than the list from
                // wrapping at the start of a line.
                if (x > 0 && x + row->width() > width())
                {
                    x = 0;
                    y += lineHeight + m_lineGap;
                    lineHeight = 0;
                }
                row->SetPosition(x, y);
                x += row->width() + m_columnGap;
                lineHeight = std::max(lineHeight, row->height());
                break;
        }
    }
    // The rows may now reach less far: the scroll stays inside them.
    SetScrollPos(scrollX(), scrollY());
}

} // namespace uikit

namespace uikit
{

List::List()
{
    onClick().Add(
        [this](EventContext& context)
        {
            // The direct child of the list the click started in.
            for (std::size_t i = 0; i < numChildren(); ++i)
            {
                Element* row = GetChildAt(i);
                if (row->Contains(context.initiator))
                {
                    // Selected before the listeners run, so they see the new index. The return
                    // follows at once because they may have changed the rows.
                    m_selectedIndex = static_cast<int>(i);
                    m_onClickItem.Invoke(row);
                    return;
                }
            }
        });
}

// An index without a row clears the selection; the item click listeners are not called.
void List::SetSelectedIndex(int index)
{
    m_selectedIndex = index >= 0 && static_cast<std::size_t>(index) < numChildren() ? index : -1;
}

void List::ScrollToView(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < numChildren())
    {
        m_scrolledTo = index;
        const Element* row = GetChildAt(static_cast<std::size_t>(index));
        // Uses the position Arrange gave the row; an index without a row leaves the scroll as it
        // is.
        SetScrollPos(row->x(), row->y());
    }
}

} // namespace uikit
