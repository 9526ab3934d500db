/*
 * Checks how the controller copies the pose of a driving skeleton onto a rendered one: blended
 * during a cross-fade, at once through SyncImmediately, or mirrored left to right. The rig gives
 * each driving node its own non-zero pose and leaves the rendered nodes at the origin, so a
 * rendered node still at zero or identity was not written. Frame time comes from a fake clock
 * advanced by hand, and a fade moves only when a driver step is followed by Update. The last test
 * covers the nodes without which construction fails.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "legacy/rig/RigError.hpp"
#include "legacy/rig/SkinMeshController.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "tests/legacy/rig/RigFixture.hpp"

namespace
{

using engine::Quaternion;
using engine::Vector3;
using kest::SkinMeshController;
using rig_test::Player;
using rig_test::SamePosition;
using rig_test::SameRotation;

// The clock has to stay declared before the driver: members are initialised in declaration order,
// and the driver is built from the clock.
struct Frames
{
    engine::FakeClock clock;
    engine::FrameDriver driver{clock};
};

TEST(SkinMeshControllerTest, TheFadeWeightGrowsWithTheFrameTime)
{
    Player rig;
    Frames frames;
    SkinMeshController controller(*rig.player, frames.driver);
    EXPECT_FALSE(rig.render->activeSelf());
    controller.CrossFade(1.0f);
    EXPECT_TRUE(rig.render->activeSelf()) << "the first cross-fade only shows the model";
    EXPECT_FALSE(controller._inTrasition);
    controller.CrossFade(1.0f);
    ASSERT_TRUE(controller._inTrasition);

    // The root's rendered position starts at 0 before each step and the driving one is at x 1: the step moves it
    // by the weight.
    rig.Driving("Bip001").SetLocalPosition(Vector3{1, 0, 0});
    // Each entry is the x that one step wrote. Blending from 0 towards 1 yields the weight itself,
    // and quarters are exact in binary, so the vectors can be compared without a tolerance.
    std::vector<float> weights;
    for (int step = 0; step < 4; ++step)
    {
        frames.driver.Step(250);
        // Without this reset the steps would build on each other: the second would go from 0.25
        // halfway to 1 and give 0.625 instead of the weight 0.5.
        rig.Rendered("Bip001").SetLocalPosition(Vector3::zero);
        controller.Update();
        weights.push_back(rig.Rendered("Bip001").localPosition().x);
    }
    EXPECT_EQ(weights, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(controller._inTrasition);

    // A cross-fade of 0 neither starts nor stops a fade.
    controller.CrossFade(0.0f);
    EXPECT_FALSE(controller._inTrasition);
    controller.CrossFade(1.0f);
    controller.CrossFade(0.0f);
    EXPECT_TRUE(controller._inTrasition);
    // Ends the running fade early and applies the full pose, so no further Update is needed.
    controller.SyncImmediately();
    EXPECT_FALSE(controller._inTrasition);
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), Vector3{1, 0, 0}));
}

TEST(SkinMeshControllerTest, AWeightOfOneCopiesThePlainPose)
{
    Player rig;
    Frames frames;
    SkinMeshController controller(*rig.player, frames.driver);
    // Works without a cross-fade before it and writes the pose at full weight.
    controller.SyncImmediately();
    for (std::string_view name : controller.NodeNames)
    {
        const std::string n(name);
        EXPECT_TRUE(SameRotation(rig.Rendered(n).localRotation(), rig.Driving(n).localRotation())) << n;
    }
    EXPECT_TRUE(SamePosition(rig.Rendered("Ball_Point").localPosition(), rig.Driving("Ball_Point").localPosition()));
    EXPECT_TRUE(SamePosition(rig.Rendered("Hold_Point").localPosition(), Vector3::zero)) << "positions of 0, 1 only";
    // The head belongs to both sets: its rotation comes with the body bones, while its position
    // waits for the facial pairs. Cloak bones need no flag.
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Head").localRotation(), rig.Driving("Bip001 Head").localRotation()));
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001 Head").localPosition(), Vector3::zero)) << "facial wait for the flag";
    EXPECT_TRUE(
        SamePosition(rig.Rendered("Bip001 Cloak01").localPosition(), rig.Driving("Bip001 Cloak01").localPosition()));

    controller.SetEmojiUpdateFlag(true);
    controller.SyncImmediately();
    // The facial pairs start at the head itself.
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001 Head").localPosition(), rig.Driving("Bip001 Head").localPosition()));
    EXPECT_TRUE(SamePosition(rig.Rendered("Face_Brow").localPosition(), rig.Driving("Face_Brow").localPosition()));
}

TEST(SkinMeshControllerTest, AMissingBoneLeavesItsSlotEmptyAndEveryOtherMirrorRight)
{
    // The bone is missing from the driving skeleton only; the rendered one still has it. The left
    // foot then hangs from the thigh, so it can still be found by name.
    Player rig({"Bip001 L Calf"});
    Frames frames;
    SkinMeshController controller(*rig.player, frames.driver);
    // The slot loses its rendered side as well, although that bone exists. The foot keeps its own
    // index, which the mirror depends on to pair left with right.
    EXPECT_EQ(controller._transPairs[SkinMeshController::Bip001LCalf].render.Get(), nullptr);
    EXPECT_EQ(controller._transPairs[SkinMeshController::Bip001LFoot].bone.Get(), rig.bone.at("Bip001 L Foot"));
    controller.SetMirror(true);
    controller.SyncImmediately();

    // The mirrored rotation of ordinary bones: x and y change sign and z stays. The driving spine,
    // at Euler (10, 12.5, 25), should render as (-10, -12.5, 25).
    const auto mid = [](Vector3 e) { return Quaternion::Euler(-e.x, -e.y, e.z); };
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 R Calf").localRotation(), Quaternion::identity))
        << "mirrored from no bone: untouched";
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 L Calf").localRotation(), Quaternion::identity));
    for (std::size_t i = SkinMeshController::Bip001LThigh; i < SkinMeshController::MaxSize; ++i)
    {
        const std::string name(controller.NodeNames[i]);
        // Both calves are skipped, having been checked above. The fixture also maps the omitted
        // name to the thigh, so comparing against it here would use the wrong bone.
        if (name.find("Calf") != std::string::npos)
        {
            continue;
        }
        std::string opposite = name;
        // Index 7 is the side letter after "Bip001 ", so "Bip001 L Thigh" becomes "Bip001 R
        // Thigh". A name with another prefix length would break this.
        opposite[7] = name[7] == 'L' ? 'R' : 'L';
        EXPECT_TRUE(SameRotation(rig.Rendered(name).localRotation(), mid(rig.Driving(opposite).localEulerAngles())))
            << name;
    }
    // Bones on the middle line have no opposite and mirror their own rotation.
    for (std::size_t i = SkinMeshController::Bip001Spine; i <= SkinMeshController::Bip001Head; ++i)
    {
        const std::string name(controller.NodeNames[i]);
        EXPECT_TRUE(SameRotation(rig.Rendered(name).localRotation(), mid(rig.Driving(name).localEulerAngles())))
            << name;
    }
    // The root and the pelvis have rules of their own. The root at Euler (6, 10.5, 21) becomes (6,
    // -10.5, 159) and its position (0.1, 0.2, 0.3) becomes (-0.1, 0.2, 0.3); the pelvis at (9, 12,
    // 24) becomes (171, 12, 24).
    const Vector3 root = rig.Driving("Bip001").localEulerAngles();
    const Vector3 pelvis = rig.Driving("Bip001 Pelvis").localEulerAngles();
    const Vector3 rootAt = rig.Driving("Bip001").localPosition();
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001").localRotation(), Quaternion::Euler(root.x, -root.y, 180 - root.z)));
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Pelvis").localRotation(),
                             Quaternion::Euler(180 - pelvis.x, pelvis.y, pelvis.z)));
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), Vector3{-rootAt.x, rootAt.y, rootAt.z}));
    // Mirroring leaves this point alone, whereas the plain copy does write its rotation.
    EXPECT_TRUE(SameRotation(rig.Rendered("Hold_Point").localRotation(), Quaternion::identity));
}

TEST(SkinMeshControllerTest, AnIncompleteRigIsRefusedNamingTheNode)
{
    // A missing calf is tolerated, but these nodes are required. The path finds the node to
    // rename, and node is the name the error must report, which for the ball includes its parent.
    struct Case
    {
        const char* path; // the node under the player node that loses its name
        const char* node;
    };
    const std::vector<Case> cases = {
        {"Bone", "Bone"},
        {"Render", "Render"},
        {"Render/Dummy001", "Dummy001"},
        {"Render/Dummy001/Ball_Point/Show", "Ball_Point/Show"},
        {"Bone/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine3/Bip001 Neck/Bip001 Head", "Bip001 Head"},
        {"Bone/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine3", "Bip001 Spine3"},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case, because the renaming would otherwise carry over and an earlier
        // node would be reported.
        Player rig;
        Frames frames;
        engine::GameObject* renamed = rig.player->Find(c.path);
        // Stops on a path that no longer matches the fixture, before the null pointer is used.
        ASSERT_NE(renamed, nullptr) << c.path;
        renamed->SetName("Gone");
        try
        {
            SkinMeshController controller(*rig.player, frames.driver);
            ADD_FAILURE() << "built without " << c.node;
        }
        catch (const kest::RigError& error)
        {
            // The std::string on the right makes this a comparison of text and not of two
            // character pointers.
            EXPECT_EQ(error.what(), std::string("SkinMeshController: transform miss '") + c.node + "'");
        }
    }
}

} // namespace
