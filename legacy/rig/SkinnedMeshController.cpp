// The copying rig controller (the engine's float: poses are presentation, not simulation).
#include "legacy/rig/SkinnedMeshController.hpp"

#include <functional>
#include <map>
#include <string>

#include "legacy/rig/RigError.hpp"
#include "platform/engine/Animator.hpp"

namespace kest
{

namespace
{

using engine::GameObject;
using NameIndex = std::map<std::string, GameObject*, std::less<>>;

constexpr std::string_view Prefix = "SkinnedMeshController: ";

engine::Transform& Node(const engine::ObjectRef<GameObject>& node)
{
    return node->transform();
}

// The skeleton under root by node name: the first node of a name wins; a node whose name is already indexed is
// passed over with its whole subtree.
NameIndex IndexByName(GameObject& root)
{
    NameIndex index;
    // emplace reports false for a name already present, and that false is what stops the descent.
    rig::DepthFirst(root, [&](GameObject& node) { return index.emplace(node.name(), &node).second; });
    return index;
}

GameObject* Lookup(const NameIndex& index, std::string_view name)
{
    // The index's std::less<> lets find take the string_view without building a std::string.
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
}

// The message joins the prefix, what and name, as in "SkinnedMeshController: transform2 miss
// Bip001 Head". The what text tells the searches apart: "transform2" means the rendered skeleton,
// the other forms the driving one.
GameObject& Required(const NameIndex& index, std::string_view name, std::string_view what)
{
    GameObject* node = Lookup(index, name);
    if (node == nullptr)
    {
        throw RigError(std::string(Prefix) + std::string(what) + std::string(name));
    }
    return *node;
}

bool StartsWith(std::string_view name, std::string_view prefix)
{
    return name.substr(0, prefix.size()) == prefix;
}

// Pairs every node below (or, with the root, in) a driving subtree whose name the rendered index holds and that
// passes the filter.
template <class Filter>
void PairByName(GameObject& root, bool includeRoot, const NameIndex& rendered, Filter&& keep,
                std::vector<SkinnedMeshController::BonePair>& pairs)
{
    rig::DepthFirst(root,
                    [&](GameObject& node)
                    {
                        // Returning true goes on into the children, so leaving out the root still
                        // visits everything below it.
                        if (&node == &root && !includeRoot)
                        {
                            return true;
                        }
                        if (keep(node.name()))
                        {
                            if (GameObject* dest = Lookup(rendered, node.name()))
                            {
                                // No mirror node is set, because the emoji and equipment pairs are
                                // only copied straight.
                                pairs.push_back({&node, dest, nullptr});
                            }
                        }
                        return true;
                    });
}

// Needs paris filled, since the head and spine searches start from its driving nodes. Both lists
// are emptied first, so a repeated call replaces the old pairs rather than adding to them.
void DiscoverEmojiAndEquips(SkinnedMeshController& rig, const NameIndex& rendered)
{
    rig.equipList.clear();
    rig.emojiList.clear();
    const auto any = [](std::string_view) { return true; };
    PairByName(*rig.paris[rig::Bip001Head].src, false, rendered, any, rig.emojiList);
    PairByName(
        *rig.paris[rig::Bip001Spine3].src, false, rendered,
        [](std::string_view name) { return StartsWith(name, "Bip001 Cloak"); }, rig.equipList);
    // Only direct children of the rendered model count as accessories. One needs "_back_" in its
    // name and an Animator with a controller; its own "bone_anim" nodes then act as the driving
    // side for nodes of the same name under Dummy001.
    for (GameObject* child : rig._renderObj->children())
    {
        if (child->name().find("_back_") == std::string::npos)
        {
            continue;
        }
        const auto* animator = child->GetComponent<engine::Animator>();
        if (animator == nullptr || animator->runtimeAnimatorController() == nullptr)
        {
            continue;
        }
        PairByName(
            *child, true, rendered, [](std::string_view name) { return StartsWith(name, "bone_anim"); }, rig.equipList);
    }
}

} // namespace

void SkinnedMeshController::BonePair::SyncRotation() const
{
    Node(dest).SetLocalRotation(Node(src).localRotation());
}

void SkinnedMeshController::BonePair::SyncPosition() const
{
    Node(dest).SetLocalPosition(Node(src).localPosition());
}

engine::Quaternion SkinnedMeshController::BonePair::GetBipMirrorRotation() const
{
    return rig::BipMirrorRotation(Node(src).localEulerAngles());
}

engine::Quaternion SkinnedMeshController::BonePair::GetRootMirrorRotation() const
{
    return rig::RootMirrorRotation(Node(src).localEulerAngles());
}

engine::Quaternion SkinnedMeshController::BonePair::GetMidMirrorRotation() const
{
    return rig::MidMirrorRotation(Node(src).localEulerAngles());
}

engine::Quaternion SkinnedMeshController::BonePair::GetSymmetryRotation() const
{
    return rig::MidMirrorRotation(Node(mirror).localEulerAngles());
}

engine::Vector3 SkinnedMeshController::BonePair::GetRootMirrorPosition() const
{
    return rig::RootMirrorPosition(Node(src).localPosition());
}

SkinnedMeshController::SkinnedMeshController(GameObject& player)
{
    GameObject* bone = player.Find("Bone");
    if (bone == nullptr)
    {
        throw RigError(std::string(Prefix) + "transform miss 'Bone'");
    }
    GameObject* dummy = player.Find("Render/Dummy001");
    if (dummy == nullptr)
    {
        throw RigError(std::string(Prefix) + "transform miss 'Dummy001'");
    }
    // Optional, unlike the BallPoint bone, whose absence raises RigError in the loop below.
    if (GameObject* ball = dummy->Find("Ball_Point/Show"))
    {
        ball->transform().SetLocalPosition(engine::Vector3::zero);
        ball->transform().SetLocalRotation(engine::Quaternion::identity);
        _ballObj = ball;
    }
    _renderObj = player.Find("Render");

    // The indexes hold raw pointers and end with the constructor; what outlives them are the
    // handles in the pairs.
    const NameIndex driving = IndexByName(*bone);
    const NameIndex rendered = IndexByName(*dummy);
    for (std::size_t i = 0; i < rig::BoneCount; ++i)
    {
        const std::string_view name = BipedBoneNames[i];
        BonePair& pair = paris[i];
        pair.src = &Required(driving, name, "transform miss ");
        pair.dest = &Required(rendered, name, "transform2 miss ");
        // A sided bone also needs its opposite among the driving nodes, because mirroring reads
        // poses from there. The spaces restrict the test to a separate letter, so "Bip001 Head"
        // gets no mirror.
        if (name.find(" R ") != std::string_view::npos)
        {
            pair.mirror = &Required(driving, rig::OppositeSideName(name), "transform3 miss ");
        }
        else if (name.find(" L ") != std::string_view::npos)
        {
            pair.mirror = &Required(driving, rig::OppositeSideName(name), "transform4 miss ");
        }
    }
    DiscoverEmojiAndEquips(*this, rendered);
    _renderObj->SetActive(false);
}

// Indexes the rendered skeleton afresh, so that nodes added since construction are found; paris
// stays as it was. A missing Dummy001 raises before either list is cleared.
void SkinnedMeshController::InitEmojiAndEquips()
{
    GameObject* dummy = _renderObj->FindChild("Dummy001");
    if (dummy == nullptr)
    {
        throw RigError(std::string(Prefix) + "transform miss 'Dummy001'");
    }
    DiscoverEmojiAndEquips(*this, IndexByName(*dummy));
}

// The snapshot is the pose now rendered, so a call in the middle of a fade starts the new one from
// the half-blended pose without a jump. Setting inTransition only for a duration above 0 also
// keeps Update from dividing by zero.
void SkinnedMeshController::CrossFadeInFixedTime(float fixedTransitionDuration, bool mirror)
{
    if (!_renderObj->activeSelf())
    {
        _renderObj->SetActive(true);
    }
    // posSnaps has two entries, so just the first two body slots fade in position; other copied
    // positions take the new pose at once.
    for (std::size_t i = 0; i < posSnaps.size(); ++i)
    {
        posSnaps[i] = Node(paris[i].dest).localPosition();
    }
    for (std::size_t i = 0; i < rig::BoneCount; ++i)
    {
        rotSnaps[i] = Node(paris[i].dest).localRotation();
    }
    totalTransitionDuration = fixedTransitionDuration;
    transitionDuration = 0;
    inTransition = fixedTransitionDuration > 0;
    _mirror = mirror;
}

// Writes the full target pose and leaves inTransition alone, since Update calls this at the start
// of each frame of a fade. While mirrored, the facial bones keep their last pose, and the
// equipment is still copied unmirrored.
void SkinnedMeshController::UpdateImmediately()
{
    if (!_mirror)
    {
        for (const BonePair& pair : paris)
        {
            pair.SyncRotation();
        }
        paris[rig::Bip001].SyncPosition();
        paris[rig::BallPoint].SyncPosition();
        paris[rig::HoldPoint].SyncPosition();
        if (_updateEmoji)
        {
            for (const BonePair& pair : emojiList)
            {
                pair.SyncPosition();
                pair.SyncRotation();
            }
        }
    }
    else
    {
        const BonePair& root = paris[rig::Bip001];
        Node(root.dest).SetLocalRotation(root.GetBipMirrorRotation());
        const BonePair& pelvis = paris[rig::Bip001Pelvis];
        Node(pelvis.dest).SetLocalRotation(pelvis.GetRootMirrorRotation());
        Node(root.dest).SetLocalPosition(root.GetRootMirrorPosition());
        const BonePair& ballPoint = paris[rig::BallPoint];
        Node(ballPoint.dest).SetLocalPosition(ballPoint.GetRootMirrorPosition());
        // Index order matters here: Spine to Head are mirrored from their own driving node, and
        // the slots from the left thigh on from the node in mirror.
        for (std::size_t i = rig::Bip001Spine; i <= rig::Bip001Head; ++i)
        {
            Node(paris[i].dest).SetLocalRotation(paris[i].GetMidMirrorRotation());
        }
        for (std::size_t i = rig::Bip001LThigh; i < rig::BoneCount; ++i)
        {
            Node(paris[i].dest).SetLocalRotation(paris[i].GetSymmetryRotation());
        }
    }
    for (const BonePair& pair : equipList)
    {
        pair.SyncRotation();
        pair.SyncPosition();
    }
}

// The copy comes first because dest then holds the target that the blends read back. Each frame
// mixes the fixed snapshot with the fresh target, so progress is even in time: with a 1 s fade and
// 0.25 s steps t is 0.25, 0.5 and 0.75, and at 1 the plain copy stands and the fade ends.
void SkinnedMeshController::Update(float deltaTime)
{
    UpdateImmediately();
    if (!inTransition)
    {
        return;
    }
    transitionDuration += deltaTime;
    const float t = transitionDuration / totalTransitionDuration;
    if (t >= 1.0f)
    {
        inTransition = false;
        return;
    }
    // Facial and equipment pairs have no snapshot, so they show the copied pose throughout the
    // fade.
    for (std::size_t i = 0; i < posSnaps.size(); ++i)
    {
        engine::Transform& dest = Node(paris[i].dest);
        dest.SetLocalPosition(engine::Vector3::Lerp(posSnaps[i], dest.localPosition(), t));
    }
    for (std::size_t i = 0; i < rig::BoneCount; ++i)
    {
        engine::Transform& dest = Node(paris[i].dest);
        dest.SetLocalRotation(engine::Quaternion::Slerp(rotSnaps[i], dest.localRotation(), t));
    }
}

void SkinnedMeshController::SetBallVisible(bool flag)
{
    if (GameObject* ball = _ballObj.Get())
    {
        ball->SetActive(flag);
    }
}

// Hiding lasts only until the next CrossFadeInFixedTime, which shows the model again.
void SkinnedMeshController::SetVisible(bool flag)
{
    _renderObj->SetActive(flag);
}

} // namespace kest
