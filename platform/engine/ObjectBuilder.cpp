/*
 * Turns a JSON object template into live scene objects in two phases. ReadTemplate parses the
 * bytes and lets a Reader build a tree of ObjectDesc values; a fault inside the tree is thrown as
 * Invalid and becomes one error line. Instantiate then works from that tree: MakeObjects creates
 * the game objects, a second pass adds the renderers, and a third runs the component factories.
 * The passes share a list of Made entries that pairs each object with its description. Check runs
 * the first phase alone, so it needs no scene.
 */
#include "platform/engine/ObjectBuilder.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/JsonFields.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"

namespace engine
{
namespace
{

using Json = nlohmann::json;

// A template fault: where and what.
struct Invalid : std::runtime_error
{
    // The element path is kept apart from the message so that ReadTemplate can put the source
    // before both, as in "ui/hud: Head/Glow: layer is outside 0 to 31".
    Invalid(std::string where, const std::string& what) : std::runtime_error(what), element(std::move(where)) {}
    std::string element;
};

using Fields = JsonFields<Invalid>;

// The settings that sprite, mesh and particle renderers have in common, read by Reader::Renderer
// and handed on by ApplyRenderer.
struct RendererDesc
{
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    Color color = Color::white;
    bool enabled = true;
};

// ReadParticles overwrites burst, rate, duration, loop, lifetime and speed in every case and
// spells out their fallbacks again, so a default changed here must be changed there too. The sizes
// and colours keep the values below when the template leaves them out.
struct ParticleDesc
{
    int burst = 10;
    float rate = 0;
    float duration = 0;
    bool loop = false;
    float lifetime = 1;
    float speed = 1;
    float startSize = 0.1F;
    float endSize = 0.1F;
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    std::shared_ptr<const Sprite> sprite;
};

// One object of the template, fully checked. Reader::Read lets at most one of the three renderer
// descriptions be set; `sprite` belongs to spriteRenderer, `material` to meshRenderer and
// `particles` to particleRenderer, and each is used just with its own. Components are held as
// factories already looked up, so the building phase meets no unknown names.
struct ObjectDesc
{
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    int layer = 0;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one;
    std::optional<RendererDesc> spriteRenderer;
    std::shared_ptr<const Sprite> sprite;
    std::optional<RendererDesc> meshRenderer;
    std::string material;
    std::optional<RendererDesc> particleRenderer;
    ParticleDesc particles;
    std::vector<ComponentFactory> components;
    std::vector<ObjectDesc> children;
};

// One Reader serves one template: the object count and the sprite cache span the whole recursion,
// not a single object.
class Reader
{
public:
    explicit Reader(const FactoryLookup& factories) : m_factories(factories) {}

