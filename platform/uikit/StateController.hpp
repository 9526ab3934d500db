#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/HookList.hpp"

namespace uikit
{

// A designed switch of a component between named pages (not a screen controller). onChanged runs after each
// change of the selected page, whoever makes it.
class StateController
{
public:
    static constexpr std::string_view FullTypeName = "uikit.StateController";

    StateController(std::string name, std::vector<std::string> pages, int selectedIndex = 0)
        : m_name(std::move(name)), m_pages(std::move(pages))
    {
        SetSelectedIndex(selectedIndex);
    }

    const std::string& name() const { return m_name; }
    const std::vector<std::string>& pages() const { return m_pages; }
    // -1 when there are no pages.
    int selectedIndex() const { return m_selected; }
    // An index outside the pages is ignored.
    void SetSelectedIndex(int index)
    {
        const int before = m_selected;
        if (index >= 0 && static_cast<std::size_t>(index) < m_pages.size())
        {
            m_selected = index;
        }
        else if (m_pages.empty())
        {
            m_selected = -1;
        }
        if (m_selected != before)
        {
            onChanged.Invoke();
        }
    }

    engine::HookList onChanged;
    std::string_view selectedPage() const
    {
        return m_selected < 0 ? std::string_view() : std::string_view(m_pages[static_cast<std::size_t>(m_selected)]);
    }

private:
    std::string m_name;
    std::vector<std::string> m_pages;
    int m_selected = -1;
};

} // namespace uikit
