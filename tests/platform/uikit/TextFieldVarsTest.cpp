/*
 * Fills named placeholders in a text field's template and checks that values show only after
 * FlushVars.
 */
#include <gtest/gtest.h>

#include "platform/uikit/TextField.hpp"

namespace
{

TEST(TextFieldVarsTest, VariablesReplaceTheirNamesInTheTemplate)
{
    uikit::TextField field;
    // {Other} never gets a value and the last brace is never closed; both must stay in the text as
    // they are.
    field.SetText("Pay {Count} of {Count}, {Other} {");
    field.SetVar("Count", "5");
    EXPECT_EQ(field.text(), "Pay {Count} of {Count}, {Other} {") << "drawn only by FlushVars";
    field.FlushVars();
    EXPECT_EQ(field.text(), "Pay 5 of 5, {Other} {");
    field.SetVar("Count", "7");
    field.FlushVars();
    EXPECT_EQ(field.text(), "Pay 7 of 7, {Other} {") << "from the template, not from the last text";
    field.SetText("{Count} left");
    field.FlushVars();
    EXPECT_EQ(field.text(), "{Count} left") << "a new text drops the old values";
}

} // namespace
