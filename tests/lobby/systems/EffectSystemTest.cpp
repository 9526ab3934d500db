/*
 * Checks that effects are loaded by name, placed under a common root and removed when their delay
 * has passed. Loading fills a map from template name to template, and PlayEffect makes a copy of
 * the named template at a position. Removal follows the scene's game time, which the tests advance
 * in frames. LoadAllEffects() has to come before PlayEffect(), as a name that is not loaded is
 * ignored.
 */
#include <string>
#include <vector>

#include "lobby/effects/EffectSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "tests/lobby/systems/SystemsFixture.hpp"

namespace
{

using client::EffectSystem;
using mox::core::MoxWorld;

class EffectSystemTest : public systems_tests::SystemsFixture
{
};

// Returns the names in the order of the map, which the tests expect to be alphabetical.
std::vector<std::string> Names(const EffectSystem& effects)
{
    std::vector<std::string> names;
    for (const auto& [name, effect] : effects.loadedEffects())
    {
        names.push_back(name);
    }
    return names;
}

TEST_F(EffectSystemTest, AnEffectStandsUnderTheRootUntilItsDelayHasPassed)
{
    EffectSystem& effects = MoxWorld::GetSystem<EffectSystem>();
    ASSERT_NE(effects.effectRoot(), nullptr);
    EXPECT_EQ(effects.effectRoot()->name(), "EffectRoot");
    effects.LoadAllEffects();
    EXPECT_EQ(Names(effects),
              (std::vector<std::string>{"Effect_Ouch", "Effect_Perfect", "Effect_ScoreFx", "Effect_TimeIsUp"}));

    Frames(1);
    const std::uint64_t start = scenes.GameTimeMs();
    effects.PlayEffect(EffectSystem::Effect_ScoreFx, {1.0F, 2.0F, 0.0F}, 2.0F);
    const auto& spawned = effects.effectRoot()->children();
    ASSERT_EQ(spawned.size(), 1U);
    // A checked reference, because the object is destroyed during the test: it turns false then,
    // where a plain pointer would dangle.
    engine::ObjectRef<engine::GameObject> effect(spawned.front());
    EXPECT_EQ(effect->name(), "Effect_ScoreFx");
    const engine::Vector3 at = effect->transform().position();
    EXPECT_EQ(at.x, 1.0F);
    EXPECT_EQ(at.y, 2.0F);
    EXPECT_EQ(at.z, 0.0F);
    const engine::Quaternion turn = effect->transform().rotation();
    EXPECT_EQ(turn.w, 1.0F) << "no rotation";

    // A frame is 16 or 17 ms, so the run can pass its mark by up to 16 ms. With 100 ms to spare on
    // either side of the 2 s delay, neither check depends on where the frames fall.
    RunUntilMs(start + 1900);
    EXPECT_TRUE(effect) << "there at 1.9 s";
    RunUntilMs(start + 2100);
    EXPECT_FALSE(effect) << "gone at 2.1 s";
    EXPECT_TRUE(effects.effectRoot()->children().empty());

    // An unknown name leaves the root empty and logs nothing.
    effects.PlayEffect("Effect_Missing", {0.0F, 0.0F, 0.0F}, 2.0F);
    EXPECT_TRUE(effects.effectRoot()->children().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EffectSystemTest, ADuplicateInTheFolderIsLoggedOnceAndTheLaterTemplatesLoad)
{
    // "Effect_Pa" lies between Effect_Ouch and Effect_Perfect in the folder and names its root Effect_Ouch.
    engine::Resources::AddMemoryEntry("Effects/Effect_Pa.json", R"({"name": "Effect_Ouch", "tag": "Copy"})");
    EffectSystem& effects = MoxWorld::GetSystem<EffectSystem>();
    effects.LoadAllEffects();
    EXPECT_EQ(Names(effects),
              (std::vector<std::string>{"Effect_Ouch", "Effect_Perfect", "Effect_ScoreFx", "Effect_TimeIsUp"}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning), std::vector<std::string>{"duplicate asset: Effect_Ouch"});
    // Both templates have the same name, so the tag tells which one was kept: the copy carries
    // "Copy", the first one the default.
    effects.PlayEffect(EffectSystem::Effect_Ouch, {0.0F, 0.0F, 0.0F}, 2.0F);
    ASSERT_EQ(effects.effectRoot()->children().size(), 1U);
    EXPECT_EQ(effects.effectRoot()->children().front()->tag(), "Untagged") << "the first template is kept";

    log.Clear();
    effects.LoadAllEffects();
    // Five warnings for four names, because the folder now has five templates and Effect_Ouch
    // comes up twice.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 5U) << "a second load: each name once";
    EXPECT_EQ(effects.loadedEffects().size(), 4U);
}

} // namespace
