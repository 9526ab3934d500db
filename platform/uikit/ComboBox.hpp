#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// A drop-down choice among texts: its items, the title it shows and the chosen index (-1 for none). Choose
// raises onChanged once when the index changes; the setters from code raise nothing.
class ComboBox : public Element
{
public:
    static constexpr std::string_view FullTypeName = "uikit.ComboBox";

    ElementKind Kind() const override { return ElementKind::ComboBox; }

    const std::vector<std::string>& items() const { return m_items; }
    // New items; an index no longer among them becomes -1.
    void SetItems(std::vector<std::string> items)
    {
        m_items = std::move(items);
        if (m_selectedIndex >= static_cast<int>(m_items.size()))
        {
            m_selectedIndex = -1;
        }
    }

    const std::string& title() const { return m_title; }
    void SetTitle(std::string title) { m_title = std::move(title); }

    int selectedIndex() const { return m_selectedIndex; }
    // An index outside the items chooses none.
    void SetSelectedIndex(int index)
    {
        m_selectedIndex = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
    }

    // The player's choice: the index (outside the items: ignored), the title its item, then onChanged when it
    // changed. Whether it changed.
    bool Choose(int index)
    {
        if (index < 0 || index >= static_cast<int>(m_items.size()) || index == m_selectedIndex)
        {
            return false;
        }
        m_selectedIndex = index;
        m_title = m_items[static_cast<std::size_t>(index)];
        EventContext context;
        context.type = EventType::Changed;
        context.initiator = this;
        Raise(context);
        return true;
    }

private:
    std::vector<std::string> m_items;
    std::string m_title;
    int m_selectedIndex = -1;
};

} // namespace uikit
