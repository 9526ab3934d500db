/*
 * Runs the life of scene objects: it creates them, calls their components' callbacks phase by
 * phase, swaps scenes and destroys trees. Objects live in m_objects; destroying one moves it to
 * m_freed and leaves a null slot, and ReleaseFreed deletes it once m_busy and the routine step
 * depth are both zero. Since a callback may destroy or create anything, loops here walk by index
 * or through ObjectRef handles that are looked up again after each call. A frame begins with
 * BeginFrame, which sets the time that timed destroys and level time are measured against. The
 * update phase then advances loads before starts, updates and routines, and the end-of-frame phase
 * carries out the deferred destroys.
 */
#include "platform/engine/SceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/EngineErrors.hpp"
#include "platform/engine/Exception.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MainThread.hpp"
#include "platform/engine/ObjectBuilder.hpp"
#include "platform/engine/Resources.hpp"

namespace engine
{
namespace
{
// Live scene managers, oldest first; the newest runs.
std::vector<SceneManager*>& LiveManagers()
{
    // Built on first use, so a manager made during static initialization finds the list ready.
    // With managers A then B alive, B is current; once B is gone, A is current again.
    static std::vector<SceneManager*> managers;
    return managers;
}
} // namespace

// A scene load in progress: one frame to load, one to activate.
class SceneManager::LoadOperation final : public AsyncOperation
{
public:
    LoadOperation(std::string name, SceneBuilder builder, LoadSceneMode loadMode)
        : sceneName(std::move(name)), build(std::move(builder)), mode(loadMode)
    {
    }

    // Progress stops at 0.9 until Finish, so a caller can tell a loaded scene from an activated
    // one.
    void Loaded() { SetProgress(0.9f); }
    void Finish() { SetDone(); }

    std::string sceneName;
    SceneBuilder build;
    LoadSceneMode mode;
    // Counts the AdvanceLoads passes that have seen this operation: 1 reports progress, 2
    // activates.
    int framesSeen = 0;
};

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    // A scene holds no object list of its own, so this filters the manager's list by scene. That
    // list is in creation order and may hold null slots, hence the null test first.
    std::vector<GameObject*> roots;
    for (const auto& object : m_manager->m_objects)
    {
        if (object && object->IsAlive() && &object->scene() == this && object->parent() == nullptr)
        {
            roots.push_back(object.get());
        }
    }
    return roots;
}

SceneManager::SceneManager(std::string firstScene)
{
    // GetActiveScene takes the front of m_scenes without a check, so there must be a scene from
    // the start.
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(firstScene)));
    m_objects.reserve(64);
    LiveManagers().push_back(this);
}

SceneManager::~SceneManager()
{
    // Every root is destroyed below anyway, so the deferred requests are dropped.
    m_pendingDestroy.clear();
    // Goes by index and reads the size anew each turn, because OnDisable and OnDestroy may create
    // objects and make the vector grow. Taking the roots is enough, as DestroyNow brings their
    // children along.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
    {
        GameObject* object = m_objects[i].get();
        if (object != nullptr && object->IsAlive() && object->m_parent == nullptr)
        {
            DestroyNow(*object);
        }
    }
    m_routines.StopEverything();
    ReleaseFreed();
    // Comes after the callbacks, so that code they run can still reach this manager through
    // Current if it is the newest.
    std::erase(LiveManagers(), this);
}

SceneManager* SceneManager::Current()
{
    return LiveManagers().empty() ? nullptr : LiveManagers().back();
}

SceneManager& SceneManager::Require()
{
    SceneManager* current = Current();
    if (current == nullptr)
    {
        throw MissingObjectError("No scene manager is running.");
    }
    return *current;
}

