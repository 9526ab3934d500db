/*
 * Manages which element a component wraps and who frees it, and translates keyed texts by walking
 * the element tree. An element is either held here or owned by the toolkit tree, and disposal
 * depends on which.
 */
#include "framework/ui/BaseComponent.hpp"

#include "framework/ui/TextLookup.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Label.hpp"
#include "platform/uikit/TextField.hpp"

namespace mox::ui
{

void BaseComponent::HoldViewObject(std::unique_ptr<uikit::Element> object)
{
    m_heldObject = std::move(object);
    m_viewComponent = m_heldObject ? m_heldObject->asCom() : nullptr;
}

std::unique_ptr<uikit::Element> BaseComponent::ReleaseViewObject()
{
    // m_viewComponent keeps pointing at the element, so the component still works once it is
    // placed, and OnDispose then takes its toolkit branch.
    return std::move(m_heldObject);
}

void BaseComponent::OnInjected()
{
    RefreshLanguage(m_viewComponent);
}

void BaseComponent::OnDispose()
{
    // Destroying a held element leaves m_viewComponent dangling, hence the reset to null at the
    // end; a second call then does nothing.
    if (m_heldObject)
    {
        m_heldObject.reset();
    }
    else if (m_viewComponent != nullptr)
    {
        m_viewComponent->Dispose();
    }
    m_viewComponent = nullptr;
}

void BaseComponent::RefreshLanguage(uikit::Element* element)
{
    if (element == nullptr)
    {
        return;
    }
    // An element without a key keeps its text, but its children are still visited below.
    if (const auto& key = element->userData())
    {
        std::string text = TextLookup::Get(*key);
        if (auto* button = dynamic_cast<uikit::Button*>(element))
        {
            if (uikit::TextField* title = button->GetTextField())
            {
                title->SetAutoSize(uikit::AutoSizeType::Shrink);
            }
            button->SetTitle(std::move(text));
        }
        else if (auto* field = dynamic_cast<uikit::TextField*>(element))
        {
            field->SetAutoSize(uikit::AutoSizeType::Shrink);
            field->SetText(std::move(text));
        }
        else if (auto* label = dynamic_cast<uikit::Label*>(element))
        {
            label->SetTitle(std::move(text));
        }
    }
    if (uikit::Component* component = element->asCom())
    {
        for (std::size_t i = 0; i < component->numChildren(); ++i)
        {
            RefreshLanguage(component->GetChildAt(i));
        }
    }
}

} // namespace mox::ui
