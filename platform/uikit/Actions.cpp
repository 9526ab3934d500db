/*
 * Drives the UI from code: a dotted path is resolved to an element, and the action then goes
 * through the stage's touch dispatch, the root's focus or the control itself. Each action has a
 * form on an element, which does the work, and a form on a path, which looks the element up first
 * and gives false when nothing is found. Nothing is kept between calls, so a path is walked afresh
 * from the root's views each time. Typing, erasing and focus-out need the focus on the element
 * first, because the root's calls for them name no target.
 */
#include "platform/uikit/Actions.hpp"

#include <charconv>

#include "platform/uikit/ComboBox.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/Root.hpp"
#include "platform/uikit/Stage.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextInput.hpp"

namespace uikit
{
namespace
{

// The touch id of the helpers' clicks, apart from every finger and mouse id.
constexpr int HelperTouchId = -1000;

// One part of a path: a name and, with "[i]", a child index.
Element* Step(Element* at, std::string_view part)
{
    Component* component = at != nullptr ? at->asCom() : nullptr;
    if (component == nullptr || part.empty())
    {
        return nullptr;
    }
    const std::size_t open = part.find('[');
    // Without a bracket `open` is npos and substr gives the whole part, so plain and indexed names
    // share this lookup.
    Element* next = component->GetChild(part.substr(0, open));
    if (open == std::string_view::npos || next == nullptr)
    {
        return next;
    }
    const std::string_view index = part.substr(open + 1);
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), row);
    // For "[12]" `index` holds "12]": parsing must stop exactly at the last character, and that
    // must be the bracket. The error test comes first, since an empty `index` fails to parse and
    // back() must not be called on it. "[-1]", "[]" and "[1]x" are refused too.
    if (error != std::errc() || end != index.data() + index.size() - 1 || index.back() != ']' || index.size() < 2)
    {
        return nullptr;
    }
    Component* rows = next->asCom();
    return rows != nullptr ? rows->GetChildAt(row) : nullptr;
}

Element* Resolve(Element& view, std::string_view path)
{
    Element* at = &view;
    while (at != nullptr)
    {
        const std::size_t dot = path.find('.');
        // For "ComWallet.ListWallet[0]" the first round steps to "ComWallet" and leaves
        // "ListWallet[0]" for the second. The first name is looked up among the view's children,
        // so the view's own name is no part of a path.
        at = Step(at, path.substr(0, dot));
        if (dot == std::string_view::npos)
        {
            return at;
        }
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

} // namespace

Element* FindByPath(std::string_view path)
{
    for (Element* view : Root::Instance().ChildrenTopFirst())
    {
        // Visibility is tested on the view alone; an element hidden deeper inside it is still
        // found.
        if (!view->visible())
        {
            continue;
        }
        if (Element* found = Resolve(*view, path))
        {
            return found;
        }
    }
    return nullptr;
}

bool Click(Element& element)
{
    TouchEvent event;
    event.touchId = HelperTouchId;
    event.position = element.LocalToGlobal(Point{element.width() / 2, element.height() / 2});
    Stage& stage = Stage::Instance();
    stage.Dispatch(event, &element);
    // The same event is sent again with the same id and point, so the touch ends where it began.
    event.phase = TouchEvent::Phase::End;
    return stage.Dispatch(event, &element).clickReached;
}

bool Click(std::string_view path)
{
    Element* element = FindByPath(path);
    return element != nullptr && Click(*element);
}

bool FocusOut(Element& element)
{
    Root& root = Root::Instance();
    root.SetFocus(&element);
    // The focus is read back because SetFocus may leave it elsewhere; without the test FocusOut
    // would hit another element.
    if (root.focus() != &element)
    {
        return false; // hidden or out of the tree: it can not hold the focus
    }
    root.FocusOut();
    return true;
}

bool FocusOut(std::string_view path)
{
    Element* element = FindByPath(path);
    return element != nullptr && FocusOut(*element);
}

bool Type(Element& element, std::string_view text)
{
    // Tested before the focus is touched, so a refused element leaves it where it was.
    if (dynamic_cast<TextInput*>(&element) == nullptr)
    {
        return false;
    }
    Root& root = Root::Instance();
    root.SetFocus(&element);
    if (root.focus() != &element)
    {
        return false;
    }
    root.InputText(text);
    return true;
}

bool Type(std::string_view path, std::string_view text)
{
    Element* element = FindByPath(path);
    return element != nullptr && Type(*element, text);
}

bool Clear(Element& element)
{
    auto* input = dynamic_cast<TextInput*>(&element);
    if (input == nullptr)
    {
        return false;
    }
    Root& root = Root::Instance();
    root.SetFocus(&element);
    if (root.focus() != &element)
    {
        return false;
    }
    // One erase a code point; a change handler that moves the focus or writes the text again ends it (false).
    for (std::size_t left = input->CodePointCount(); left > 0 && !input->text().empty(); --left)
    {
        root.DeleteBackward();
    }
    // The text decides, not the number of erases: three code points get at most three erases, and
    // text that was empty from the start gives true with none.
    return input->text().empty();
}

bool Clear(std::string_view path)
{
    Element* element = FindByPath(path);
    return element != nullptr && Clear(*element);
}

bool Select(Element& element, int index)
{
    if (auto* combo = dynamic_cast<ComboBox*>(&element))
    {
        if (index < 0 || index >= static_cast<int>(combo->items().size()))
        {
            return false;
        }
        // Choose's own result is dropped: choosing the entry that is already selected raises no
        // onChanged, yet counts as success here.
        combo->Choose(index);
        return true;
    }
    if (auto* list = dynamic_cast<List*>(&element))
    {
        if (index < 0 || static_cast<std::size_t>(index) >= list->numChildren())
        {
            return false;
        }
        // The range test above keeps GetChildAt from giving nullptr. This is the row's own Click,
        // not the helper in this file, so no touch is dispatched through the stage.
        list->GetChildAt(static_cast<std::size_t>(index))->Click();
        return true;
    }
    return false;
}

bool Select(std::string_view path, int index)
{
    // An element at the path wins over a controller of the same name; if it can not be selected
    // in, the controller is not tried.
    if (Element* element = FindByPath(path))
    {
        return Select(*element, index);
    }
    // A controller: the component before the last name holds it.
    const std::size_t dot = path.rfind('.');
    Component* owner = nullptr;
    std::string_view name = path;
    // A name without a dot is a controller of a view itself: the top-most visible view that has
    // one of that name is taken.
    if (dot == std::string_view::npos)
    {
        for (Element* view : Root::Instance().ChildrenTopFirst())
        {
            if (view->visible() && view->asCom() != nullptr && view->asCom()->GetController(name) != nullptr)
            {
                owner = view->asCom();
                break;
            }
        }
    }
    else
    {
        // The last dot splits the path: "ComWallet.Tab" looks for the controller "Tab" in the
        // element at "ComWallet".
        Element* at = FindByPath(path.substr(0, dot));
        owner = at != nullptr ? at->asCom() : nullptr;
        name = path.substr(dot + 1);
    }
    StateController* controller = owner != nullptr ? owner->GetController(name) : nullptr;
    if (controller == nullptr || index < 0 || static_cast<std::size_t>(index) >= controller->pages().size())
    {
        return false;
    }
    controller->SetSelectedIndex(index);
    return true;
}

} // namespace uikit