GameObject& SceneManager::CreateGameObject(std::string name, GameObject* parent)
{
    ENGINE_ASSERT_MAIN_THREAD();
    // A destroyed parent counts as no parent: the object becomes a root of the active scene.
    if (parent != nullptr && !parent->IsAlive())
    {
        parent = nullptr;
    }
    Scene& scene = parent != nullptr ? *parent->m_scene : GetActiveScene();
    std::unique_ptr<GameObject> object(new GameObject(*this, scene, std::move(name), ++m_serial));
    // The object sits on the heap, so this reference stays good when m_objects grows and moves its
    // pointers.
    GameObject& made = *object;
    m_objects.push_back(std::move(object));
    if (parent != nullptr)
    {
        made.AttachTo(parent);
    }
    return made;
}

Component* SceneManager::Attach(GameObject& object, std::unique_ptr<Component> component)
{
    // An object that is gone or on its way out takes no new components; the one passed in is
    // deleted on return.
    if (!object.IsAlive() || object.m_destroying)
    {
        return nullptr;
    }
    Component& added = *component;
    added.m_gameObject = &object;
    added.RegisterObject();
    object.m_components.push_back(std::move(component));
    // Queued before Awake runs, so Start calls keep the order of attachment: if the Awake of A
    // adds B, the queue holds A, then B.
    m_pendingStart.emplace_back(&added);
    Invoke(added, &Component::Awake, "Awake");
    // Awake may have destroyed the component or its object, or switched the object off, so all of
    // it is tested again before OnEnable.
    if (added.IsAlive() && object.IsAlive() && !object.m_destroying && object.activeInHierarchy())
    {
        Invoke(added, &Component::OnEnable, "OnEnable");
    }
    // Must be read before ReleaseFreed, which may delete the component if Awake or OnEnable
    // destroyed it.
    const bool alive = added.IsAlive();
    ReleaseFreed();
    return alive ? &added : nullptr;
}

template <class Call>
void SceneManager::Guarded(Component& component, const char* hookName, Call&& call)
{
    // Keeps ReleaseFreed from deleting anything while the callback runs, so the component is still
    // there for the log line even if it destroyed itself. An exception ends in the catch block, so
    // one failing callback neither stops the others nor skips the decrement.
    ++m_busy;
    try
    {
        std::forward<Call>(call)();
    }
    catch (...)
    {
        LogCurrentException(fmt::format("{} of a component on '{}' failed: ", hookName, component.name()));
    }
    --m_busy;
}

void SceneManager::RunEnableChange(GameObject& object, bool enabled)
{
    ++m_busy;
    // The tree is collected before any callback runs, since callbacks may change the child lists.
    std::vector<ObjectRef<GameObject>> tree;
    std::vector<GameObject*> todo{&object};
    while (!todo.empty())
    {
        GameObject* next = todo.back();
        todo.pop_back();
        // An object whose own flag is off cuts off its whole branch, as nothing below it changes
        // state. The starting object is exempt, because its own flag may be the one that was just
        // changed.
        if (next != &object && !next->m_activeSelf)
        {
            continue;
        }
        tree.emplace_back(next);
        todo.insert(todo.end(), next->m_children.rbegin(), next->m_children.rend());
    }
    const Hook hook = enabled ? &Component::OnEnable : &Component::OnDisable;
    const char* name = enabled ? "OnEnable" : "OnDisable";
    for (const auto& ref : tree)
    {
        GameObject* target = ref.Get();
        // The component count is read each turn and the handle is looked up after each callback,
        // so components added meanwhile are included and a destroyed object ends the loop.
        for (std::size_t i = 0; target != nullptr && !target->m_destroying && i < target->m_components.size(); ++i)
        {
            Component* component = target->m_components[i].get();
            if (component != nullptr && component->IsAlive())
            {
                Invoke(*component, hook, name);
            }
            target = ref.Get();
        }
    }
    --m_busy;
    ReleaseFreed();
}

void SceneManager::Invoke(Component& component, Hook hook, const char* hookName)
{
    Guarded(component, hookName, [&component, hook] { (component.*hook)(); });
}

