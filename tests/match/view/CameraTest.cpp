// The match camera: the follow, the shake and zoom routines, the shutdown, and a match without the own snake.
#include <vector>

#include "tests/match/view/ViewFixture.hpp"

#include "framework/core/CoroutineManager.hpp"
#include "match/sim/Defines.hpp"
#include "tests/support/LogCapture.hpp"

namespace view_tests
{
namespace
{

using client::Defines;
using engine::Vector3;

// A viewed match whose rendered frames also run the routines, each frame `dt` long.
class CameraTest : public ::testing::Test
{
protected:
    // FrameTime is a static hook that reads `dt` when called, so a new `dt` counts from the next
    // frame. It captures `this`, which is why it must not outlive the fixture.
    explicit CameraTest(int self = 0) : scenario(sim_tests::Players(1, 1))
    {
        scenario.self = self;
        client::MatchCamera::FrameTime = [this] { return dt; };
    }
    // Built here and not in the constructor, so that a derived fixture can do more around it.
    void SetUp() override { match = std::make_unique<ViewedMatch>(scenario); }
    void TearDown() override
    {
        // The match goes first, while the hook can still be called; then the hook is cleared, as
        // it would point into a destroyed fixture.
        match.reset();
        client::MatchCamera::FrameTime = nullptr;
    }

    // One logic frame, then one rendered frame with its routine phase.
    void Tick()
    {
        match->Frame(dt);
        // The manager is given absolute milliseconds. The cast cuts off, so 0.5 is added to round:
        // 0.1 s gives 100.
        nowMs += static_cast<std::uint64_t>(dt * 1000.0F + 0.5F);
        match->manager.BeginFrame(nowMs);
        match->manager.RunUpdate();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }
    // Only queues the message; its effect shows in a later Tick(). The raw pointer is passed on to
    // the match and not released here.
    void Send(std::int32_t id)
    {
        client::CameraShakeMessage* message = client::CameraShakeMessage::New();
        message->id = id;
        match->Queue(message);
    }
    client::MatchCamera& Camera() { return match->camera->camera; }
    Vector3 MainAt() const { return match->mainCamera->gameObject().transform().position(); }
    Vector3 SnakeAt() { return static_cast<Vector3>(match->Snake(0).Position); }
    void PlaceMain(Vector3 at) { match->mainCamera->gameObject().transform().SetPosition(at); }

