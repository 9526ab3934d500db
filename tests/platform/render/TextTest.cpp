/*
 * Checks the parsing of colour tags and the way TextRenderer picks fonts, draws, caches, measures
 * and wraps text. The fixture gives each of its tests a new renderer set up with the client's
 * fonts, and a style that a test may alter before calling it. A style names a font family; the
 * renderer splits the text into runs by font file and script, and gets the files through its
 * loader. The last test brings its own loader to see how unusable files are treated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/render/RichText.hpp"
#include "platform/render/TextRenderer.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/platform/render/Reference.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Color32;
using engine::TextRun;
using engine::TextSpan;

TEST(render_RichText, ColourTagsInAnyCaseAndMalformedOnesAsText)
{
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    // Pairs a text with the pieces it must be split into; a piece without a colour carries
    // nullopt.
    struct Case
    {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // A closing tag returns to the colour around it, so "3" is green again after the red "2". A
    // tag left open colours the rest of the text, and eight digits include alpha: 80 in hex is
    // 128. What does not parse as a colour tag stays in the text unchanged.
    const std::vector<Case> cases = {
        {"plain", {{"plain", std::nullopt}}},
        {"a[color=#FF0000]b[/color]c", {{"a", std::nullopt}, {"b", red}, {"c", std::nullopt}}},
        {"[Color=#ff0000]-5[/Color]", {{"-5", red}}},
        {"[COLOR=#00FF00]1[color=#FF0000]2[/color]3[/COLOR]", {{"1", green}, {"2", red}, {"3", green}}},
        {"[color=#00FF0080]x", {{"x", Color32{0, 255, 0, 128}}}},
        {"[color=red]x[/color]", {{"[color=red]x[/color]", std::nullopt}}},
        {"[color=#12]x", {{"[color=#12]x", std::nullopt}}},
        {"[color=#FF0000", {{"[color=#FF0000", std::nullopt}}},
        {"x[/color]", {{"x[/color]", std::nullopt}}},
        {"[b]bold[/b]", {{"[b]bold[/b]", std::nullopt}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine::RichText::Parse(c.text), c.spans) << c.text;
    }
    EXPECT_EQ(engine::RichText::Plain("[color=#FF0000]12[/color]"), "12");
}

class render_Text : public ::testing::Test
{
protected:
    void SetUp() override { platform_tests::UseClientFonts(text); }

    // Declared before the renderer, so it is already capturing when SetUp configures the fonts.
    testing_support::LogCapture log;
    engine::TextRenderer text;
    engine::TextStyle style{.font = "Oswald", .size = 32};
};

TEST_F(render_Text, EachScriptFindsItsFontWithoutMissingGlyphs)
{
    for (const char* sample : {"한국어", "日本語", "ภาษาไทย", "ที่นั่น", "Đăng nhập", "Loading 100%"})
    {
        EXPECT_EQ(text.MissingGlyphs(sample, style), 0u) << sample;
        EXPECT_TRUE(text.Render(sample, style)) << sample;
    }
    // The counter runs over the whole renderer, so one look after the loop covers all the samples.
    EXPECT_EQ(text.stats().scriptFailures, 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(render_Text, RunsSplitByFontAndScriptAndMarksStayWithTheirBase)
{
    // A space takes the script of the text before it but the family's first font, which has the
    // glyph. The space after the Japanese word is therefore a run of its own: DejaVuSans, yet
    // "Hani".
    const std::vector<TextRun> expected = {
        {"Đăng ", "Fonts/DejaVuSans", "Latn"}, {"日本語", "Fonts/wqy-microhei", "Hani"},
        {" ", "Fonts/DejaVuSans", "Hani"},     {"ที่นั่น", "Fonts/Loma", "Thai"},
        {" ", "Fonts/DejaVuSans", "Thai"},     {"한국어", "Fonts/wqy-microhei", "Hang"},
    };
    EXPECT_EQ(text.Runs("Đăng 日本語 ที่นั่น 한국어", style), expected);
    // A mark the first font has still sits with its base in the base's font.
    EXPECT_EQ(text.Runs("語\u0301", style), (std::vector<TextRun>{{"語\u0301", "Fonts/wqy-microhei", "Hani"}}));
}

TEST_F(render_Text, SamplesMatchTheirReferences)
{
    const std::vector<std::pair<const char*, const char*>> samples = {
        {"한국어", "text-korean"},  {"日本語", "text-japanese"},      {"ภาษาไทย", "text-thai"},
        {"ที่นั่น", "text-thai-marks"}, {"Đăng nhập", "text-vietnamese"},
    };
    for (const auto& [sample, name] : samples)
    {
        const auto image = text.Render(sample, style);
        ASSERT_TRUE(image) << sample;
        // The references depend on the fixture's font and size, so changing either there means
        // writing them anew. EXPECT lets the loop finish, so each sample that differs leaves its
        // picture behind.
        EXPECT_TRUE(platform_tests::MatchesReference(*image, name));
    }
}

TEST_F(render_Text, ColourTagsColourTheirPiece)
{
    // Switches on the reading of tags for this style.
    style.ubb = true;
    const auto image = text.Render("[color=#FF0000]II[/color]", style);
    ASSERT_TRUE(image);
    bool red = false;
    for (int y = 0; y < image->height(); ++y)
    {
        for (int x = 0; x < image->width(); ++x)
        {
            const Color32 p = image->GetPixel(x, y);
            // At least one pixel must be fully opaque red. Softer pixels at the edges of the
            // letters may be partly transparent, but they must not carry green or blue.
            red = red || (p.a == 255 && p.r == 255 && p.g == 0 && p.b == 0);
            EXPECT_TRUE(p.a == 0 || (p.g == 0 && p.b == 0)) << x << "," << y;
        }
    }
    EXPECT_TRUE(red);
    // The tags themselves must take up no room.
    EXPECT_EQ(text.Measure("[color=#FF0000]II[/color]", style), text.Measure("II", style));
}

TEST_F(render_Text, RenderedTextsAreCachedByWhatTheyLookLike)
{
    const auto first = text.Render("Coins 120", style);
    EXPECT_EQ(text.Render("Coins 120", style), first);
    // The count stays at one because the second call was answered from the cache.
    EXPECT_EQ(text.stats().rendered, 1u);
    engine::TextStyle red = style;
    red.color = {255, 0, 0, 255};
    EXPECT_NE(text.Render("Coins 120", red), first);
    engine::TextStyle bigger = style;
    bigger.size = 40;
    EXPECT_NE(text.Render("Coins 120", bigger), first);
    // One rendering each for the first style, the red one and the bigger one: colour and size both
    // belong to what the cache tells apart.
    EXPECT_EQ(text.stats().rendered, 3u);
    EXPECT_FALSE(text.Render("", style));
}

TEST_F(render_Text, WrapsAtSpacesBetweenCjkCharactersAndCutsLongWords)
{
    const int word = text.Measure("aaaa", style).width;
    // Two words and a space less two words leaves the space, so the wrap width below is worked out
    // from the font and fits exactly two words.
    const int space = text.Measure("aaaa aaaa", style).width - 2 * word;
    style.wrapWidth = 2 * word + space;
    EXPECT_EQ(text.Measure("aaaa aaaa aaaa", style).lines, 2);
    // Both words would fit on one line, so the second line comes from the line break alone.
    EXPECT_EQ(text.Measure("aaaa\naaaa", style).lines, 2);
    style.singleLine = true;
    // A single line ignores the wrap width as well as the line break.
    EXPECT_EQ(text.Measure("aaaa aaaa aaaa\naaaa", style).lines, 1);
    style.singleLine = false;
    style.wrapWidth = word;
    // Eleven letters at four to a line give 4 + 4 + 3, cut inside the word because there is no
    // space to break at.
    EXPECT_EQ(text.Measure("aaaaaaaaaaa", style).lines, 3);
    const int han = text.Measure("日", style).width;
    style.wrapWidth = 2 * han;
    // Five characters at two to a line give 2 + 2 + 1, with no spaces needed between them.
    EXPECT_EQ(text.Measure("日本語日本", style).lines, 3);
    const engine::TextMetrics wrapped = text.Measure("日本語日本", style);
    EXPECT_LE(wrapped.width, 2 * han);
}

TEST(render_TextFonts, MissingOrBrokenFontFilesAreLoggedOnceAndLeftOut)
{
    testing_support::LogCapture log;
    engine::TextRenderer text;
    std::string error;
    // The usable font stands last, so both bad files have to be passed over before a glyph is
    // found.
    ASSERT_TRUE(text.Configure(R"({"families": {"F": ["Fonts/Random", "Fonts/Missing", "Fonts/DejaVuSans"]}})", error));
    engine::TextRenderer real;
    platform_tests::UseClientFonts(real);
    std::string random(4096, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
    {
        // Computed bytes rather than random ones, so each run tries the same broken file.
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    text.SetLoader(
        [&](std::string_view file, std::string& why) -> std::optional<std::string>
        {
            if (file == "Fonts/Random")
            {
                return random;
            }
            if (file == "Fonts/DejaVuSans")
            {
                std::ifstream in(platform_tests::ClientData() / "Resources/Fonts/DejaVuSans.ttf", std::ios::binary);
                return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
            why = "no such resource";
            return std::nullopt;
        });
    const engine::TextStyle style{.font = "F", .size = 20};
    EXPECT_TRUE(text.Render("Hello", style));
    // Another size can not be answered by the picture just cached, so the bad files get a second
    // chance to be logged. The count of two below shows that they are not.
    EXPECT_TRUE(text.Render("Hello", engine::TextStyle{.font = "F", .size = 21}));
    EXPECT_EQ(text.Runs("Hi", style).at(0).file, "Fonts/DejaVuSans");
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("text: font Fonts/Random is not a font"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("text: font Fonts/Missing can not be loaded: no such resource"), std::string::npos);
    // Refused are a family without fonts, a document that is not an object and a font name that is
    // not a string.
    EXPECT_FALSE(text.Configure(R"({"families": {"F": []}})", error));
    EXPECT_FALSE(text.Configure("[1]", error));
    EXPECT_FALSE(text.Configure(R"({"families": {"F": [3]}})", error));
}

} // namespace