void SceneManager::Destroy(GameObject* object)
{
    if (object == nullptr || !object->IsAlive() || object->m_destroying)
    {
        return;
    }
    // Outside play there may be no end-of-frame phase to wait for, so the object goes at once.
    if (!m_playing)
    {
        DestroyImmediate(object);
        return;
    }
    // The flag keeps repeated calls from queuing the object twice. Until the end of the frame it
    // stays alive and still gets its callbacks.
    if (!object->m_destroyPending)
    {
        object->m_destroyPending = true;
        m_pendingDestroy.emplace_back(object);
    }
}

void SceneManager::Destroy(GameObject* object, float seconds)
{
    if (object == nullptr || !object->IsAlive() || object->m_destroying)
    {
        return;
    }
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(seconds) || seconds < 0)
    {
        Log::Warning(fmt::format("Destroy--delay {} for '{}' is taken as 0", seconds, object->name()));
        seconds = 0;
    }
    // Far delays are capped rather than wrapped.
    constexpr double MaxDelayMs = 1e15;
    // Rounds up so that the object never goes early: a delay of 0.0015 s is about 1.5 ms and
    // becomes 2 ms, so at game time 5000 it is due at 5002. The cap also keeps the conversion to
    // an integer in range, which would otherwise be undefined for huge values.
    const double delayMs = std::min(std::ceil(static_cast<double>(seconds) * 1000.0), MaxDelayMs);
    m_timedDestroy.push_back(
        TimedDestroy{ObjectRef<GameObject>(object), m_gameTimeMs + static_cast<std::uint64_t>(delayMs)});
}

void SceneManager::DestroyImmediate(GameObject* object)
{
    ENGINE_ASSERT_MAIN_THREAD();
    if (object == nullptr || !object->IsAlive() || object->m_destroying)
    {
        return;
    }
    DestroyNow(*object);
    // Called from inside a callback, this frees nothing yet; the outermost phase or call does it
    // later.
    ReleaseFreed();
}

void SceneManager::DestroyNow(GameObject& root)
{
    // Code run from here (callbacks, destroyed routine frames) may destroy more; nothing is freed before the
    // outermost call returns.
    ++m_busy;
    // The whole subtree, parents before children; objects already on their way out are left to that call.
    std::vector<ObjectRef<GameObject>> tree;
    // A stack instead of recursion. Children are pushed in reverse so that the first is popped
    // first: for R with children A and B, and C under A, the order is R, A, C, B.
    std::vector<GameObject*> todo{&root};
    while (!todo.empty())
    {
        GameObject* next = todo.back();
        todo.pop_back();
        if (!next->IsAlive() || next->m_destroying)
        {
            continue;
        }
        // Marks the whole tree before any callback runs, so a nested destroy of one of these
        // objects returns at once and Attach refuses new components.
        next->m_destroying = true;
        tree.emplace_back(next);
        todo.insert(todo.end(), next->m_children.rbegin(), next->m_children.rend());
    }
    for (const auto& ref : tree)
    {
        GameObject* object = ref.Get();
        for (std::size_t i = 0; object != nullptr && i < object->m_components.size(); ++i)
        {
            Component* component = object->m_components[i].get();
            if (component != nullptr && component->IsAlive())
            {
                // Components of an inactive object get OnDestroy without OnDisable.
                if (object->activeInHierarchy())
                {
                    Invoke(*component, &Component::OnDisable, "OnDisable");
                }
                // OnDisable is foreign code, so the component is tested again before its second
                // callback.
                if (component->IsAlive())
                {
                    Invoke(*component, &Component::OnDestroy, "OnDestroy");
                }
            }
            object = ref.Get();
        }
    }
    // Unlinks just the top, since the rest of the tree leaves with it. This comes after the
    // callbacks, which can therefore still see the parent, and before unregistering, while the
    // handle still resolves. The tree is empty if the root was already dead or being destroyed.
    if (GameObject* top = tree.empty() ? nullptr : tree.front().Get(); top != nullptr && top->m_parent != nullptr)
    {
        auto& siblings = top->m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), top), siblings.end());
        top->m_parent = nullptr;
    }
    for (const auto& ref : tree)
    {
        GameObject* object = ref.Get();
        if (object == nullptr)
        {
            continue;
        }
        for (const auto& component : object->m_components)
        {
            if (component->IsAlive())
            {
                // Routines are stopped by the component's id while it is still registered, because
                // destroying their frames may run code that uses it.
                m_routines.StopAll(component->Id());
                component->UnregisterObject();
            }
        }
        object->UnregisterObject();
        for (auto& slot : m_objects)
        {
            if (slot.get() == object)
            {
                // Moving the pointer out leaves a null slot instead of erasing it, so loops
                // further up the call stack that walk m_objects by index keep their place.
                m_freed.push_back(std::move(slot));
                break;
            }
        }
    }
    --m_busy;
}

