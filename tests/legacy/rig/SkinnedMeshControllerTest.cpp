/*
 * Exercises a controller that pairs the bones of a driving skeleton with those of a rendered copy
 * and moves poses from one to the other. Each test builds a fresh player rig and constructs the
 * controller on it, which is when the bone pairs are found and the model is hidden. After that the
 * tests pose driving or rendered bones, run an update and read the rendered bones back. Mirror and
 * facial flags persist between updates, so their order against the update calls matters. Broken
 * rigs are expected to throw from construction or from rediscovery, with the text naming the
 * missing node.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "legacy/rig/RigError.hpp"
#include "legacy/rig/SkinnedMeshController.hpp"
#include "tests/legacy/rig/RigFixture.hpp"

namespace
{

using engine::Quaternion;
using engine::Vector3;
using kest::SkinnedMeshController;
using rig_test::Player;
using rig_test::SamePosition;
using rig_test::SameRotation;

// Keeps the list's order, so comparing the result checks the discovery order as well as the
// content. A pair whose two ends have different names is reported here, but its source name is
// still returned.
std::vector<std::string> Names(const std::vector<SkinnedMeshController::BonePair>& pairs)
{
    std::vector<std::string> names;
    for (const auto& pair : pairs)
    {
        EXPECT_EQ(pair.src->name(), pair.dest->name());
        names.push_back(pair.src->name());
    }
    return names;
}

TEST(SkinnedMeshControllerTest, PairsEveryBodyBoneAndHidesTheModel)
{
    Player rig;
    SkinnedMeshController controller(*rig.player);
    // The same index reads the name table and the pair array, so both must keep the same order;
    // the named indices used below rely on it too.
    for (std::size_t i = 0; i < SkinnedMeshController::MaxSize; ++i)
    {
        const std::string name(SkinnedMeshController::BipedBoneNames[i]);
        EXPECT_EQ(controller.paris[i].src.Get(), rig.bone.at(name));
        EXPECT_EQ(controller.paris[i].dest.Get(), rig.dummy.at(name));
    }
    // The mirror link of a left-side bone points at the right-side bone of the driving skeleton,
    // not of the rendered one, and the reverse holds for a right-side bone. A bone on the centre
    // line, such as the neck, has no partner and its link is null.
    EXPECT_EQ(controller.paris[SkinnedMeshController::Bip001LUpperArm].mirror.Get(), rig.bone.at("Bip001 R UpperArm"));
    EXPECT_EQ(controller.paris[SkinnedMeshController::Bip001RHand].mirror.Get(), rig.bone.at("Bip001 L Hand"));
    EXPECT_EQ(controller.paris[SkinnedMeshController::Bip001Neck].mirror.Get(), nullptr);
    // Construction leaves the rendered model inactive; a fade or an explicit show call activates
    // it later.
    EXPECT_FALSE(rig.render->activeSelf());
    EXPECT_EQ(controller._ballObj.Get(), rig.ball);
    // The ball is left exactly on its parent node, with no offset or turn of its own.
    EXPECT_TRUE(SamePosition(rig.ball->transform().localPosition(), Vector3::zero));
    EXPECT_TRUE(SameRotation(rig.ball->transform().localRotation(), Quaternion::identity));
    // Facial bones are the head's descendants; equipment the cloak bones, then the accessory's animated bones.
    EXPECT_EQ(Names(controller.emojiList), (std::vector<std::string>{"Face_Jaw", "Face_Brow"}));
    EXPECT_EQ(Names(controller.equipList),
              (std::vector<std::string>{"Bip001 Cloak01", "Bip001 Cloak02", "bone_anim01"}));
    // The name alone does not tell where the last bone was found, so its parent is checked to be
    // the accessory itself.
    EXPECT_EQ(controller.equipList.back().src->parent(), rig.accessory);
}

TEST(SkinnedMeshControllerTest, AnIncompleteRigIsRefusedNamingTheNode)
{
    struct Case
    {
        std::set<std::string> omitDriving;
        std::set<std::string> omitRendered;
        const char* text;
    };
    // A null text marks the control case: with nothing left out the controller must build, which
    // shows that the other cases fail because of their missing node. The word before the node name
    // tells which lookup failed, so a neck and a right foot missing from the same skeleton give
    // different texts.
    const std::vector<Case> cases = {
        {{}, {}, nullptr},
        {{"Bip001 Neck"}, {}, "SkinnedMeshController: transform miss Bip001 Neck"},
        {{}, {"Bip001 Pelvis"}, "SkinnedMeshController: transform2 miss Bip001 Pelvis"},
        {{"Bip001 R Foot"}, {}, "SkinnedMeshController: transform4 miss Bip001 R Foot"},
    };
    for (const Case& c : cases)
    {
        Player rig(c.omitDriving, c.omitRendered);
        if (c.text == nullptr)
        {
            EXPECT_NO_THROW(SkinnedMeshController{*rig.player});
            continue;
        }
        try
        {
            SkinnedMeshController controller(*rig.player);
            // Reached only when the constructor did not throw; without this line a rig accepted by
            // mistake would pass the test unnoticed.
            ADD_FAILURE() << "built without " << c.text;
        }
        catch (const kest::RigError& error)
        {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
    // Without "Bone", or without "Render" and so its "Dummy001".
    for (const auto& [node, text] : std::vector<std::pair<const char*, const char*>>{
             {"Bone", "SkinnedMeshController: transform miss 'Bone'"},
             {"Render", "SkinnedMeshController: transform miss 'Dummy001'"}})
    {
        Player rig;
        // Renaming hides the node from a search by name while its subtree stays in place, so the
        // failure comes from the lookup and not from a changed hierarchy.
        rig.player->FindChild(node)->SetName("Gone");
        try
        {
            SkinnedMeshController controller(*rig.player);
            ADD_FAILURE() << "built without " << node;
        }
        catch (const kest::RigError& error)
        {
            EXPECT_STREQ(error.what(), text);
        }
    }
}

TEST(SkinnedMeshControllerTest, ThePlainCopyTakesRotationsAndTheRootPositions)
{
    Player rig;
    SkinnedMeshController controller(*rig.player);
    controller.UpdateImmediately();
    // Rotations are copied for all the body bones, while the loop after this one expects positions
    // for three nodes only.
    for (std::string_view name : SkinnedMeshController::BipedBoneNames)
    {
        const std::string n(name);
        EXPECT_TRUE(SameRotation(rig.Rendered(n).localRotation(), rig.Driving(n).localRotation())) << n;
    }
    for (const char* moved : {"Bip001", "Ball_Point", "Hold_Point"})
    {
        EXPECT_TRUE(SamePosition(rig.Rendered(moved).localPosition(), rig.Driving(moved).localPosition())) << moved;
    }
    // The pelvis stands for the body bones whose position is not copied: it stays at zero after
    // the update.
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001 Pelvis").localPosition(), Vector3::zero));
    EXPECT_TRUE(SameRotation(rig.Rendered("Face_Jaw").localRotation(), Quaternion::identity))
        << "facial bones wait for their flag";
    EXPECT_TRUE(SamePosition(rig.Rendered("bone_anim01").localPosition(), Vector3{7, 8, 9}))
        << "equipment is always copied";

    // The facial flag is off after construction. Setting it on the same controller and updating
    // again shows that it takes effect at the next update, without rediscovery.
    controller.SetEmojiUpdateFlag(true);
    controller.UpdateImmediately();
    EXPECT_TRUE(SameRotation(rig.Rendered("Face_Jaw").localRotation(), rig.Driving("Face_Jaw").localRotation()));
    EXPECT_TRUE(SamePosition(rig.Rendered("Face_Brow").localPosition(), rig.Driving("Face_Brow").localPosition()));
}

TEST(SkinnedMeshControllerTest, TheMirroredCopyFollowsTheFiveRules)
{
    Player rig;
    // Three different angles per bone make a swapped or wrongly negated axis show up in the
    // results below.
    rig.Driving("Bip001 Pelvis").SetLocalEulerAngles(Vector3{10, 20, 30});
    rig.Driving("Bip001").SetLocalEulerAngles(Vector3{10, 20, 30});
    rig.Driving("Bip001").SetLocalPosition(Vector3{1, 2, 3});
    rig.Driving("Bip001 R UpperArm").SetLocalEulerAngles(Vector3{15, 25, 35});
    SkinnedMeshController controller(*rig.player);
    controller.SetEmojiUpdateFlag(true);
    controller.SetMirror(true);
    ASSERT_TRUE(controller.IsMirror());
    controller.UpdateImmediately();

    // The pelvis turns x into 180 - x and keeps the others: (10, 20, 30) becomes (170, 20, 30).
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Pelvis").localRotation(), Quaternion::Euler(170, 20, 30)));
    // The root has its own rule: y is negated and z becomes 180 - z, so (10, 20, 30) becomes (10,
    // -20, 150). Its position only changes the sign of x.
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001").localRotation(), Quaternion::Euler(10, -20, 150)));
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), Vector3{-1, 2, 3}));
    const Vector3 ballPoint = rig.Driving("Ball_Point").localPosition();
    EXPECT_TRUE(
        SamePosition(rig.Rendered("Ball_Point").localPosition(), Vector3{-ballPoint.x, ballPoint.y, ballPoint.z}));
    // A paired bone takes the pose of its opposite: the left arm reads the right arm's (15, 25,
    // 35) and negates x and y, giving (-15, -25, 35).
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 L UpperArm").localRotation(), Quaternion::Euler(-15, -25, 35)));
    // The neck has no partner, so it reads its own driving bone and applies the same negation of x
    // and y.
    const Vector3 neck = rig.Driving("Bip001 Neck").localEulerAngles();
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Neck").localRotation(), Quaternion::Euler(-neck.x, -neck.y, neck.z)));
    const Vector3 leftHand = rig.Driving("Bip001 L Hand").localEulerAngles();
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 R Hand").localRotation(),
                             Quaternion::Euler(-leftHand.x, -leftHand.y, leftHand.z)));
    // Untouched in mirror: the hold point, the rotations of the ball and hold points, the facial bones.
    for (const char* still : {"Hold_Point", "Ball_Point", "Face_Jaw"})
    {
        EXPECT_TRUE(SameRotation(rig.Rendered(still).localRotation(), Quaternion::identity)) << still;
    }
    // The plain copy does move this node, so a zero position here shows that the mirrored path
    // leaves it out.
    EXPECT_TRUE(SamePosition(rig.Rendered("Hold_Point").localPosition(), Vector3::zero));
    // Equipment positions are copied unchanged in mirror mode, without the sign change on x that
    // the root gets.
    EXPECT_TRUE(
        SamePosition(rig.Rendered("Bip001 Cloak02").localPosition(), rig.Driving("Bip001 Cloak02").localPosition()));
}

TEST(SkinnedMeshControllerTest, AFadeBlendsFromTheSnapshotIntoTheCopiedPose)
{
    Player rig;
    SkinnedMeshController controller(*rig.player);
    // The rendered bones are moved away from the driving pose first; otherwise the start and the
    // end of the blend would be equal and the halfway check would prove nothing.
    rig.Rendered("Bip001").SetLocalPosition(Vector3{10, 0, 0});
    rig.Rendered("Bip001 Head").SetLocalEulerAngles(Vector3{0, 90, 0});
    // Captured before the fade because the updates overwrite this bone.
    const Quaternion headFrom = rig.Rendered("Bip001 Head").localRotation();
    const Vector3 rootTo = rig.Driving("Bip001").localPosition();
    const Quaternion headTo = rig.Driving("Bip001 Head").localRotation();

    controller.CrossFadeInFixedTime(0.5f, false);
    // Starting a fade also shows the model that construction had hidden.
    EXPECT_TRUE(rig.render->activeSelf());
    EXPECT_TRUE(controller.inTransition);
    // A quarter second of a half-second fade gives a weight of 0.25 / 0.5 = 0.5, with positions
    // blended linearly and rotations spherically.
    controller.Update(0.25f);
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), Vector3::Lerp(Vector3{10, 0, 0}, rootTo, 0.5f)));
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Head").localRotation(), Quaternion::Slerp(headFrom, headTo, 0.5f)));
    EXPECT_TRUE(controller.inTransition);
    // The elapsed time now equals the duration. That is enough to end the transition, and the
    // bones land on the target pose itself.
    controller.Update(0.25f);
    EXPECT_FALSE(controller.inTransition);
    EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), rootTo));
    EXPECT_TRUE(SameRotation(rig.Rendered("Bip001 Head").localRotation(), headTo));

    // A zero or negative duration starts no transition, so there is no division by it to worry
    // about in the blend: the next update applies the whole mirrored pose at once.
    for (const float none : {0.0f, -1.0f})
    {
        // Put back for each duration, so that the second pass cannot succeed on the position left
        // by the first.
        rig.Rendered("Bip001").SetLocalPosition(Vector3{10, 0, 0});
        controller.CrossFadeInFixedTime(none, true);
        EXPECT_FALSE(controller.inTransition);
        EXPECT_TRUE(controller.IsMirror()) << "the cross-fade sets the mirror flag";
        controller.Update(0.1f);
        EXPECT_TRUE(SamePosition(rig.Rendered("Bip001").localPosition(), Vector3{-rootTo.x, rootTo.y, rootTo.z}));
    }
}

TEST(SkinnedMeshControllerTest, TheFirstOfTwoSameNamedBonesWinsAndTheSecondsSubtreeIsIgnored)
{
    Player rig;
    // The duplicate hangs below a toe, where the search meets it after the real neck.
    rig.scenes.CreateGameObject("Bip001 Neck", rig.bone.at("Bip001 R Toe0"));
    SkinnedMeshController controller(*rig.player);
    EXPECT_EQ(controller.paris[SkinnedMeshController::Bip001Neck].src.Get(), rig.bone.at("Bip001 Neck"));

    // The only head under the second neck: not indexed.
    Player moved;
    engine::GameObject& late = moved.scenes.CreateGameObject("Bip001 Neck", moved.bone.at("Bip001 R Toe0"));
    // Moves the only head below the duplicate. Since the search does not go into a repeated name,
    // the head counts as missing even though it is still in the hierarchy.
    moved.bone.at("Bip001 Head")->SetParent(&late);
    try
    {
        SkinnedMeshController refused(*moved.player);
        ADD_FAILURE() << "built with its head under a second neck";
    }
    catch (const kest::RigError& error)
    {
        EXPECT_STREQ(error.what(), "SkinnedMeshController: transform miss Bip001 Head");
    }
}

TEST(SkinnedMeshControllerTest, WithoutABallNodeTheBallSwitchDoesNothing)
{
    Player rig({}, {}, false);
    SkinnedMeshController controller(*rig.player);
    EXPECT_EQ(controller._ballObj.Get(), nullptr);
    // With no ball the pointer is null, so this call has to return without touching it, and
    // showing the model must still work afterwards.
    controller.SetBallVisible(false);
    controller.SetVisible(true);
    EXPECT_TRUE(rig.render->activeSelf());

    Player withBall;
    SkinnedMeshController shown(*withBall.player);
    shown.SetBallVisible(false);
    EXPECT_FALSE(withBall.ball->activeSelf());
}

TEST(SkinnedMeshControllerTest, RediscoveryKeepsEachPairOnceAndTakesOnlyDrivenAccessories)
{
    Player rig;
    SkinnedMeshController controller(*rig.player);
    // Construction has already filled the lists once. Two more runs with unchanged results show
    // that they are rebuilt, not appended to.
    controller.InitEmojiAndEquips();
    controller.InitEmojiAndEquips();
    EXPECT_EQ(Names(controller.emojiList), (std::vector<std::string>{"Face_Jaw", "Face_Brow"}));
    EXPECT_EQ(Names(controller.equipList),
              (std::vector<std::string>{"Bip001 Cloak01", "Bip001 Cloak02", "bone_anim01"}));

    // A new accessory without an animator, and the old one's controller taken away: no accessory bones.
    engine::GameObject& plain = rig.scenes.CreateGameObject("cape_back_02", rig.render);
    // This bone has the name of a real accessory bone, so only its parent's missing animator can
    // keep it out of the list.
    rig.scenes.CreateGameObject("bone_anim01", &plain);
    rig.accessory->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(nullptr);
    controller.InitEmojiAndEquips();
    EXPECT_EQ(Names(controller.equipList), (std::vector<std::string>{"Bip001 Cloak01", "Bip001 Cloak02"}));

    // A driven accessory whose name lacks "_back_" is passed over too.
    rig.scenes.DestroyImmediate(&plain);
    // The animator is given a controller again, so the name is the only condition that fails this
    // time.
    rig.accessory->GetComponent<engine::Animator>()->SetRuntimeAnimatorController(
        std::make_shared<engine::RuntimeAnimatorController>(engine::RuntimeAnimatorController{"wing"}));
    rig.accessory->SetName("wing_01");
    controller.InitEmojiAndEquips();
    EXPECT_EQ(controller.equipList.size(), 2u);

    // A model without its skeleton is refused and the lists stay.
    rig.render->FindChild("Dummy001")->SetName("Dummy002");
    try
    {
        controller.InitEmojiAndEquips();
        ADD_FAILURE() << "rediscovered without a skeleton";
    }
    catch (const kest::RigError& error)
    {
        EXPECT_STREQ(error.what(), "SkinnedMeshController: transform miss 'Dummy001'");
    }
    // The two cloak bones from the last good run are still there, so the skeleton is looked up
    // before the lists are cleared.
    EXPECT_EQ(controller.equipList.size(), 2u);
    EXPECT_EQ(controller.emojiList.size(), 2u);
}

} // namespace
