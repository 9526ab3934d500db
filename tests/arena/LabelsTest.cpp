/*
 * Checks the list that nicknames are drawn from and the name label that follows a snake. The first
 * test splits the comma-separated list itself, then looks up each drawn nickname in the result.
 * The second steps the arena frame by frame, because the label is removed by a frame step of its
 * own and not together with its snake.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "arena/coilrun/ui/NicknameGenerator.hpp"
#include "tests/arena/ArenaFixture.hpp"

namespace
{

using coilrun::NicknameController;
using coilrun::NicknameGenerator;

class LabelsTest : public arena_test::ArenaFixture
{
};

TEST_F(LabelsTest, TheNameListHas213ShortNamesAndADrawIsOneOfThem)
{
    std::set<std::string> names;
    std::string_view list = NicknameGenerator::Names();
    int count = 0;
    // The last name has no comma after it, so a failed find is cut to the list's size and the next
    // start lands one past it, which ends the loop. "Ann,Bob" has size 7: the starts are 0, 4 and
    // 8, giving a count of 2.
    for (std::size_t start = 0; start <= list.size(); ++count)
    {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name(list.substr(start, comma - start));
        EXPECT_GE(name.size(), 3U) << name;
        EXPECT_LE(name.size(), 15U) << name;
        names.insert(name);
        start = comma + 1;
    }
    EXPECT_EQ(count, NicknameGenerator::NameCount);
    auto* generator = scenes.CreateGameObject("NicknameGenerator").AddComponent<NicknameGenerator>();
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(names.count(generator->GenerateNickname()), 1U);
    }
}

TEST_F(LabelsTest, ALabelFollowsItsSnakeAndGoesTheFrameAfterIt)
{
    auto* generator = scenes.CreateGameObject("NicknameGenerator").AddComponent<NicknameGenerator>();
    generator->nicknameParent = &scenes.CreateGameObject("Nicknames");
    engine::GameObject& snake = scenes.CreateGameObject("Bot-1");
    snake.transform().SetPosition({3, 4, 0});
    generator->CreateStickyNickname(snake);
    Frames(2);
    engine::GameObject* label = scenes.Find("Nicknames/Bot-1_Nickname");
    ASSERT_NE(label, nullptr);
    const auto* controller = label->GetComponent<NicknameController>();
    EXPECT_EQ(controller->nameUI, "") << "a snake without a nickname shows nothing";
    // The snake stands at y 4, so the label floats 2 units above it.
    EXPECT_EQ(label->transform().position().y, 6.0F);
    scenes.Destroy(&snake); // gone at the end of the next frame
    Frames(1);
    EXPECT_EQ(scenes.Find("Bot-1"), nullptr);
    EXPECT_NE(scenes.Find("Bot-1_Nickname"), nullptr);
    Frames(1);
    EXPECT_EQ(scenes.Find("Bot-1_Nickname"), nullptr) << "its next after-frame step removes it";
}

} // namespace
