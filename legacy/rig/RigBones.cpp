// The shared bone table's helpers: opposite-side names, the mirror targets (the engine's float) and node lists.
#include "legacy/rig/RigBones.hpp"

namespace kest::rig
{

std::string OppositeSideName(std::string_view name)
{
    std::string opposite(name);
    // The surrounding spaces restrict the match to a separate letter: "Bip001 L Hand" matches at 6
    // and the letter at 7 changes.
    if (const auto left = opposite.find(" L "); left != std::string::npos)
    {
        opposite[left + 1] = 'R';
        // Returning here keeps the new " R " from being found by the next search and turned back.
        return opposite;
    }
    if (const auto right = opposite.find(" R "); right != std::string::npos)
    {
        opposite[right + 1] = 'L';
        return opposite;
    }
    // Centre bones such as "Bip001 Spine" end here, so callers must expect an empty name.
    return {};
}

engine::Quaternion BipMirrorRotation(engine::Vector3 euler)
{
    // Angles (10, 20, 30) become (10, -20, 150).
    return engine::Quaternion::Euler(euler.x, -euler.y, 180.0f - euler.z);
}

engine::Quaternion RootMirrorRotation(engine::Vector3 euler)
{
    return engine::Quaternion::Euler(180.0f - euler.x, euler.y, euler.z);
}

engine::Quaternion MidMirrorRotation(engine::Vector3 euler)
{
    return engine::Quaternion::Euler(-euler.x, -euler.y, euler.z);
}

engine::Vector3 RootMirrorPosition(engine::Vector3 position)
{
    return engine::Vector3{-position.x, position.y, position.z};
}

std::vector<engine::GameObject*> DepthFirstList(engine::GameObject& root)
{
    std::vector<engine::GameObject*> nodes;
    DepthFirst(root,
               [&](engine::GameObject& node)
               {
                   nodes.push_back(&node);
                   // True enters the children of every node, so nothing is skipped and root is
                   // always the first entry.
                   return true;
               });
    return nodes;
}

} // namespace kest::rig
