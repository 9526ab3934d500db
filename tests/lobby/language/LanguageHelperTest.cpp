/*
 * Checks how a text key becomes the text of the current language, first by direct lookup and then
 * through a component tree. Lookups read the global language table, the static current language
 * and an index over the table's rows. All three outlive a test, so the fixture sets them before
 * each one and clears them afterwards. The index has to agree with a plain scan of the rows, and
 * replacing rows in place calls for a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/GlobalData.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/TextLookup.hpp"
#include "framework/ui/UiInject.hpp"
#include "lobby/language/LanguageHelper.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/Label.hpp"
#include "platform/uikit/TextField.hpp"

namespace
{

using client::LanguageHelper;
using kest::table::GlobalData;
using kest::table::LanguageDefine;
using kest::table::LanguageType;

// Fills only the id and the English column, so such a row is meant for lookups while the language
// is English.
LanguageDefine Row(std::string id, std::string english)
{
    LanguageDefine row;
    row.ID = std::move(id);
    row.ENGLISH = std::move(english);
    return row;
}

class LanguageHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each row is the id followed by seven language columns. TITLE appears twice to show which
        // row wins, and EMPTY has a row but no text, which must not be confused with a key that
        // has no row.
        GlobalData::Table.Language = {
            {"BUY", "Buy", "구매", "購入", "ซื้อ", "Mua", "Beli", "購買"},
            {"TITLE", "Shop", "상점", "ショップ", "ร้านค้า", "Cửa hàng", "Kedai", "商店"},
            {"EMPTY", "", "", "", "", "", "", ""},
            {"TITLE", "Second", "두번째", "", "", "", "", ""},
        };
        // Needed even though the table was just assigned: an index left from another table of the
        // same size would not be noticed as outdated.
        LanguageHelper::ResetIndex();
        LanguageHelper::LANGUAGE_TYPE = LanguageType::ENGLISH;
    }
    void TearDown() override
    {
        GlobalData::Table.Language.clear();
        LanguageHelper::ResetIndex();
        LanguageHelper::LANGUAGE_TYPE = LanguageType::ENGLISH;
        // The refresh test installs a lookup that is shared by the process; without this it would
        // stay in force for later tests.
        mox::ui::TextLookup::Reset();
    }
};

// A missing row gives back the key itself, while a row with an empty cell gives the empty text, so
// a blank translation stays blank.
TEST_F(LanguageHelperTest, CurrentLanguageColumnOfTheFirstRow)
{
    EXPECT_EQ(LanguageHelper::GetLanguage("TITLE"), "Shop");
    LanguageHelper::InitLanguage(LanguageType::KOREAN);
    EXPECT_EQ(LanguageHelper::GetLanguage("TITLE"), "상점") << "first row wins";
    EXPECT_EQ(LanguageHelper::GetLanguage("EMPTY"), "");
    EXPECT_EQ(LanguageHelper::GetLanguage("NO_ROW"), "NO_ROW");
    EXPECT_EQ(LanguageHelper::GetLanguage("title"), "title") << "keys are case-sensitive";
}

// Valid languages are 0 to 6. At 7 and -1, just outside either end, even a key that has a row
// comes back as the key.
TEST_F(LanguageHelperTest, ALanguageOutsideTheSevenSkipsTheRows)
{
    LanguageHelper::LANGUAGE_TYPE = static_cast<LanguageType>(7);
    EXPECT_EQ(LanguageHelper::GetLanguage("BUY"), "BUY");
    LanguageHelper::LANGUAGE_TYPE = static_cast<LanguageType>(-1);
    EXPECT_EQ(LanguageHelper::GetLanguage("BUY"), "BUY");
}

// With the language passed in there is no fall-back to the key: an unknown key or a language
// outside 0 to 6 gives the empty text. The current language stays English throughout and has no
// say.
TEST_F(LanguageHelperTest, GivenLanguageGivesItsColumnOrTheEmptyText)
{
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Buy"}, {1, "구매"}, {2, "購入"}, {3, "ซื้อ"}, {4, "Mua"}, {5, "Beli"}, {6, "購買"}, {7, ""}, {8, ""},
    };
    for (const auto& [language, text] : expected)
    {
        EXPECT_EQ(LanguageHelper::GetLanguage(static_cast<LanguageType>(language), "BUY"), text) << language;
        EXPECT_EQ(LanguageHelper::GetLanguage(static_cast<LanguageType>(language), "NO_ROW"), "") << language;
    }
    EXPECT_EQ(LanguageHelper::GetLanguage(LanguageType::KOREAN, "TITLE"), "상점");
}

// Ten languages, including -1, 7 and 8, times five keys compare the indexed lookup with the scan,
// both inside and outside the valid range.
TEST_F(LanguageHelperTest, IndexAndScanGiveTheSameAnswersAndFollowTheTable)
{
    for (int language = -1; language <= 8; ++language)
    {
        LanguageHelper::LANGUAGE_TYPE = static_cast<LanguageType>(language);
        for (const char* key : {"BUY", "TITLE", "EMPTY", "NO_ROW", ""})
        {
            EXPECT_EQ(LanguageHelper::GetLanguage(key), LanguageHelper::GetLanguageByScan(key)) << key << language;
        }
    }
    LanguageHelper::LANGUAGE_TYPE = LanguageType::ENGLISH;
    // A new table of another size; then one of the same size that replaces the rows.
    GlobalData::Table.Language = {Row("NEW", "New")};
    // The table went from four rows to one, and the change of size alone is enough for the lookup
    // to follow it without a reset.
    EXPECT_EQ(LanguageHelper::GetLanguage("NEW"), "New");
    EXPECT_EQ(LanguageHelper::GetLanguage("BUY"), "BUY");
    GlobalData::Table.Language[0] = Row("OTHER", "Other");
    // The size is still one, so no size change gives the swap away. The old key must still not
    // yield the text of the row now in its place; finding the new key is checked only after the
    // reset.
    EXPECT_EQ(LanguageHelper::GetLanguage("NEW"), "NEW");
    LanguageHelper::ResetIndex();
    EXPECT_EQ(LanguageHelper::GetLanguage("OTHER"), "Other");
}

// Adds nothing to the base; it only gives the injection a component to work on.
class Panel : public mox::ui::BaseComponent
{
};

template <class T>
T& Add(uikit::Component& parent, const char* name, std::optional<std::string> key)
{
    // The user data carries the language key, and nullopt marks an element without one. The parent
    // takes ownership, so the returned reference is valid only as long as the parent keeps the
    // child.
    auto element = std::make_unique<T>();
    element->SetName(name);
    element->SetUserData(std::move(key));
    return static_cast<T&>(*parent.AddChild(std::move(element)));
}

// The lookup is installed and the language set before the injection, which is the step that fills
// in the texts. Both auto sizes start as None, so Shrink afterwards proves they were changed. The
// button's title field has no key and takes the button's text, while the keyless plain field keeps
// its own.
TEST_F(LanguageHelperTest, RefreshWithKoreanRows)
{
    LanguageHelper::InstallTextLookup();
    LanguageHelper::LANGUAGE_TYPE = LanguageType::KOREAN;
    uikit::Component root;
    auto& text = Add<uikit::TextField>(root, "TxtTitle", "TITLE");
    text.SetAutoSize(uikit::AutoSizeType::None);
    auto& label = Add<uikit::Label>(root, "LblTitle", "TITLE");
    auto& button = Add<uikit::Button>(root, "BtnBuy", "BUY");
    auto& buttonTitle = Add<uikit::TextField>(button, "title", std::nullopt);
    buttonTitle.SetAutoSize(uikit::AutoSizeType::None);
    auto& inButton = Add<uikit::TextField>(button, "TxtInner", "NO_ROW");
    auto& plain = Add<uikit::TextField>(root, "TxtPlain", std::nullopt);
    plain.SetText("as designed");

    Panel panel;
    // The root is declared before the panel and so is destroyed after it, which keeps this pointer
    // valid for the panel's whole life.
    panel.SetViewComponent(&root);
    mox::ui::UiInject::Inject(panel);

    EXPECT_EQ(text.text(), "상점");
    EXPECT_EQ(text.autoSize(), uikit::AutoSizeType::Shrink);
    EXPECT_EQ(label.title(), "상점");
    EXPECT_EQ(button.title(), "구매");
    EXPECT_EQ(buttonTitle.text(), "구매");
    EXPECT_EQ(buttonTitle.autoSize(), uikit::AutoSizeType::Shrink);
    EXPECT_EQ(inButton.text(), "NO_ROW") << "a key without a row shows the key";
    EXPECT_EQ(plain.text(), "as designed");
}

} // namespace
