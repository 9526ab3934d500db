/*
 * Checks that DigestList hashes bytes with SHA-256 and reads a sha256sum-style list into a lookup
 * from file name to digest, refusing a malformed list as a whole with an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hotload/DigestList.hpp"

namespace
{

using hotload::DigestList;

constexpr const char* Empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(DigestListTest, Sha256OfKnownInput)
{
    EXPECT_EQ(DigestList::Sha256Hex({}), Empty);
    const std::string abc = "abc";
    EXPECT_EQ(DigestList::Sha256Hex({reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DigestListTest, ParsesTheSumListFormat)
{
    std::string error;
    const std::string upper = "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855";
    // Mixes a comment, an empty line, both line endings, and both separators: two spaces, and a
    // space with a star.
    const auto list = DigestList::Parse(
        "# modules\n\n" + std::string(Empty) + "  HotFix.dll.bytes\r\n" + upper + " *HotFix2.dll.bytes\n", error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->Find("HotFix.dll.bytes"), Empty);
    EXPECT_EQ(list->Find("HotFix2.dll.bytes"), Empty) << "stored in lower case";
    EXPECT_FALSE(list->Find("hotfix.dll.bytes"));
}

TEST(DigestListTest, RefusesMalformedLists)
{
    // In turn: a short digest, no name, a digit that is not hex, 65 digits, and a text one byte
    // too long. The last would otherwise read as a single comment line.
    const std::vector<std::string> bad = {
        "abc  HotFix.dll.bytes",
        std::string(Empty),
        std::string(Empty).replace(0, 1, "g") + "  HotFix.dll.bytes",
        std::string(Empty) + "0  HotFix.dll.bytes",
        std::string(DigestList::MaxTextBytes + 1, '#'),
    };
    for (const std::string& text : bad)
    {
        std::string error;
        EXPECT_FALSE(DigestList::Parse(text, error)) << text.substr(0, 80);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
