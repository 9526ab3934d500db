#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace kest::rig
{

// The body bones of a player skeleton, by index; both rig controllers use this order.
inline constexpr std::size_t BoneCount = 37;
inline constexpr std::array<std::string_view, BoneCount> BoneNames = {
    "Bip001",
    "Ball_Point",
    "Hold_Point",
    "Bip001 Pelvis",
    "Bip001 Spine",
    "Bip001 Spine1",
    "Bip001 Spine3",
    "Bip001 Neck",
    "Bip001 Head",
    "Bip001 L Thigh",
    "Bip001 L Calf",
    "Bip001 L Foot",
    "Bip001 L Toe0",
    "Bip001 L Clavicle",
    "Bip001 L UpperArm",
    "Bip001 L Forearm",
    "Bip001 L Hand",
    "Bip001 L Finger0",
    "Bip001 L Finger01",
    "Bip001 L Finger1",
    "Bip001 L Finger11",
    "Bip001 L Finger2",
    "Bip001 L Finger21",
    "Bip001 R Thigh",
    "Bip001 R Calf",
    "Bip001 R Foot",
    "Bip001 R Toe0",
    "Bip001 R Clavicle",
    "Bip001 R UpperArm",
    "Bip001 R Forearm",
    "Bip001 R Hand",
    "Bip001 R Finger0",
    "Bip001 R Finger01",
    "Bip001 R Finger1",
    "Bip001 R Finger11",
    "Bip001 R Finger2",
    "Bip001 R Finger21",
};

// The body bones by index, in the order of BoneNames; MaxSize is their count.
enum BodyBone : std::int32_t
{
    Bip001,
    BallPoint,
    HoldPoint,
    Bip001Pelvis,
    Bip001Spine,
    Bip001Spine1,
    Bip001Spine3,
    Bip001Neck,
    Bip001Head,
    Bip001LThigh,
    Bip001LCalf,
    Bip001LFoot,
    Bip001LToe0,
    Bip001LClavicle,
    Bip001LUpperArm,
    Bip001LForearm,
    Bip001LHand,
    Bip001LFinger0,
    Bip001LFinger01,
    Bip001LFinger1,
    Bip001LFinger11,
    Bip001LFinger2,
    Bip001LFinger21,
    Bip001RThigh,
    Bip001RCalf,
    Bip001RFoot,
    Bip001RToe0,
    Bip001RClavicle,
    Bip001RUpperArm,
    Bip001RForearm,
    Bip001RHand,
    Bip001RFinger0,
    Bip001RFinger01,
    Bip001RFinger1,
    Bip001RFinger11,
    Bip001RFinger2,
    Bip001RFinger21,
    MaxSize,
};
static_assert(MaxSize == BoneCount);

// The opposite-side name: " L " replaced by " R " or " R " by " L " (the first that occurs); empty for a name
// with neither.
std::string OppositeSideName(std::string_view name);

// The mirror targets, from the driving node's local Euler angles in degrees (x, y, z) or its local position.
engine::Quaternion BipMirrorRotation(engine::Vector3 euler);  // Euler(x, -y, 180 - z)
engine::Quaternion RootMirrorRotation(engine::Vector3 euler); // Euler(180 - x, y, z)
engine::Quaternion MidMirrorRotation(engine::Vector3 euler);  // Euler(-x, -y, z), also of the opposite side
engine::Vector3 RootMirrorPosition(engine::Vector3 position); // (-x, y, z)

// Visits root and its subtree depth-first, parent before children, children in order, without recursion (a deep
// tree cannot exhaust the stack). visit(node) returns whether to enter the node's children.
template <class Visit>
void DepthFirst(engine::GameObject& root, Visit&& visit)
{
    std::vector<engine::GameObject*> pending{&root};
    while (!pending.empty())
    {
        engine::GameObject* node = pending.back();
        pending.pop_back();
        if (!visit(*node))
        {
            continue;
        }
        const auto& children = node->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
        {
            pending.push_back(*child);
        }
    }
}

// Every node of root's subtree (root included), depth-first.
std::vector<engine::GameObject*> DepthFirstList(engine::GameObject& root);

} // namespace kest::rig