    // Reads one object and, through itself, its children. `where` is the element path put into
    // faults, and `depth` is 1 for the root. The first fault throws out of the whole recursion, so
    // no partly read tree is ever returned.
    ObjectDesc Read(const Json& json, const std::string& where, int depth)
    {
        // Bounds the recursion before anything else is read: with a limit of 32, an object at
        // depth 32 passes and its child, at depth 33, is refused.
        if (depth > ObjectBuilder::MaxDepth)
        {
            throw Invalid(where, fmt::format("objects nest deeper than {}", ObjectBuilder::MaxDepth));
        }
        // Counted over the whole tree and before the type check, so a child that is not an object
        // counts as well. The 4096th passes and the 4097th throws.
        if (++m_objects > ObjectBuilder::MaxObjects)
        {
            throw Invalid(where, fmt::format("more than {} objects", ObjectBuilder::MaxObjects));
        }
        if (!json.is_object())
        {
            throw Invalid(where, "not an object");
        }
        ObjectDesc desc;
        desc.name = Fields::Text(json, "name", where, "");
        // The empty fallback makes an absent name and an empty one the same fault.
        if (desc.name.empty())
        {
            throw Invalid(where, "missing name");
        }
        desc.tag = Fields::Text(json, "tag", where, "Untagged");
        desc.active = Fields::Flag(json, "active", where, true);
        desc.layer = Fields::Int(json, "layer", where, 0);
        if (desc.layer < 0 || desc.layer > 31)
        {
            throw Invalid(where, "layer is outside 0 to 31");
        }
        desc.position = Vector(json, "position", where, Vector3::zero);
        desc.rotation = Vector(json, "rotation", where, Vector3::zero);
        desc.scale = Vector(json, "scale", where, Vector3::one);
        // The outer "sprite" is the renderer's own object and the inner "sprite" is the resource
        // path. Without a path the renderer is still made, but with no picture. An explicit null
        // counts as present and is refused by Renderer.
        if (const auto sprite = json.find("sprite"); sprite != json.end())
        {
            desc.spriteRenderer = Renderer(*sprite, "sprite", where);
            const std::string path = Fields::Text(*sprite, "sprite", where, "");
            if (!path.empty())
            {
                desc.sprite = LoadSprite(path, where);
            }
        }
        if (const auto mesh = json.find("mesh"); mesh != json.end())
        {
            // Works because the sprite has been read above; the particles check below likewise
            // needs both earlier reads, so these three blocks must keep their order.
            if (desc.spriteRenderer)
            {
                throw Invalid(where, "a sprite and a mesh on one object");
            }
            desc.meshRenderer = Renderer(*mesh, "mesh", where);
            desc.material = Fields::Text(*mesh, "material", where, "");
        }
        if (const auto particles = json.find("particles"); particles != json.end())
        {
            if (desc.spriteRenderer || desc.meshRenderer)
            {
                throw Invalid(where, "particles and a sprite or mesh on one object");
            }
            desc.particleRenderer = Renderer(*particles, "particles", where);
            ReadParticles(*particles, where, desc.particles);
        }
        if (const auto components = json.find("components"); components != json.end())
        {
            if (!components->is_array())
            {
                throw Invalid(where, "components is not a list");
            }
            // This limit holds for one object, unlike the object limit, which holds for the tree.
            if (components->size() > ObjectBuilder::MaxComponents)
            {
                throw Invalid(where, fmt::format("more than {} components", ObjectBuilder::MaxComponents));
            }
            for (const Json& component : *components)
            {
                if (!component.is_string())
                {
                    throw Invalid(where, "a component name is not a text");
                }
                const std::string& name = component.get_ref<const std::string&>();
                // An empty lookup makes every name unknown, so a template that lists a component
                // is then refused.
                const ComponentFactory factory = m_factories ? m_factories(name) : nullptr;
                if (factory == nullptr)
                {
                    throw Invalid(where, fmt::format("unknown component '{}'", name));
                }
                // Duplicates are kept: a name listed twice runs its factory twice. The order of
                // the list is the order of creation.
                desc.components.push_back(factory);
            }
        }
        if (const auto children = json.find("children"); children != json.end())
        {
            if (!children->is_array())
            {
                throw Invalid(where, "children is not a list");
            }
            std::size_t index = 0;
            for (const Json& child : *children)
            {
                // The name is peeked at before Read checks the child, so that faults inside it can
                // be located even when it is malformed. Below an object "Head", a child "Glow"
                // becomes "Head/Glow" and an unnamed second child "Head/#1", as the index is
                // zero-based and counts named siblings too. Children of the root leave out the
                // root's name.
                const bool named = child.is_object() && child.contains("name") && child["name"].is_string() &&
                                   !child["name"].get_ref<const std::string&>().empty();
                // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "#" + std::to_string(index).
                std::string at = depth == 1 ? std::string() : where + "/";
                if (named)
                {
                    at += child["name"].get_ref<const std::string&>();
                }
                else
                {
                    at += '#';
                    at += std::to_string(index);
                }
                desc.children.push_back(Read(child, at, depth + 1));
                ++index;
            }
        }
        return desc;
    }

private:
    // Only an absent key gives the fallback; a list of the wrong length is a fault and is never
    // filled up from it.
    static Vector3 Vector(const Json& json, const char* key, const std::string& where, Vector3 fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_array() || found->size() != 3)
        {
            throw Invalid(where, fmt::format("{} is not a list of three numbers", key));
        }
        return Vector3{Fields::NumberValue((*found)[0], key, where), Fields::NumberValue((*found)[1], key, where),
                       Fields::NumberValue((*found)[2], key, where)};
    }

