#include "platform/uikit/Root.hpp"

#include "platform/uikit/Screen.hpp"

namespace uikit
{
Root::Root()
{
    SetName("Root");
    SetSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Root& Root::Instance()
{
    static Root s_root;
    return s_root;
}

void Root::SetContentScaleFactor(float factor)
{
    if (factor > 0)
    {
        m_contentScaleFactor = factor;
    }
}

void Root::ApplyContentScaleFactor()
{
    ++m_applyCount;
    SetSize(static_cast<float>(Screen::width()) / m_contentScaleFactor,
            static_cast<float>(Screen::height()) / m_contentScaleFactor);
    for (const auto& child : children())
    {
        if (child->HasRelation(this, RelationType::Size))
        {
            child->SetSize(width(), height());
        }
    }
}

void Root::ResetForTests()
{
    RemoveChildren();
    SetPosition(0, 0);
    m_contentScaleFactor = 1.0f;
    m_applyCount = 0;
    m_defaultFont.clear();
    SetSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

} // namespace uikit