    testing_support::Scenario scenario;
    std::unique_ptr<ViewedMatch> match;
    float dt = 0.1F;
    std::uint64_t nowMs = 0;
};

TEST_F(CameraTest, InitialisationFindsBothCamerasAndTheOwnSnake)
{
    EXPECT_EQ(Camera().MainCamera(), match->mainCamera);
    EXPECT_EQ(Camera().MinimapCamera(), match->minimapCamera);
    EXPECT_EQ(Camera().MainPlayer(), &match->Snake(0));
    // This size, 10, is what unzooming and Shutdown() go back to in the tests below.
    EXPECT_EQ(Camera().OriginalSize(), 10.0F);
    EXPECT_EQ(MainAt().x, SnakeAt().x);
}

TEST_F(CameraTest, ALongFrameSnapsAndASixtiethClosesOneTwelfth)
{
    const Vector3 snake = SnakeAt();
    PlaceMain(snake + Vector3{12, -24, 3});
    // The follow closes five times the step of the gap: 5 / 60 = 1/12, so 12 becomes 11 and -24
    // becomes -22. The height is not eased but set to -10, whatever it was.
    Camera().TrackTarget(1.0F / 60.0F);
    EXPECT_FLOAT_EQ(MainAt().x, snake.x + 11.0F);
    EXPECT_FLOAT_EQ(MainAt().y, snake.y - 22.0F);
    EXPECT_EQ(MainAt().z, -10.0F);
    const Vector3 mini = match->minimapCamera->gameObject().transform().position();
    EXPECT_EQ(mini.x, MainAt().x);
    EXPECT_EQ(mini.z, -10.0F);
    // 5 * 0.2 = 1, so the whole gap closes in one step.
    Camera().TrackTarget(0.2F);
    EXPECT_EQ(MainAt().x, snake.x);
    EXPECT_EQ(MainAt().y, snake.y);
}

TEST_F(CameraTest, NoFollowDuringAShakeAndTheOriginComesBackAfter)
{
    // Five units off the snake, so that a follow would show: at 0.1 s a frame it halves the gap,
    // moving the camera 2.5 units on the first tick and past the tolerance of 1 below.
    const Vector3 start = SnakeAt() + Vector3{5, 5, -10};
    PlaceMain(start);
    Send(Defines::MsgCameraShake);
    Tick();
    ASSERT_TRUE(Camera().Shaking());
    Ticks(4);
    EXPECT_TRUE(Camera().Shaking());
    EXPECT_NEAR(MainAt().x, start.x, 1.0F) << "only the shake's offset";
    // Bounded, so that a shake that never ends fails the next check instead of hanging. It stops
    // on the very tick the shake ends, because a further tick would already draw the camera
    // towards the snake.
    for (int i = 0; i < 20 && Camera().Shaking(); ++i)
    {
        Tick();
    }
    EXPECT_FALSE(Camera().Shaking());
    EXPECT_EQ(MainAt().x, start.x);
    EXPECT_EQ(MainAt().y, start.y);
    Camera().TrackTarget(0.2F);
    EXPECT_EQ(MainAt().x, SnakeAt().x) << "the follow resumes";
}

TEST_F(CameraTest, AZoomEndsAtExactlyFifteenAndAnUnzoomAtTen)
{
    Send(Defines::MsgCameraZoom);
    // 0.3 s lies inside the zoom; the 20 ticks after it are ample for the end. The comparison
    // there is exact, so the routine has to finish on the target itself and not merely close to
    // it.
    Ticks(3);
    const float midway = match->mainCamera->orthographicSize();
    EXPECT_GT(midway, 10.0F);
    EXPECT_LT(midway, 15.0F);
    Ticks(20);
    EXPECT_EQ(match->mainCamera->orthographicSize(), 15.0F);
    Send(Defines::MsgCameraUnZoom);
    Ticks(20);
    EXPECT_EQ(match->mainCamera->orthographicSize(), 10.0F);
}

TEST_F(CameraTest, ShutdownRestoresTheSizeAndCentresTheCamera)
{
    // No unzoom is sent, so the way back from the zoomed size is left to Shutdown().
    Send(Defines::MsgCameraZoom);
    Ticks(20);
    Camera().Shutdown(match->C());
    EXPECT_EQ(match->mainCamera->orthographicSize(), 10.0F);
    EXPECT_EQ(MainAt().x, 0.0F);
    EXPECT_EQ(MainAt().y, 0.0F);
    EXPECT_EQ(MainAt().z, -10.0F);
    EXPECT_EQ(Camera().MainPlayer(), nullptr);
}

TEST_F(CameraTest, AZoomRunningAtShutdownDoesNotReachTheNextMatch)
{
    Camera().Shutdown(match->C());
    // Changed between Shutdown() and Initialize() to show that the original size is read from the
    // camera each time and is not a fixed 10.
    match->mainCamera->SetOrthographicSize(8.0F);
    Camera().Initialize(match->C());
    ASSERT_EQ(Camera().OriginalSize(), 8.0F);
    Send(Defines::MsgCameraZoom);
    Ticks(14);
    Send(Defines::MsgCameraUnZoom);
    // One tick leaves the unzoom under way when Shutdown() comes.
    Ticks(1);
    Camera().Shutdown(match->C());
    EXPECT_EQ(match->mainCamera->orthographicSize(), 8.0F);
    match->SetViewOn(false);
    // Four more seconds of routine phases. A routine left over would write the size again, and the
    // next Initialize() would then take that for the original.
    Ticks(40);
    EXPECT_EQ(match->mainCamera->orthographicSize(), 8.0F) << "no routine of the old match runs on";
    client::MatchCamera next;
    next.Initialize(match->C());
    EXPECT_EQ(next.OriginalSize(), 8.0F);
}

TEST_F(CameraTest, AfterTheOwnDeathTheCamerasStayWhereTheyWere)
{
    match->Snake(0).Dead = true;
    PlaceMain(SnakeAt() + Vector3{6, 0, -10});
    // With the follow running, five ticks would shrink the gap of 6 to about 0.2. The snake's
    // position is read afresh below, so the dead snake must not have moved either.
    Ticks(5);
    EXPECT_EQ(MainAt().x, SnakeAt().x + 6.0F);
}

// Player 7 does not exist in a match of two, so the camera finds no snake to follow.
class NoOwnSnakeTest : public CameraTest
{
protected:
    NoOwnSnakeTest() : CameraTest(7) {}
    void SetUp() override
    {
        match = std::make_unique<ViewedMatch>(scenario);
        // `logs` is a member and so already captures when SetUp() builds the match; the error
        // lines are copied straight after.
        errors = logs.Errors();
    }
    testing_support::LogCapture logs;
    std::vector<std::string> errors;
};

TEST_F(NoOwnSnakeTest, TheCameraStaysIdle)
{
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Can not Find Main Player"), errors.end());
    PlaceMain(Vector3{3, 4, -10});
    Ticks(5);
    EXPECT_EQ(MainAt().x, 3.0F);
    EXPECT_EQ(Camera().MainPlayer(), nullptr);
}

} // namespace
} // namespace view_tests