    // `key` serves the fault text alone. An empty colour text counts as none and leaves the tint
    // white, while any other text must parse.
    static RendererDesc Renderer(const Json& json, const char* key, const std::string& where)
    {
        if (!json.is_object())
        {
            throw Invalid(where, fmt::format("{} is not an object", key));
        }
        RendererDesc desc;
        desc.sortingLayer = Fields::Text(json, "sortingLayer", where, "Default");
        desc.enabled = Fields::Flag(json, "enabled", where, true);
        desc.sortingOrder = Fields::Int(json, "sortingOrder", where, 0);
        const std::string color = Fields::Text(json, "color", where, "");
        if (!color.empty())
        {
            const std::optional<Color> parsed = Color::FromHex(color);
            if (!parsed)
            {
                throw Invalid(where, fmt::format("color '{}' is not #RRGGBB or #RRGGBBAA", color));
            }
            desc.color = *parsed;
        }
        return desc;
    }

    // An emitter's settings: counts and times at most 1e6 (the numbers' own bound is 1e9).
    void ReadParticles(const Json& json, const std::string& where, ParticleDesc& desc)
    {
        const auto number = [&](const char* key, float fallback)
        {
            // On a const nlohmann value, operator[] must not be used with an absent key, so
            // `contains` has to come first.
            const float value = json.contains(key) ? Fields::NumberValue(json[key], key, where) : fallback;
            if (value < 0 || value > 1e6F)
            {
                throw Invalid(where, fmt::format("particles {} is outside 0 to 1e6", key));
            }
            return value;
        };
        // The cast drops a fraction, so 2.7 gives a burst of 2. The upper bound checked in
        // `number` keeps the value within the range of int.
        desc.burst = static_cast<int>(number("burst", 10));
        desc.rate = number("rate", 0);
        desc.duration = number("duration", 0);
        desc.lifetime = number("lifetime", 1);
        desc.speed = number("speed", 1);
        desc.loop = Fields::Flag(json, "loop", where, false);
        if (const auto size = json.find("size"); size != json.end())
        {
            if (!size->is_array() || size->size() != 2)
            {
                throw Invalid(where, "particles size is not a list of two numbers");
            }
            desc.startSize = Fields::NumberValue((*size)[0], "size", where);
            desc.endSize = Fields::NumberValue((*size)[1], "size", where);
        }
        if (const auto colors = json.find("colors"); colors != json.end())
        {
            // The element types are tested before get<std::string>, which would otherwise throw
            // the JSON library's own exception; ReadTemplate catches Invalid only.
            if (!colors->is_array() || colors->size() != 2 || !(*colors)[0].is_string() || !(*colors)[1].is_string())
            {
                throw Invalid(where, "particles colors is not a list of two colours");
            }
            const std::optional<Color> start = Color::FromHex((*colors)[0].get<std::string>());
            const std::optional<Color> end = Color::FromHex((*colors)[1].get<std::string>());
            if (!start || !end)
            {
                throw Invalid(where, "particles colors are not #RRGGBB or #RRGGBBAA");
            }
            desc.startColor = *start;
            desc.endColor = *end;
        }
        const std::string path = Fields::Text(json, "sprite", where, "");
        if (!path.empty())
        {
            desc.sprite = LoadSprite(path, where);
        }
    }

