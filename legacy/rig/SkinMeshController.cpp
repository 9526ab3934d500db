// The blending rig controller (the engine's float: poses are presentation, not simulation).
#include "legacy/rig/SkinMeshController.hpp"

#include <string>

#include "legacy/rig/RigError.hpp"

namespace kest
{

namespace
{

using engine::GameObject;
using NodeList = std::vector<engine::ObjectRef<GameObject>>;

constexpr std::string_view Prefix = "SkinMeshController: transform miss ";

engine::Transform& Node(const engine::ObjectRef<GameObject>& node)
{
    // The handle has to hold a live node here; the TransPair methods test theirs before they get
    // this far.
    return node->transform();
}

GameObject& Required(GameObject* node, std::string_view what)
{
    if (node == nullptr)
    {
        throw RigError(std::string(Prefix) + "'" + std::string(what) + "'");
    }
    return *node;
}

NodeList ListOf(GameObject& root)
{
    NodeList list;
    for (GameObject* node : rig::DepthFirstList(root))
    {
        list.emplace_back(node);
    }
    return list;
}

// Searches in list order, so the earliest of several nodes with one name wins; handles whose node
// is gone are passed over. Null when nothing matches.
GameObject* FirstNamed(const NodeList& list, std::string_view name)
{
    for (const auto& node : list)
    {
        if (GameObject* object = node.Get(); object != nullptr && object->name() == name)
        {
            return object;
        }
    }
    return nullptr;
}

// The engine's interpolations clamp the weight to 0 ... 1.
void BlendRotation(const engine::ObjectRef<GameObject>& render, engine::Quaternion target, float weight)
{
    // The blend starts from the node's present local value, not from a stored start pose, so
    // successive calls build on each other.
    engine::Transform& node = Node(render);
    node.SetLocalRotation(engine::Quaternion::Lerp(node.localRotation(), target, weight));
}

void BlendPosition(const engine::ObjectRef<GameObject>& render, engine::Vector3 target, float weight)
{
    engine::Transform& node = Node(render);
    node.SetLocalPosition(engine::Vector3::Lerp(node.localPosition(), target, weight));
}

} // namespace

void SkinMeshController::TransPair::SyncRot(float weight) const
{
    if (Paired())
    {
        BlendRotation(render, Node(bone).localRotation(), weight);
    }
}

void SkinMeshController::TransPair::SyncPos(float weight) const
{
    if (Paired())
    {
        BlendPosition(render, Node(bone).localPosition(), weight);
    }
}

void SkinMeshController::TransPair::MirrorBip(float weight) const
{
    if (Paired())
    {
        BlendRotation(render, rig::BipMirrorRotation(Node(bone).localEulerAngles()), weight);
    }
}

void SkinMeshController::TransPair::MirrorRootPos(float weight) const
{
    if (Paired())
    {
        BlendPosition(render, rig::RootMirrorPosition(Node(bone).localPosition()), weight);
    }
}

void SkinMeshController::TransPair::MirrorRootRot(float weight) const
{
    if (Paired())
    {
        BlendRotation(render, rig::RootMirrorRotation(Node(bone).localEulerAngles()), weight);
    }
}

void SkinMeshController::TransPair::MirrorMid(float weight) const
{
    if (Paired())
    {
        BlendRotation(render, rig::MidMirrorRotation(Node(bone).localEulerAngles()), weight);
    }
}

// Reads the opposite side's driving node, so a rendered left bone takes the driving right bone's
// pose. It tests boneImage instead of calling Paired; without an opposite node the rendered bone
// keeps its last rotation.
void SkinMeshController::TransPair::MirrorSymmetry(float weight) const
{
    if (render.Get() != nullptr && boneImage.Get() != nullptr)
    {
        BlendRotation(render, rig::MidMirrorRotation(Node(boneImage).localEulerAngles()), weight);
    }
}

// Every required node is looked up before the ball or the model is touched, so a RigError leaves
// the scene nodes as they were.
SkinMeshController::SkinMeshController(GameObject& parent, const engine::FrameDriver& frames) : m_frames(&frames)
{
    GameObject& bone = Required(parent.FindChild("Bone"), "Bone");
    GameObject& render = Required(parent.FindChild("Render"), "Render");
    GameObject& dummy = Required(render.FindChild("Dummy001"), "Dummy001");
    GameObject& ball = Required(dummy.Find("Ball_Point/Show"), "Ball_Point/Show");
    // Both lists must be filled before the first FirstNamed or MakePair call, which search them
    // and not the scene.
    _boneList = ListOf(bone);
    _renderList = ListOf(dummy);
    GameObject& head = Required(FirstNamed(_boneList, "Bip001 Head"), "Bip001 Head");
    GameObject& spine3 = Required(FirstNamed(_boneList, "Bip001 Spine3"), "Bip001 Spine3");

    _renderObj = &render;
    _ballObj = &ball;
    ball.transform().SetLocalPosition(engine::Vector3::zero);
    ball.transform().SetLocalRotation(engine::Quaternion::identity);

    for (std::size_t i = 0; i < rig::BoneCount; ++i)
    {
        _transPairs[i] = MakePair(NodeNames[i]);
    }
    for (GameObject* node : rig::DepthFirstList(head))
    {
        if (TransPair pair = MakePair(node->name()); pair.Paired())
        {
            _emojiTransPairs.push_back(pair);
        }
    }
    for (GameObject* node : rig::DepthFirstList(spine3))
    {
        if (node->name().starts_with("Bip001 Cloak"))
        {
            if (TransPair pair = MakePair(node->name()); pair.Paired())
            {
                _equipTransPairs.push_back(pair);
            }
        }
    }
    _updateEmoji = false;
    _firstInit = true;
    render.SetActive(false);
}

// Both sides or nothing: a name found in just one skeleton yields an all-null pair, which the
// TransPair methods skip. boneImage stays null when OppositeSideName gives an empty name.
SkinMeshController::TransPair SkinMeshController::MakePair(std::string_view name) const
{
    TransPair pair{FirstNamed(_boneList, name), FirstNamed(_renderList, name), nullptr};
    if (!pair.Paired())
    {
        return {};
    }
    if (const std::string opposite = rig::OppositeSideName(name); !opposite.empty())
    {
        pair.boneImage = FirstNamed(_boneList, opposite);
    }
    return pair;
}

// The first call returns before it looks at transition, so no fade starts. SetVisible leaves
// _firstInit alone, so showing the model that way doesn't use up this first call. Later on, a
// transition of 0 or less lets a running fade go on.
void SkinMeshController::CrossFade(float transition)
{
    if (_firstInit)
    {
        _renderObj->SetActive(true);
        _firstInit = false;
        return;
    }
    if (transition > 0)
    {
        _transition = transition;
        _duration = 0;
        _inTrasition = true;
    }
}

// The weight is elapsed time over fade length, applied to the pose the frame before left, so the
// approach is faster than linear. With a 1 s fade, 0.25 s frames and a still target the weights
// are 0.25, 0.5, 0.75 and 1, and a position's remaining distance falls to 0.75, 0.375, 0.09375 and
// 0 of the start.
void SkinMeshController::Update()
{
    float weight = 1.0f;
    if (_inTrasition)
    {
        _duration += m_frames->DeltaTime();
        if (_duration >= _transition)
        {
            // The last frame keeps weight 1, so the fade ends exactly on the target pose; the
            // division below runs only while _duration is less than _transition.
            _inTrasition = false;
        }
        else
        {
            weight = _duration / _transition;
        }
    }
    Sync(weight);
}

void SkinMeshController::SyncImmediately()
{
    // Cleared first, so that Update skips the fade branch and keeps weight 1; no frame time is
    // added.
    _inTrasition = false;
    Update();
}

// Facial bones are blended only in the unmirrored branch and keep their last values while
// mirrored. Equipment bones follow their driving nodes unmirrored in both.
void SkinMeshController::Sync(float weight) const
{
    if (!_mirror)
    {
        for (const TransPair& pair : _transPairs)
        {
            pair.SyncRot(weight);
        }
        _transPairs[rig::Bip001].SyncPos(weight);
        _transPairs[rig::BallPoint].SyncPos(weight);
        if (_updateEmoji)
        {
            for (const TransPair& pair : _emojiTransPairs)
            {
                pair.SyncRot(weight);
                pair.SyncPos(weight);
            }
        }
    }
    else
    {
        _transPairs[rig::Bip001].MirrorBip(weight);
        _transPairs[rig::Bip001].MirrorRootPos(weight);
        _transPairs[rig::Bip001Pelvis].MirrorRootRot(weight);
        _transPairs[rig::BallPoint].MirrorRootPos(weight);
        // The two loops rely on the order of the body-bone indices: Spine to Head turn by their
        // own driving node, and the slots from the left thigh to the end by boneImage.
        for (std::size_t i = rig::Bip001Spine; i <= rig::Bip001Head; ++i)
        {
            _transPairs[i].MirrorMid(weight);
        }
        for (std::size_t i = rig::Bip001LThigh; i < rig::BoneCount; ++i)
        {
            _transPairs[i].MirrorSymmetry(weight);
        }
    }
    for (const TransPair& pair : _equipTransPairs)
    {
        pair.SyncRot(weight);
        pair.SyncPos(weight);
    }
}

void SkinMeshController::SetBallVisible(bool flag)
{
    _ballObj->SetActive(flag);
}

void SkinMeshController::SetVisible(bool flag)
{
    _renderObj->SetActive(flag);
}

} // namespace kest
