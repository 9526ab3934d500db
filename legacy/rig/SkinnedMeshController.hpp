#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "legacy/rig/RigBones.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace kest
{

// Copies the pose of a player's driving skeleton (child "Bone") onto its rendered one ("Render/Dummy001") bone
// by bone, optionally mirrored left for right, and fades from the rendered pose at the start of a new animation
// into the copied one (positions linearly, rotations spherically, from a snapshot). Besides the 37 body bones it
// copies the facial bones under the head, the equipment's cloak bones and the "bone_anim" bones of animated
// "_back_" accessories. The rig must be complete: construction raises RigError naming the first missing node.
// Nodes are held by handle: a node destroyed since discovery raises engine::MissingObjectError when it is next
// used (InitEmojiAndEquips after an equipment change finds the new ones). Main thread only.
class SkinnedMeshController
{
public:
    using BipedBone = rig::BodyBone;
    using enum rig::BodyBone;

    static constexpr const std::array<std::string_view, rig::BoneCount>& BipedBoneNames = rig::BoneNames;

    // A driving node, the rendered node it poses and, for a left or right bone, the driving node of the other
    // side. Local properties only.
    struct BonePair
    {
        engine::ObjectRef<engine::GameObject> src;
        engine::ObjectRef<engine::GameObject> dest;
        engine::ObjectRef<engine::GameObject> mirror;

        void SyncRotation() const;
        void SyncPosition() const;
        engine::Quaternion GetBipMirrorRotation() const;
        engine::Quaternion GetRootMirrorRotation() const;
        engine::Quaternion GetMidMirrorRotation() const;
        // The mid rule applied to the opposite-side driving node.
        engine::Quaternion GetSymmetryRotation() const;
        engine::Vector3 GetRootMirrorPosition() const;
    };

    // Finds and pairs the bones of the player node's two skeletons, then hides the rendered model.
    explicit SkinnedMeshController(engine::GameObject& player);

    // Starts a new pose: shows the model, snapshots the rendered pose and fades from it over the given seconds (0
    // or fewer: no fade); mirrored or not from now on.
    void CrossFadeInFixedTime(float fixedTransitionDuration, bool mirror);
    // The frame's step: copies the pose, then advances the fade by deltaTime seconds.
    void Update(float deltaTime);
    // Copies the pose without fading.
    void UpdateImmediately();
    // Finds the facial and equipment bones again from the current rendered model.
    void InitEmojiAndEquips();

    void SetMirror(bool b) { _mirror = b; }
    bool IsMirror() const { return _mirror; }
    void SetEmojiUpdateFlag(bool flag) { _updateEmoji = flag; }
    // Shows or hides the ball in hand; nothing without a ball node.
    void SetBallVisible(bool flag);
    void SetVisible(bool flag);

    // The state, in the design's order.
    engine::ObjectRef<engine::GameObject> _renderObj;
    engine::ObjectRef<engine::GameObject> _ballObj;
    std::array<BonePair, rig::BoneCount> paris;
    std::array<engine::Vector3, 2> posSnaps{};
    std::array<engine::Quaternion, rig::BoneCount> rotSnaps{};
    std::vector<BonePair> emojiList;
    std::vector<BonePair> equipList;
    bool _mirror = false;
    float transitionDuration = 0;
    float totalTransitionDuration = 0;
    bool inTransition = false;
    bool _updateEmoji = false;
};

} // namespace kest
