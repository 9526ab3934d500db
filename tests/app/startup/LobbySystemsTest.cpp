// The audio, effect and skin systems in the booted client, and in a match whose view the application joined to
// them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/client/LobbySystems.hpp"
#include "lobby/audio/AudioSystem.hpp"
#include "lobby/effects/EffectSystem.hpp"
#include "lobby/skins/SkinSystem.hpp"
#include "match/view/MatchAssets.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/ComponentFactories.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "tests/app/startup/StartupFixture.hpp"
#include "tests/match/view/ViewFixture.hpp"
#include "tests/support/ClientSkinShop.hpp"

namespace
{

using mox::core::MoxWorld;

// Gives the clip names of one kind of event in the order they were recorded. The mixer is
// process-wide, so the list covers everything since its last Reset.
std::vector<std::string> Recorded(engine::AudioEventKind kind)
{
    std::vector<std::string> clips;
    for (const engine::AudioEvent& event : engine::AudioMixer::Instance().recording().events)
    {
        if (event.kind == kind)
        {
            clips.push_back(event.clip);
        }
    }
    return clips;
}

// Clears the process-wide state that the base fixture's reset does not fully cover. A factory or a
// match hook left behind would let the next test's checks hold although its own client had
// installed nothing.
void ResetSystems()
{
    MoxWorld::ResetForTests();
    engine::AudioMixer::Instance().Reset();
    engine::ComponentFactories::Clear();
    client::MatchAssets::Current() = client::MatchAssets{};
}

class LobbySystemsBootTest : public startup_tests::StartupFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because it creates data/Resources. The recursive copy below makes
        // only the last folder of its target path, so the parent must already be there.
        StartupFixture::SetUp();
        ResetSystems();
        // The generated clips, effects, skins, floors and the preview template, as the build ships them.
        for (const char* dir : {"Audio", "Effects", "SnakeHeads", "SnakeBodies", "Materials"})
        {
            std::filesystem::copy(testing_support::ClientResources() / dir, folder / "data/Resources" / dir,
                                  std::filesystem::copy_options::recursive);
        }
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp, while the base fixture's state is still in
        // place.
        ResetSystems();
        StartupFixture::TearDown();
    }
};

TEST_F(LobbySystemsBootTest, TheBootedClientLoadsTheClipsPlaysTheLobbyMusicAndJoinsTheMatchView)
{
    ASSERT_EQ(Run(Options(30)), 0);
    // What is streamed into a gtest assertion is evaluated only when it fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The whole list is compared, so music started twice within the 30 frames, or any other sound,
    // would fail here too.
    EXPECT_EQ(Recorded(engine::AudioEventKind::Play), std::vector<std::string>{"Bgm_Lobby"});
    EXPECT_EQ(MoxWorld::GetSystem<client::AudioSystem>().loadedAudioClips().size(), 7U);
    EXPECT_NE(engine::ComponentFactories::Find("DemoSnake"), nullptr);
    EXPECT_NE(engine::ComponentFactories::Find("DemoBodypart"), nullptr);
    const client::MatchAssets& assets = client::MatchAssets::Current();
    // SetUp left a default MatchAssets here, so whatever is set now was joined during the boot.
    EXPECT_TRUE(assets.HeadSkin && assets.BodySkin && assets.PlaySfx && assets.StopSfx && assets.PlayEffect);
}

TEST(LobbySystemsMatchTest, TheOwnSnakesBoostSoundAndTheSkinsComeFromTheSystems)
{
    // There is no boot here, so the test prepares everything itself, and the order matters: the
    // resource root and the shop table come before the systems load from them, and the systems are
    // installed before the match view is made.
    ResetSystems();
    engine::Resources::SetRootFolder(testing_support::ClientResources());
    kest::table::GlobalData::Table.SkinShop = testing_support::ClientSkinShop();
    client::InstallLobbySystems();
    auto& audio = MoxWorld::GetSystem<client::AudioSystem>();
    audio.LoadAllAudios();
    MoxWorld::GetSystem<client::SkinSystem>().LoadAllSkins();
    {
        // The match lives in an inner block so that it is gone before the resets below take away
        // the systems, resources and table its view draws on.
        view_tests::ViewedMatch match(sim_tests::Players(1, 1));
        // Skin id 0 has no sprite: the first row's, from the skin system.
        EXPECT_EQ(match.View(0)->HeadShape()->spriteName(), "Head_1");
        const auto& body = match.View(0)->Bodies().front().Transform;
        EXPECT_EQ(body->FindChild("Shape")->GetComponent<engine::SpriteRenderer>()->spriteName(), "Body_1");

        // The message is queued and takes effect in the frame run after it. On starts the sound
        // and off stops it, which leaves exactly one Play and one Stop in the recording.
        for (const bool on : {true, false})
        {
            client::SnakeBoostMessage* boost = client::SnakeBoostMessage::New();
            boost->PlayerComponent = &match.Snake(0);
            boost->Boost = on;
            match.Queue(boost);
            match.Frame();
            ASSERT_NE(audio.Source("Sfx_Boost"), nullptr);
            EXPECT_EQ(audio.Source("Sfx_Boost")->isPlaying(), on);
        }
        EXPECT_EQ(Recorded(engine::AudioEventKind::Play), std::vector<std::string>{"Sfx_Boost"});
        EXPECT_EQ(Recorded(engine::AudioEventKind::Stop), std::vector<std::string>{"Sfx_Boost"});
        // Looping lets the single Play sound for as long as the boost lasts.
        EXPECT_TRUE(audio.Source("Sfx_Boost")->loop());
    }
    // ResetSystems touches neither the resource root nor the table, and this test has no fixture
    // to do it, so both are put back by hand.
    engine::Resources::SetRootFolder({});
    kest::table::GlobalData::Table.Clear();
    ResetSystems();
}

} // namespace
