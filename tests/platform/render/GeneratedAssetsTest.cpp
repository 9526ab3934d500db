// The assets the build generates for the client: every sound of the game by name, the effects with emitters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "tests/platform/render/ClientFonts.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using engine::Resources;

TEST(render_GeneratedAssets, EverySoundAndEffectLoadsAndEffectsCarryEmitters)
{
    testing_support::LogCapture logs;
    Resources::SetRootFolder(platform_tests::ClientData() / "Resources");
    std::vector<std::string> names;
    for (const auto& clip : Resources::LoadAll<engine::AudioClip>("Audio"))
    {
        EXPECT_GT(clip->frames(), 0U) << clip->name();
        names.push_back(clip->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bgm_Battle01", "Bgm_Battle02", "Bgm_Lobby", "Sfx_Boost", "Sfx_Death",
                                               "Sfx_Eat", "Sfx_TimeEnd"}));
    EXPECT_EQ(Resources::LoadAll<engine::AudioClip>("Audio/Arena").size(), 8U);

    engine::SceneManager scenes;
    names.clear();
    for (const auto& effect : Resources::LoadAll<engine::ObjectTemplate>("Effects"))
    {
        names.push_back(effect->name());
        engine::GameObject* made = scenes.Instantiate(*effect);
        ASSERT_NE(made, nullptr) << effect->name();
        const auto* emitter = made->Find("Sparks")->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(emitter, nullptr) << effect->name();
        EXPECT_TRUE(emitter->sprite() && emitter->sprite()->texture()) << effect->name();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Effect_Ouch", "Effect_Perfect", "Effect_ScoreFx", "Effect_TimeIsUp"}));
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
    Resources::SetRootFolder({});
}

} // namespace