void SceneManager::ReleaseFreed()
{
    // Callers may call this at any depth; while a callback or routine step is running it does
    // nothing, and a later call catches up.
    if (Busy())
    {
        return;
    }
    // Swaps the list out first, because destructors may add to m_freed while it is being cleared;
    // the loop then takes another round.
    while (!m_freed.empty())
    {
        std::vector<std::unique_ptr<GameObject>> freed;
        freed.swap(m_freed);
        freed.clear();
    }
    // Null slots are dropped here and nowhere else, when no phase is walking the list by index.
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& object) { return object == nullptr; });
    std::erase_if(m_pendingStart, [](const ObjectRef<Component>& component) { return !component; });
}

bool SceneManager::Searchable(const GameObject& object, const Scene& scene) const
{
    // An object with a pending end-of-frame destroy still counts, unlike in the searches by
    // component type.
    return object.IsAlive() && !object.m_destroying && object.m_scene == &scene && object.activeInHierarchy();
}

template <class Visit>
void SceneManager::ForEachSearchable(Visit&& visit) const
{
    // Scenes on the outside, objects on the inside gives scene order, then creation order. The
    // visitor returns false to stop, and it must not create objects, as that could invalidate the
    // iteration over m_objects.
    for (const auto& scene : m_scenes)
    {
        for (const auto& object : m_objects)
        {
            if (object && Searchable(*object, *scene) && !visit(*object))
            {
                return;
            }
        }
    }
}

GameObject* SceneManager::Find(std::string_view path) const
{
    // For "A/B/C" the slash is at 1, so the first part is "A" and the rest passed on is "B/C". For
    // "/B" the first part is empty and nothing is found.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (first.empty())
    {
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachSearchable(
        [&](GameObject& object)
        {
            if (object.m_name != first)
            {
                return true;
            }
            found = slash == std::string_view::npos ? &object : object.Find(path.substr(slash + 1));
            // Stops at the first object with the name, even if the child path was not found below
            // it; a second object of that name is not tried.
            return false;
        });
    // The child search may end on an inactive object, so the result is tested again.
    return found != nullptr && found->activeInHierarchy() ? found : nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    ForEachSearchable(
        [&](GameObject& object)
        {
            found = object.m_tag == tag ? &object : nullptr;
            return found == nullptr;
        });
    return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found;
    ForEachSearchable(
        [&](GameObject& object)
        {
            if (object.m_tag == tag)
            {
                found.push_back(&object);
            }
            return true;
        });
    return found;
}

GameObject* SceneManager::Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent,
                                      std::optional<Vector3> position, std::optional<Quaternion> rotation)
{
    ENGINE_ASSERT_MAIN_THREAD();
    return ObjectBuilder::Instantiate(*this, objectTemplate, &ComponentFactories::Find, parent, position, rotation);
}

