#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "legacy/rig/RigBones.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace kest
{

// Poses a player's rendered skeleton ("Render/Dummy001") from its driving one ("Bone") by blending each bone from
// its current rendered value toward the driving one by a weight that grows over a fade (1 outside a fade, which
// copies exactly), optionally mirrored left for right. Besides the 37 body bones it blends the facial bones of
// the head and the cloak bones. Bones are found by name in depth-first node lists; a body bone missing from
// either skeleton leaves its slot empty and is skipped, as is every mirror whose source is missing. The frame
// time is the frame driver's. Main thread only.
class SkinMeshController
{
public:
    using Nodes = rig::BodyBone;
    using enum rig::BodyBone;
    static constexpr Nodes Hold_Point = HoldPoint;

    // A driving node, its rendered node and, for a left or right bone, the opposite-side driving node. Each
    // operation moves the rendered node's local value toward its target by weight (clamped to 0 ... 1) and does
    // nothing when a node it needs is missing.
    struct TransPair
    {
        engine::ObjectRef<engine::GameObject> bone;
        engine::ObjectRef<engine::GameObject> render;
        engine::ObjectRef<engine::GameObject> boneImage;

        // Both driving and rendered node are there.
        bool Paired() const { return bone.Get() != nullptr && render.Get() != nullptr; }

        void SyncRot(float weight) const;
        void SyncPos(float weight) const;
        void MirrorBip(float weight) const;
        void MirrorRootPos(float weight) const;
        void MirrorRootRot(float weight) const;
        void MirrorMid(float weight) const;
        void MirrorSymmetry(float weight) const;
    };

    // Builds the node lists and pairs under the parent node, places the ball and hides the rendered model;
    // raises RigError naming a missing "Bone", "Render", "Dummy001", "Ball_Point/Show", "Bip001 Head" or
    // "Bip001 Spine3". The frame driver gives the frame time; it must outlive the controller.
    SkinMeshController(engine::GameObject& parent, const engine::FrameDriver& frames);

    // The first call shows the model without a fade; later calls fade over transition seconds (0 or fewer:
    // nothing changes).
    void CrossFade(float transition);
    // The frame's step: advances the fade by the driver's frame time and blends by its weight.
    void Update();
    // Ends any fade and copies the pose.
    void SyncImmediately();

    void SetMirror(bool flag) { _mirror = flag; }
    void SetEmojiUpdateFlag(bool flag) { _updateEmoji = flag; }
    void SetBallVisible(bool flag);
    void SetVisible(bool flag);

    std::array<std::string_view, rig::BoneCount> NodeNames = rig::BoneNames;

    std::vector<engine::ObjectRef<engine::GameObject>> _boneList;
    std::vector<engine::ObjectRef<engine::GameObject>> _renderList;
    // By body-bone index; a slot whose bone is missing from either skeleton stays empty.
    std::array<TransPair, rig::BoneCount> _transPairs;
    std::vector<TransPair> _emojiTransPairs;
    std::vector<TransPair> _equipTransPairs;
    engine::ObjectRef<engine::GameObject> _renderObj;
    engine::ObjectRef<engine::GameObject> _ballObj;
    bool _mirror = false;
    float _transition = 0;
    float _duration = 0;
    bool _inTrasition = false;
    bool _firstInit = true;
    bool _updateEmoji = false;

private:
    void Sync(float weight) const;
    // The pair of a name: its first nodes in both lists and the first opposite-side driving node.
    TransPair MakePair(std::string_view name) const;

    const engine::FrameDriver* m_frames;
};

} // namespace kest