    // Loads each path once per template, so objects that name the same sprite share one instance.
    // A failure is not cached, as its throw ends the read.
    std::shared_ptr<const Sprite> LoadSprite(const std::string& path, const std::string& where)
    {
        if (const auto known = m_sprites.find(path); known != m_sprites.end())
        {
            return known->second;
        }
        std::string error;
        const std::optional<std::string> bytes = Resources::Load(path, ResourceKind::Sprite, Sprite::MaxBytes, error);
        // The sprite is named by the last part of its path: "units/tank" gives "tank". When no
        // bytes were loaded, `error` already holds the reason from Load; otherwise Parse has the
        // chance to fill it.
        const std::size_t slash = path.rfind('/');
        std::shared_ptr<const Sprite> sprite =
            bytes ? Sprite::Parse(slash == std::string::npos ? path : path.substr(slash + 1), *bytes, error) : nullptr;
        if (!sprite)
        {
            throw Invalid(where, fmt::format("sprite '{}': {}", path, error));
        }
        // No null check is needed after this: WithPixels gives the sprite back unchanged when it
        // finds no usable picture.
        sprite = Resources::WithPixels(std::move(sprite), path);
        m_sprites.emplace(path, sprite);
        return sprite;
    }

    // Held by reference, so the lookup must outlive the Reader. ReadTemplate keeps to this by
    // using the Reader as a temporary within one expression.
    const FactoryLookup& m_factories;
    std::size_t m_objects = 0;
    std::map<std::string, std::shared_ptr<const Sprite>> m_sprites;
};

// The template read and checked, or none with the error line in `error`.
std::optional<ObjectDesc> ReadTemplate(const ObjectTemplate& objectTemplate, const FactoryLookup& factories,
                                       std::string& error)
{
    const std::string& bytes = objectTemplate.bytes();
    const std::string& source = objectTemplate.source();
    // Tested before parsing, so an oversized template costs no parser work or memory.
    if (bytes.size() > ObjectTemplate::MaxBytes)
    {
        error = fmt::format("{}: over {} bytes", source, ObjectTemplate::MaxBytes);
        return std::nullopt;
    }
    // With exceptions switched off, the parser reports bad input by returning a discarded value,
    // tested next.
    const Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded())
    {
        error = fmt::format("{}: not valid JSON", source);
        return std::nullopt;
    }
    // The root's name is needed for faults before Read has checked it. A root without a usable
    // name is called "#root" here, and Read then refuses it with "missing name".
    const std::string root = json.is_object() && json.contains("name") && json["name"].is_string() &&
                                     !json["name"].get_ref<const std::string&>().empty()
                                 ? json["name"].get<std::string>()
                                 : std::string("#root");
    try
    {
        // Read relies on the root having depth 1, both for the nesting limit and for leaving the
        // root's name out of the children's paths.
        return Reader(factories).Read(json, root, 1);
    }
    catch (const Invalid& invalid)
    {
        error = fmt::format("{}: {}: {}", source, invalid.element, invalid.what());
    }
    return std::nullopt;
}

void ApplyRenderer(Renderer& renderer, const RendererDesc& desc)
{
    renderer.SetSortingLayerName(desc.sortingLayer);
    renderer.SetSortingOrder(desc.sortingOrder);
    renderer.SetColor(desc.color);
    renderer.SetEnabled(desc.enabled);
}

// Holds a handle rather than a pointer because a component created later may destroy the object.
// `desc` points into the tree owned by Instantiate, which must stay alive and unchanged as long as
// the list is used.
struct Made
{
    ObjectRef<GameObject> object;
    const ObjectDesc* desc;
};