GameObject* SceneManager::Instantiate(std::string_view resourcePath, GameObject* parent,
                                      std::optional<Vector3> position, std::optional<Quaternion> rotation)
{
    // Holding the pointer here keeps the template alive while the tree is built from it.
    const std::shared_ptr<const ObjectTemplate> loaded = Resources::LoadAs<ObjectTemplate>(resourcePath);
    return loaded ? Instantiate(*loaded, parent, position, rotation) : nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (object != nullptr && object->IsAlive())
    {
        // Sets the flag on this object alone; TreeSurvives finds it from the root when a scene is
        // activated.
        object->m_dontDestroyOnLoad = true;
    }
}

std::size_t SceneManager::ObjectCount() const
{
    // Skips null slots, so the count is right even before ReleaseFreed has packed the list.
    return static_cast<std::size_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                                  [](const auto& object) { return object && object->IsAlive(); }));
}

std::vector<Scene*> SceneManager::LoadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : m_scenes)
    {
        scenes.push_back(scene.get());
    }
    return scenes;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : m_scenes)
    {
        if (scene->name() == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::RegisterSceneBuilder(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    m_builders.insert_or_assign(std::move(name), std::move(builder));
}

void SceneManager::UnregisterSceneBuilder(std::string_view name)
{
    if (auto it = m_builders.find(name); it != m_builders.end())
    {
        m_builders.erase(it);
    }
}

bool SceneManager::HasSceneBuilder(std::string_view name) const
{
    return m_builders.find(name) != m_builders.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    auto it = m_builders.find(name);
    if (it == m_builders.end())
    {
        return nullptr;
    }
    // The operation gets its own copy of the builder, so unregistering or replacing it later does
    // not affect this load.
    auto operation = std::make_shared<LoadOperation>(std::string(name), it->second, mode);
    // The manager shares ownership, so the load goes on even if the caller drops the returned
    // operation.
    m_loads.push_back(operation);
    return operation;
}

CallbackList<Scene&, LoadSceneMode>::Token SceneManager::AddSceneLoaded(SceneLoadedHandler handler)
{
    return m_sceneLoaded.Add(std::move(handler));
}

bool SceneManager::RemoveSceneLoaded(CallbackList<Scene&, LoadSceneMode>::Token token)
{
    return m_sceneLoaded.Remove(token);
}

bool SceneManager::TreeSurvives(const GameObject& object)
{
    // One marked object anywhere keeps the whole tree: if just a grandchild of R is marked, R and
    // all its descendants survive.
    if (object.m_dontDestroyOnLoad)
    {
        return true;
    }
    return std::any_of(object.m_children.begin(), object.m_children.end(),
                       [](const GameObject* child) { return TreeSurvives(*child); });
}

void SceneManager::AdvanceLoads()
{
    if (m_loads.empty())
    {
        return;
    }
    // Works on a copy, because builders and scene-loaded handlers may request further loads; those
    // get their first pass in the next update.
    auto loads = m_loads;
    for (const auto& operation : loads)
    {
        if (++operation->framesSeen == 1)
        {
            operation->Loaded();
            continue;
        }
        // Taken off the list before activation, so that code run by Activate cannot lead to this
        // load being advanced again.
        m_loads.erase(std::find(m_loads.begin(), m_loads.end(), operation));
        Activate(*operation);
    }
}

void SceneManager::Activate(LoadOperation& operation)
{
    // Sorts the roots into handles first, since destroying one root may run callbacks that destroy
    // another or add to m_objects.
    std::vector<ObjectRef<GameObject>> roots;
    std::vector<ObjectRef<GameObject>> survivors;
    for (const auto& object : m_objects)
    {
        if (object && object->IsAlive() && !object->m_destroying && object->m_parent == nullptr)
        {
            (TreeSurvives(*object) ? survivors : roots).emplace_back(object.get());
        }
    }
    for (const auto& root : roots)
    {
        if (GameObject* object = root.Get())
        {
            DestroyNow(*object);
        }
    }
    // Deletes the old objects before the scenes they point to are cleared, provided no callback or
    // routine step is running.
    ReleaseFreed();
    m_scenes.clear();
    m_scenes.push_back(std::make_unique<Scene>(*this, operation.sceneName));
    m_levelLoadMs = m_gameTimeMs;
    Scene& scene = *m_scenes.front();
    for (const auto& survivor : survivors)
    {
        if (GameObject* object = survivor.Get())
        {
            // Moves the survivor's whole tree to the new scene; the order does not matter here, so
            // children are pushed as they come.
            std::vector<GameObject*> todo{object};
            while (!todo.empty())
            {
                GameObject* next = todo.back();
                todo.pop_back();
                next->m_scene = &scene;
                todo.insert(todo.end(), next->m_children.begin(), next->m_children.end());
            }
        }
    }
    // An empty builder is allowed and gives a scene with no objects besides the survivors.
    if (operation.build)
    {
        try
        {
            operation.build(scene);
        }
        catch (...)
        {
            // A failed build is logged and the scene stays open with whatever was made so far; the
            // handlers still run and the load still finishes.
            LogCurrentException(fmt::format("Building scene '{}' failed: ", operation.sceneName));
        }
    }
    m_sceneLoaded.Invoke(scene, operation.mode);
    // Marked done last, so handlers run while the operation is not yet done, and whoever waits for
    // it sees their work completed.
    operation.Finish();
}

void SceneManager::BeginFrame(std::uint64_t gameTimeMs)
{
    BeginFrame(gameTimeMs, gameTimeMs);
}

void SceneManager::BeginFrame(std::uint64_t gameTimeMs, std::uint64_t realtimeMs)
{
    ++m_frame;
    m_gameTimeMs = gameTimeMs;
    m_routines.BeginFrame(m_frame, gameTimeMs, realtimeMs);
}

float SceneManager::TimeSinceLevelLoad() const
{
    // Guards the unsigned subtraction against wrapping if game time is set behind the load time.
    // Loaded at 4000 and now at 5500 gives 1.5 seconds.
    const std::uint64_t since = m_gameTimeMs > m_levelLoadMs ? m_gameTimeMs - m_levelLoadMs : 0;
    return static_cast<float>(static_cast<double>(since) / 1000.0);
}

void SceneManager::RunPendingStarts()
{
    if (m_pendingStart.empty())
    {
        return;
    }
    // A Start that leads here again uses a list of its own; the outer run keeps the reused one.
    std::vector<ObjectRef<Component>> nested;
    std::vector<ObjectRef<Component>>& starting = m_runningStarts ? nested : m_starting;
    const bool outer = !m_runningStarts;
    m_runningStarts = true;
    starting.clear();
    // After the swap m_pendingStart is empty, so components attached by a Start call are queued
    // for the next run instead of growing the list being walked.
    starting.swap(m_pendingStart);
    for (const auto& ref : starting)
    {
        Component* component = ref.Get();
        if (component == nullptr || component->m_started)
        {
            continue;
        }
        if (!component->m_gameObject->activeInHierarchy())
        {
            m_pendingStart.push_back(ref); // starts once its object is active
            continue;
        }
        // Set before the call, so a nested run cannot start the component twice and a Start that
        // throws is not repeated; such a component still gets its updates.
        component->m_started = true;
        Invoke(*component, &Component::Start, "Start");
    }
    starting.clear();
    // A nested run leaves the flag set, because the outer one is still walking m_starting.
    if (outer)
    {
        m_runningStarts = false;
    }
}

template <class Call>
void SceneManager::ForEachComponent(bool startedOnly, Call&& call)
{
    // Objects and components added meanwhile are left for the next run.
    ++m_busy;
    // The busy count keeps ReleaseFreed from packing m_objects, so indexes below this count stay
    // valid. The pointer is read from its slot each turn because the vector may move when it
    // grows.
    const std::size_t objectCount = m_objects.size();
    for (std::size_t i = 0; i < objectCount; ++i)
    {
        GameObject* object = m_objects[i].get();
        if (object == nullptr || !object->IsAlive() || object->m_destroying)
        {
            continue;
        }
        const std::size_t componentCount = object->m_components.size();
        // If a callback destroys its own object, the memory is still held in m_freed, so this test
        // is valid and ends the loop.
        for (std::size_t j = 0; j < componentCount && object->IsAlive(); ++j)
        {
            Component* component = object->m_components[j].get();
            if (component->IsAlive() && (component->m_started || !startedOnly))
            {
                call(*component);
            }
        }
    }
    --m_busy;
}

void SceneManager::Dispatch(Hook hook, const char* hookName)
{
    ForEachComponent(true,
                     [this, hook, hookName](Component& component)
                     {
                         // Tested just before each call, so an object switched off by an earlier
                         // callback in the same phase is skipped.
                         if (component.m_gameObject->activeInHierarchy())
                         {
                             Invoke(component, hook, hookName);
                         }
                     });
}

void SceneManager::RunApplicationFocus(bool hasFocus)
{
    ENGINE_ASSERT_MAIN_THREAD();
    // Passing false includes components whose Start has not run yet, and there is no test for
    // active objects, so inactive ones are told too.
    ForEachComponent(false,
                     [this, hasFocus](Component& component) {
                         Guarded(component, "OnApplicationFocus",
                                 [&component, hasFocus] { component.OnApplicationFocus(hasFocus); });
                     });
    ReleaseFreed();
}

void SceneManager::RunFixedUpdate()
{
    ENGINE_ASSERT_MAIN_THREAD();
    // Held across both steps, so objects destroyed during Start are freed after the whole phase.
    ++m_busy;
    RunPendingStarts();
    Dispatch(&Component::FixedUpdate, "FixedUpdate");
    --m_busy;
    ReleaseFreed();
}

void SceneManager::RunUpdate()
{
    ENGINE_ASSERT_MAIN_THREAD();
    // Runs before the busy count is raised, so that Activate can free the old scene's objects
    // straight away.
    AdvanceLoads();
    ++m_busy;
    RunPendingStarts();
    Dispatch(&Component::Update, "Update");
    m_routines.RunRoutinePhase();
    --m_busy;
    ReleaseFreed();
}

void SceneManager::RunLateUpdate()
{
    ENGINE_ASSERT_MAIN_THREAD();
    Dispatch(&Component::LateUpdate, "LateUpdate");
    ReleaseFreed();
}

void SceneManager::RunEndOfFrame()
{
    ENGINE_ASSERT_MAIN_THREAD();
    ++m_busy;
    // Routines go before the destroys, so they can still use objects marked during this frame, and
    // anything they destroy goes in this same phase.
    m_routines.RunEndOfFramePhase();
    RunTimedDestroys();
    std::vector<ObjectRef<GameObject>> destroying;
    // Swapped out first: a Destroy called from a destruction callback goes into the fresh list and
    // waits for the end of the next frame.
    destroying.swap(m_pendingDestroy);
    for (const auto& ref : destroying)
    {
        if (GameObject* object = ref.Get())
        {
            DestroyNow(*object);
        }
    }
    --m_busy;
    ReleaseFreed();
}

void SceneManager::RunTimedDestroys()
{
    if (m_timedDestroy.empty())
    {
        return;
    }
    // Due objects are collected first and destroyed afterwards, as their callbacks may add timed
    // destroys, which must not happen while erase_if walks the list.
    std::vector<ObjectRef<GameObject>> due;
    std::erase_if(m_timedDestroy,
                  [&](const TimedDestroy& timed)
                  {
                      // Entries whose object is already gone are dropped, whatever their time.
                      if (!timed.object)
                      {
                          return true;
                      }
                      // An entry due at 5002 stays at game time 5001 and is taken at 5002.
                      if (timed.dueMs > m_gameTimeMs)
                      {
                          return false;
                      }
                      due.push_back(timed.object);
                      return true;
                  });
    for (const auto& ref : due)
    {
        if (GameObject* object = ref.Get(); object != nullptr && !object->m_destroying)
        {
            DestroyNow(*object);
        }
    }
}

} // namespace engine
