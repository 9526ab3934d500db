#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/SceneManager.hpp"

namespace rig_test
{

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// A player skeleton: (name, parent name), parents first; "" is the skeleton's root. Besides the 37 body bones:
// two facial bones under the head, two cloak bones under the upper spine and one accessory bone.
inline const std::vector<std::pair<std::string, std::string>>& SkeletonNodes()
{
    static const std::vector<std::pair<std::string, std::string>> nodes = []
    {
        std::vector<std::pair<std::string, std::string>> list = {
            {"Bip001", ""},
            {"Ball_Point", ""},
            {"Hold_Point", ""},
            {"Bip001 Pelvis", "Bip001"},
            {"Bip001 Spine", "Bip001 Pelvis"},
            {"Bip001 Spine1", "Bip001 Spine"},
            {"Bip001 Spine3", "Bip001 Spine1"},
            {"Bip001 Neck", "Bip001 Spine3"},
            {"Bip001 Head", "Bip001 Neck"},
        };
        for (const std::string side : {" L ", " R "})
        {
            const std::string b = "Bip001" + side;
            for (const auto& [name, parent] : std::vector<std::pair<std::string, std::string>>{
                     {"Thigh", "Bip001 Pelvis"},
                     {"Calf", b + "Thigh"},
                     {"Foot", b + "Calf"},
                     {"Toe0", b + "Foot"},
                     {"Clavicle", "Bip001 Spine3"},
                     {"UpperArm", b + "Clavicle"},
                     {"Forearm", b + "UpperArm"},
                     {"Hand", b + "Forearm"},
                     {"Finger0", b + "Hand"},
                     {"Finger01", b + "Finger0"},
                     {"Finger1", b + "Hand"},
                     {"Finger11", b + "Finger1"},
                     {"Finger2", b + "Hand"},
                     {"Finger21", b + "Finger2"},
                 })
            {
                list.emplace_back(b + name, parent);
            }
        }
        list.insert(list.end(), {{"Face_Jaw", "Bip001 Head"},
                                 {"Face_Brow", "Face_Jaw"},
                                 {"Bip001 Cloak01", "Bip001 Spine3"},
                                 {"Bip001 Cloak02", "Bip001 Cloak01"},
                                 {"bone_anim01", ""}});
        return list;
    }();
    return nodes;
}

// Builds the skeleton under root, leaving out the omitted names (their children hang from the nearest ancestor
// built). A driving node's local pose is distinct per node: position (i, 2i, 3i) / 10, Euler (5 + i, 10 + i / 2,
// 20 + i) degrees, i its row; rendered nodes start at the origin without rotation.
inline std::map<std::string, GameObject*> BuildSkeleton(engine::SceneManager& scenes, GameObject& root, bool driving,
                                                        const std::set<std::string>& omit = {})
{
    std::map<std::string, GameObject*> built;
    built[""] = &root;
    int row = 0;
    for (const auto& [name, parent] : SkeletonNodes())
    {
        ++row;
        GameObject* up = built.at(parent);
        if (omit.contains(name))
        {
            built[name] = up;
            continue;
        }
        GameObject& node = scenes.CreateGameObject(name, up);
        if (driving)
        {
            const auto i = static_cast<float>(row);
            node.transform().SetLocalPosition(Vector3{i / 10.0f, 2.0f * i / 10.0f, 3.0f * i / 10.0f});
            node.transform().SetLocalEulerAngles(Vector3{5.0f + i, 10.0f + i / 2.0f, 20.0f + i});
        }
        built[name] = &node;
    }
    return built;
}

// A player node: "Bone" (the driving skeleton) and "Render" with "Dummy001" (the rendered one, with
// "Ball_Point/Show" unless left out) and a "_back_" accessory whose animator has a controller.
struct Player
{
    engine::SceneManager scenes;
    GameObject* player = nullptr;
    GameObject* render = nullptr;
    std::map<std::string, GameObject*> bone;
    std::map<std::string, GameObject*> dummy;
    GameObject* ball = nullptr;
    GameObject* accessory = nullptr;

    explicit Player(const std::set<std::string>& omitDriving = {}, const std::set<std::string>& omitRendered = {},
                    bool withBall = true)
    {
        player = &scenes.CreateGameObject("Player");
        bone = BuildSkeleton(scenes, scenes.CreateGameObject("Bone", player), true, omitDriving);
        render = &scenes.CreateGameObject("Render", player);
        dummy = BuildSkeleton(scenes, scenes.CreateGameObject("Dummy001", render), false, omitRendered);
        if (withBall)
        {
            ball = &scenes.CreateGameObject("Show", dummy.at("Ball_Point"));
            ball->transform().SetLocalPosition(Vector3{4, 5, 6});
            ball->transform().SetLocalEulerAngles(Vector3{30, 0, 0});
        }
        accessory = &scenes.CreateGameObject("wing_back_01", render);
        scenes.CreateGameObject("bone_anim01", accessory).transform().SetLocalPosition(Vector3{7, 8, 9});
        accessory->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
            std::make_shared<engine::RuntimeAnimatorController>(engine::RuntimeAnimatorController{"wing"}));
    }

    engine::Transform& Driving(const std::string& name) { return bone.at(name)->transform(); }
    engine::Transform& Rendered(const std::string& name) { return dummy.at(name)->transform(); }
};

// The same rotation (q and -q are one).
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b)
{
    if (std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-5f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

inline ::testing::AssertionResult SamePosition(Vector3 a, Vector3 b)
{
    if (Vector3::Distance(a, b) < 1e-5f)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

} // namespace rig_test
