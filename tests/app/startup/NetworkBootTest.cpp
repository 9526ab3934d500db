/*
 * Boots the whole client and acts from within the run, since Run blocks the test until the client
 * has ended. The way in is the messenger manager's wake hook, from which a test sends a request,
 * reads a message, or adds an end-of-frame hook that watches a condition and asks the driver to
 * quit. Results are written to locals captured by reference and checked after Run returns.
 * Settings have to be stored before Run, and the wake hook must not outlive the locals it refers
 * to.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "match/flow/MatchScreens.hpp"
#include "match/sync/FrameBuffer.hpp"
#include "net/messaging/LoginMessenger.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "net/proto/AllMessages.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/uikit/Actions.hpp"
#include "tests/app/startup/StartupFixture.hpp"
#include "tests/support/ServerRoles.hpp"

namespace
{

using kest::messenger::MessengerManager;
using kest::network::CipherConstants;
using startup_tests::StartupFixture;

// The booted client's network start-up: the cipher constants of the stored setting and the frame source.
class NetworkBootTest : public StartupFixture
{
protected:
    void TearDown() override
    {
        // The hook holds references to locals of the finished test, so it is dropped before
        // another manager can wake and call it.
        MessengerManager::SetWakeHook(nullptr);
        StartupFixture::TearDown();
    }

    void StoreSettings(const nlohmann::json& settings)
    {
        // The base fixture does not make this folder. In the loops below it exists from the second
        // case on, which create_directories accepts.
        std::filesystem::create_directories(folder / "persistent");
        folder.WriteFile("persistent/settings.json", settings.dump());
    }

    // Quits the run at the end of the first frame at which done() holds.
    static void QuitWhen(std::function<bool()> done)
    {
        // The driver belongs to the running client, so this is called from the wake hook and not
        // before Run.
        engine::FrameDriver* driver = hotload::Host::Driver();
        // The condition is evaluated at the end of each frame, so it may keep state and act step
        // by step, as the screen tests do. If it never holds, the run goes on to its frame limit.
        driver->AddHook(engine::FramePhase::EndOfFrame,
                        [driver, done = std::move(done)]
                        {
                            if (done())
                            {
                                driver->RequestQuit();
                            }
                        });
    }
};

TEST_F(NetworkBootTest, TheClientSpeaksTheStoredCipherConstantsToAServerOfTheSame)
{
    // These must differ from the default constants, or the second case would be answered as well.
    const CipherConstants stored{22695477, 1, 7};
    struct Case
    {
        const char* name;
        CipherConstants server;
        bool answered;
    };
    for (const Case& c : {Case{"same", stored, true},
                          Case{"other", *CipherConstants::Parse(CipherConstants::DefaultSettingText), false}})
    {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so what SetUp did once is repeated for each. The reset also
        // removes the config loader, which is why that is set again after it.
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        log.Clear();
        StoreSettings({{std::string(CipherConstants::SettingKey), stored.ToSettingText()}});
        testing_support::LoginServerRole server(c.server);
        // Declared outside the hook so that the messenger stays alive through the frames that
        // follow, while the reply is awaited.
        std::shared_ptr<kest::messenger::LoginMessenger> login;
        std::string userid;
        // Once the manager is awake, one login request as the login view makes it.
        MessengerManager::SetWakeHook(
            [&](MessengerManager&)
            {
                login = std::make_shared<kest::messenger::LoginMessenger>(server.Peer().Address(), nullptr);
                login->Request<kest::proto::VerifyACK>(kest::proto::ProtocolObject::New<kest::proto::VerifyREQ>(),
                                                       [&](kest::proto::VerifyACK* ack) { userid = ack->Userid; });
                // The condition does work as well as test: each frame it calls DoNotify on the
                // messenger, and a false result ends the run, so a closed connection does not hold
                // the client for all 600 frames. Once userid is set, the short circuit skips the
                // call.
                QuitWhen([&] { return !userid.empty() || !login->DoNotify(); });
            });
        client::ClientOptions options = Options(600);
        // The reply comes over a real connection, so the frames have to follow the wall clock;
        // otherwise all 600 could pass before it arrives.
        options.realtime = true;
        EXPECT_EQ(Run(options), 0);
        // Holds in both cases, since the client takes its constants from its own setting, whatever
        // the server uses.
        EXPECT_EQ(CipherConstants::Current(), stored);
        // This too is logged in both cases: the client finishes its side of the handshake, and a
        // mismatch shows only when the server tries to read what follows.
        EXPECT_TRUE(log.Contains("TCPSocket.Handshake OK'Login'"));
        if (c.answered)
        {
            EXPECT_EQ(userid, testing_support::LoginServerRole::Script{}.Userid);
            EXPECT_EQ(server.Verified(), 1U);
            EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        }
        else
        {
            // The server cannot read the enciphered ReadyACK and closes; the client sees the end.
            EXPECT_EQ(userid, "");
            EXPECT_EQ(server.Verified(), 0U);
            EXPECT_TRUE(log.Contains("test peer: handshake failed, no ReadyACK"));
            EXPECT_TRUE(log.Contains("Login stop reason: recv 0"));
        }
        // The hook refers to login, server and userid, so it goes before they leave scope. The
        // messenger is then released while its server still exists.
        MessengerManager::SetWakeHook(nullptr);
        login.reset();
    }
}

TEST_F(NetworkBootTest, AMalformedCipherSettingEndsTheStartUpBeforeAnyConnect)
{
    const std::string refused = std::string(CipherConstants::MalformedWhy);
    // The third text is not numeric and the first has too few parts, while the second has three
    // numbers and is still refused, so the right form alone is not enough. The last value is a
    // JSON number, which gets a reason of its own.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {"1,2", refused}, {"0,12345,7", refused}, {"31,a,b", refused}, {7, "not a text"}};
    for (const auto& [value, why] : cases)
    {
        SCOPED_TRACE(value.dump());
        startup_tests::ResetProcessState();
        mox::core::App::SetConfigLoader(&startup_tests::LoadSampleTexts);
        log.Clear();
        StoreSettings({{std::string(CipherConstants::SettingKey), value}});
        EXPECT_EQ(Run(Options(30)), 1);
        const std::vector<std::string> errors = log.Errors();
        // An ASSERT, because the checks below index the first error.
        ASSERT_EQ(errors.size(), 1U) << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find("the stored setting \"NetCipherConstants\" is malformed: " + why), std::string::npos)
            << errors[0];
        EXPECT_EQ(errors[0].find("31,a,b"), std::string::npos) << "the value is not written";
        EXPECT_FALSE(log.Contains("TCPSocket.Connect"));
        EXPECT_FALSE(hotload::Host::Started());
        // A refused setting installs nothing, so the default put in place by the reset is still
        // current.
        EXPECT_EQ(CipherConstants::Current(), *CipherConstants::Parse(CipherConstants::DefaultSettingText));
    }
}

TEST_F(NetworkBootTest, TheBootedClientReadsFramesThroughItsRegistry)
{
    // Token, CheckSum, one frame: FrameID 9 with one PlayerActionACK (id 19994: PlayerIndex 2, Dir -1, Button 1,
    // Time 300, Combo 0).
    const std::vector<std::uint8_t> body = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x09, 0x00, 0x00,
                                            0x00, 0x01, 0x1A, 0x4E, 0x02, 0xFF, 0x01, 0x2C, 0x01, 0x00, 0x00, 0x00};
    // These start at values the checks below reject, so the test also fails if the hook is never
    // called.
    bool read = false;
    std::int32_t frameId = -1;
    bool pooledFrame = false;
    MessengerManager::SetWakeHook(
        [&](MessengerManager&)
        {
            // Created by its id and not by its type, so that the lookup in the message registry is
            // part of what is tested.
            client::PoolPtr<kest::proto::IProtoMessage> msg =
                kest::proto::MessageMeta::CreateMessageByID(kest::proto::FrameDataACK::kMessageID);
            auto* frames = dynamic_cast<kest::proto::FrameDataACK*>(msg.get());
            // A failed ASSERT returns from the lambda only; the run goes on to its end, and read
            // stays false.
            ASSERT_NE(frames, nullptr);
            kest::InputBitstream in(body, static_cast<std::int32_t>(body.size()), 0);
            // The count is looked at only after a successful read, and Buffer[0] below only when
            // there is exactly one frame.
            read = frames->Unmarshal(in) && frames->FrameCount == 1;
            if (read)
            {
                // The installed frame source decides the concrete type. The reset set the source
                // to null, so a FrameBuffer here shows that the boot installed one.
                const auto* frame = dynamic_cast<const client::FrameBuffer*>(frames->Buffer[0]);
                pooledFrame = frame != nullptr;
                frameId = frames->Buffer[0]->FrameID;
            }
            // Comes last, after the values were copied out, and also runs when the read failed.
            frames->ReleaseFrames();
        });
    EXPECT_EQ(Run(Options(5)), 0);
    EXPECT_TRUE(read);
    EXPECT_TRUE(pooledFrame);
    EXPECT_EQ(frameId, 9);
    EXPECT_FALSE(log.Contains("no frame source installed"));
}

TEST_F(NetworkBootTest, TheMatchFlowReturnsToTheLobbyView)
{
    // Once the first screen is up, the match flow's way back to the lobby: the lobby on top.
    bool opened = false;
    std::string top;
    MessengerManager::SetWakeHook(
        [&](MessengerManager&)
        {
            QuitWhen(
                [&]
                {
                    const auto& stack = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack();
                    // The hook already runs in frames before any screen is up, and back() on an
                    // empty stack would be undefined.
                    if (stack.empty())
                    {
                        return false;
                    }
                    // Opening and checking happen in different frames: the first pass asks for the
                    // lobby view, the next reads the top of the stack.
                    if (!opened)
                    {
                        opened = true;
                        client::MatchScreens::OpenLobbyView();
                        return false;
                    }
                    top = stack.back()->ViewComponent()->name();
                    return true;
                });
        });
    EXPECT_EQ(Run(Options(60)), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(top, "MainView");
}

TEST_F(NetworkBootTest, TheMatchFlowOpensTheMatchScreenAndTheReconnectionWindowOverIt)
{
    // Once the first screen is up: the match screen, then the reconnection window above it, its answer run.
    int step = 0;
    std::vector<std::string> stacks;
    bool answered = false;
    bool minimapTextured = false;
    float mainSize = 0.0F;
    MessengerManager::SetWakeHook(
        [&](MessengerManager&)
        {
            QuitWhen(
                [&]
                {
                    const auto& stack = mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>().MenuStack();
                    if (stack.empty())
                    {
                        return false;
                    }
                    std::string names;
                    // The stack is walked from bottom to top, so in "GameView,ReconnectWindow" the
                    // window lies over the match screen.
                    for (const auto* view : stack)
                    {
                        names += (names.empty() ? "" : ",") + view->ViewComponent()->name();
                    }
                    // One step is taken per frame, and each sees the stack the one before left.
                    // Step 0 opens the match screen, step 1 records it and opens the window, step
                    // 2 records both, presses the button and ends the run.
                    if (step == 0)
                    {
                        client::MatchScreens::OpenGameView();
                    }
                    else if (step == 1)
                    {
                        stacks.push_back(names);
                        // The scene's cameras the match moves: the main one, and the minimap's with its texture.
                        engine::GameObject* tagged = engine::SceneManager::Current()->FindWithTag("MiniMapCamera");
                        // A missing object or camera becomes false or 0, so that it fails a check
                        // after the run and does not crash within it.
                        engine::Camera* minimap = tagged != nullptr ? tagged->GetComponent<engine::Camera>() : nullptr;
                        minimapTextured = minimap != nullptr && minimap->targetTexture() != nullptr;
                        mainSize =
                            engine::Camera::main() != nullptr ? engine::Camera::main()->orthographicSize() : 0.0F;
                        // The first callback is the one the confirm button has to run; the second
                        // does nothing.
                        client::MatchScreens::OpenReconnectWindow({[&] { answered = true; }, [] {}});
                    }
                    else
                    {
                        stacks.push_back(names);
                        auto* window = dynamic_cast<mox::ui::BaseView*>(stack.back());
                        auto* confirm = window->ViewComponent()->GetChild("BtnConfirm");
                        // Without the button nothing is clicked, and answered stays false for the
                        // check after the run.
                        if (confirm != nullptr)
                        {
                            uikit::Click(*confirm);
                        }
                        return true;
                    }
                    ++step;
                    return false;
                });
        });
    EXPECT_EQ(Run(Options(60)), 0);
    // The first entry holds the match screen alone, so opening it took the earlier screen off the
    // stack, whereas the window was added on top.
    EXPECT_EQ(stacks, (std::vector<std::string>{"GameView", "GameView,ReconnectWindow"}));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(minimapTextured);
    EXPECT_EQ(mainSize, 10.0F);
}

} // namespace
