#pragma once

#include <string_view>

#include "platform/uikit/Element.hpp"

namespace uikit
{

// What a user does to the UI, in code: scripts, tests and tools drive the client through these.
//
// A path is the dotted name a screen binds a control by ("BtnLogin", "ComWallet.ListWallet"): each name but the
// last selects a child component by name, and a name may end in "[i]" for the i-th child (a list's row:
// "ComWallet.ListWallet[0]"). It is looked up in the views on the root, the top-most visible one first.

// The element at a path, or nullptr.
Element* FindByPath(std::string_view path);

// A touch of button 0 begun and ended at the element's centre through Stage::Dispatch, as a finger would; true
// when the click reached the element (a cover above it may take it).
bool Click(Element& element);
bool Click(std::string_view path);

// The element takes the focus and loses it again: its focus-out runs once. False when there is no such element or
// it can not hold the focus (hidden, out of the tree).
bool FocusOut(Element& element);
bool FocusOut(std::string_view path);

// The text input takes the focus and gets the text typed (Root::InputText). False when it is no text input or can
// not hold the focus.
bool Type(Element& element, std::string_view text);
bool Type(std::string_view path, std::string_view text);

// The text input takes the focus and its text is erased from the end, one code point at a time, as the window's
// Backspace key does (Root::DeleteBackward, an onChanged each), until it is empty. False when it is no text input,
// can not hold the focus, or is not empty after one erase per code point (a change handler wrote it again).
bool Clear(Element& element);
bool Clear(std::string_view path);

// Chooses entry `index` of a combo box (ComboBox::Choose), a list (the row is clicked from code: it becomes the
// selected row and the list's onClickItem runs) or a state controller (a path whose last name is a controller of
// the component before it; its page). False when nothing is found or the index is out of range.
bool Select(Element& element, int index);
bool Select(std::string_view path, int index);

} // namespace uikit