// The objects of the tree, parents before children; no component yet but the renderers.
void MakeObjects(SceneManager& scenes, const ObjectDesc& desc, GameObject* parent, std::vector<Made>& made)
{
    GameObject& object = scenes.CreateGameObject(desc.name, parent);
    Transform& transform = object.transform();
    transform.SetLocalPosition(desc.position);
    transform.SetLocalRotation(Quaternion::Euler(desc.rotation));
    transform.SetLocalScale(desc.scale);
    object.SetTag(desc.tag);
    object.SetActive(desc.active);
    object.SetLayer(desc.layer);
    // Added before the recursion, which makes the root the first entry. A root A with children B
    // and D, where B has a child C, gives A, B, C, D.
    made.push_back(Made{ObjectRef<GameObject>(&object), &desc});
    for (const ObjectDesc& child : desc.children)
    {
        MakeObjects(scenes, child, &object, made);
    }
}

} // namespace

// The described tree is thrown away and just the error text is kept, which stays empty on success.
// Sprites are loaded and component names looked up all the same, so those faults are found here
// too.
std::string ObjectBuilder::Check(const ObjectTemplate& objectTemplate, const FactoryLookup& factories)
{
    std::string error;
    ReadTemplate(objectTemplate, factories, error);
    return error;
}

GameObject* ObjectBuilder::Instantiate(SceneManager& scenes, const ObjectTemplate& objectTemplate,
                                       const FactoryLookup& factories, GameObject* parent,
                                       const std::optional<Vector3>& position,
                                       const std::optional<Quaternion>& rotation)
{
    std::string error;
    // Owns the tree that the Made entries point into, so it has to live until the last factory has
    // run.
    const std::optional<ObjectDesc> desc = ReadTemplate(objectTemplate, factories, error);
    if (!desc)
    {
        Log::Error(error);
        return nullptr;
    }
    std::vector<Made> made;
    MakeObjects(scenes, *desc, parent, made);
    const ObjectRef<GameObject> root = made.front().object;
    // The world pose replaces the root's local one from the template; the children's local poses
    // are left as they are.
    if (position)
    {
        root->transform().SetPosition(*position);
    }
    if (rotation)
    {
        root->transform().SetRotation(*rotation);
    }
    // Renderers get a pass of their own ahead of the factories, so a component created later finds
    // them on the whole tree and not just on objects already visited.
    for (const Made& entry : made)
    {
        GameObject* object = entry.object.Get();
        if (object == nullptr)
        {
            continue;
        }
        if (entry.desc->spriteRenderer)
        {
            if (SpriteRenderer* renderer = object->AddComponent<SpriteRenderer>())
            {
                ApplyRenderer(*renderer, *entry.desc->spriteRenderer);
                renderer->SetSprite(entry.desc->sprite);
            }
        }
        if (entry.desc->meshRenderer)
        {
            if (MeshRenderer* renderer = object->AddComponent<MeshRenderer>())
            {
                ApplyRenderer(*renderer, *entry.desc->meshRenderer);
                renderer->SetMaterialName(entry.desc->material);
            }
        }
        if (entry.desc->particleRenderer)
        {
            if (ParticleEmitter* emitter = object->AddComponent<ParticleEmitter>())
            {
                const ParticleDesc& p = entry.desc->particles;
                ApplyRenderer(*emitter, *entry.desc->particleRenderer);
                emitter->SetBurst(p.burst);
                emitter->SetRate(p.rate);
                emitter->SetDuration(p.duration);
                emitter->SetLoop(p.loop);
                emitter->SetLifetime(p.lifetime);
                emitter->SetSpeed(p.speed);
                emitter->SetSize(p.startSize, p.endSize);
                emitter->SetColors(p.startColor, p.endColor);
                emitter->SetSprite(p.sprite);
            }
        }
    }
    // Every object stands before the first Awake; a component's creation may destroy objects of the tree.
    for (const Made& entry : made)
    {
        for (const ComponentFactory factory : entry.desc->components)
        {
            // The handle is resolved before each factory, not once per object, because the factory
            // just run may have destroyed this very object; its remaining factories are then
            // skipped.
            if (GameObject* object = entry.object.Get())
            {
                factory(*object);
            }
        }
    }
    // Gives nullptr when a component destroyed the root while the tree was being built, so nullptr
    // does not by itself mean a bad template.
    return root.Get();
}

} // namespace engine
