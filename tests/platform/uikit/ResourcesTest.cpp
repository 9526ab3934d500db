/*
 * Loads small resources by path without extension and checks which source answers: memory entries
 * first, then files below the root folder. Paths that could lead out of that folder must fail
 * before either is asked. Entries and root folder are static state, so the fixture sets and clears
 * them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Resources.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/TempFolder.hpp"

namespace
{

class uikit_Resources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Resources::ClearMemoryEntries();
        engine::Resources::SetRootFolder(folder.Path());
    }
    void TearDown() override
    {
        engine::Resources::ClearMemoryEntries();
        // Drops the path before the temporary folder it points to is gone.
        engine::Resources::SetRootFolder({});
    }

    testing_support::TempFolder folder{"resources-test"};
    testing_support::LogCapture log;
};

TEST_F(uikit_Resources, PathWithoutExtensionFindsJsonBytesThenTxt)
{
    std::filesystem::create_directories(folder / "UI/Atlas");
    // The files are added from the least preferred to the most, so each new one has to win over
    // those already there.
    folder.WriteFile("UI/Atlas/Main.txt", "txt");
    EXPECT_EQ(engine::Resources::Load("UI/Atlas/Main"), "txt");
    folder.WriteFile("UI/Atlas/Main.bytes", "bytes");
    EXPECT_EQ(engine::Resources::Load("UI/Atlas/Main"), "bytes");
    folder.WriteFile("UI/Atlas/Main.json", "json");
    EXPECT_EQ(engine::Resources::Load("UI/Atlas/Main"), "json");
    // A missing resource gives an empty result and logs nothing, unlike a refused path.
    EXPECT_FALSE(engine::Resources::Load("UI/Atlas/Other"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(uikit_Resources, MemoryEntriesComeBeforeFiles)
{
    folder.WriteFile("Data.json", "file");
    engine::Resources::AddMemoryEntry("Data.json", "memory");
    EXPECT_EQ(engine::Resources::Load("Data"), "memory");
    engine::Resources::ClearMemoryEntries();
    EXPECT_EQ(engine::Resources::Load("Data"), "file");
}

TEST_F(uikit_Resources, ClimbingOrAbsolutePathsAreRefusedAndLogged)
{
    folder.WriteFile("ok.json", "x");
    // Without the check on the path, this entry would be found for "../up".
    engine::Resources::AddMemoryEntry("../up.json", "secret");
    // The explicit length of 3 keeps the zero character inside the string; a plain literal would
    // end at "a".
    for (const std::string& path : std::vector<std::string>{"../up", "UI/../../etc/passwd", "..", "/etc/passwd",
                                                            "UI\\Atlas\\Main", std::string("a\0b", 3), ""})
    {
        log.Clear();
        EXPECT_FALSE(engine::Resources::Load(path)) << path;
        ASSERT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_NE(log.Errors()[0].find("Resources--refused path"), std::string::npos);
    }
    // Names that merely contain dots are fine.
    for (const char* path : {"ok", "UI/..x", "a/.b/c..d"})
    {
        // Dots are refused as a whole path segment, not as part of a name.
        EXPECT_TRUE(engine::Resources::IsSafePath(path)) << path;
    }
}

} // namespace
