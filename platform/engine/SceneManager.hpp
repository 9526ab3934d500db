#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/AsyncOperation.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/HookList.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/RoutineScheduler.hpp"
#include "platform/engine/Scene.hpp"

namespace engine
{

class Input;

// Owns the loaded scenes, their objects and the routines of their components, and runs the per-frame work of
// the scene layer. The frame driver calls the phase steps below (see EngineRuntime); tests may call them
// directly. Main thread only.
//
// Destroying: while playing, Destroy marks the object and destroys it in the end-of-frame phase; otherwise, and
// with DestroyImmediate, the object, its children and their components are destroyed at once (destruction
// callbacks run, routines stop, handles test as none). Destroy with a delay destroys the object at the end of
// the first frame whose game time has reached the delay. The memory of a destroyed object is released only
// once no callback or routine step is running, so no code ever runs on a freed object.
//
// Scene loading: LoadSceneAsync returns an operation that the update step advances once per frame, before the
// components' updates: the first frame after the request reports progress 0.9, the next one activates the
// scene (the open scenes' objects are destroyed except trees marked to survive, the builder runs) and marks
// the operation done. The scene-loaded callbacks then run once, with the scene and the mode.
class SceneManager
{
public:
    explicit SceneManager(std::string firstScene = "Untitled");
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager that runs now (the most recently made one still alive), or nullptr.
    static SceneManager* Current();
    // As Current, but raises MissingObjectError when there is none.
    static SceneManager& Require();

    void SetPlaying(bool playing) { m_playing = playing; }
    bool IsPlaying() const { return m_playing; }
    // The input of the frames that run this manager (set by EngineRuntime), or nullptr.
    Input* input() const { return m_input; }
    void SetInput(Input* input) { m_input = input; }

    // --- objects
    // A new object in the active scene, or under `parent` (and in its scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    // Destroys the object `seconds` of game time from now, at the end of that frame. A negative or non-finite
    // delay is taken as 0 with a warning.
    void Destroy(GameObject* object, float seconds);
    void DestroyImmediate(GameObject* object);
    // The first live object, active in the hierarchy, of that name across the loaded scenes (scene order, then
    // creation order). "A/B/C": the first such object named A, then its child path "B/C" (GameObject::Find),
    // which must end on an object active in the hierarchy; an empty part finds nothing.
    GameObject* Find(std::string_view path) const;
    // The first live object active in the hierarchy with that tag (scene order, then creation order), or nullptr;
    // and all of them, in that order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The first live component of class T across the loaded scenes (scene order, then creation order), and all
    // of them. Objects waiting for their end-of-frame destroy are passed over.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // The same into `found` (cleared first), which keeps its room: for callers that search every frame.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& found) const;
    // A new object tree from a template (ObjectBuilder) under `parent`, placed at the world position and rotation
    // when given; its components come from ComponentFactories. The new root, or nullptr with one error line.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt);
    // The same from the template at a resource path ("Prefabs/PlayerHead" is Prefabs/PlayerHead.json).
    GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr,
                            std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt);
    // Marks the object's whole root tree to survive single-mode scene loads.
    void DontDestroyOnLoad(GameObject* object);
    std::size_t ObjectCount() const;

    // --- scenes
    Scene& GetActiveScene() { return *m_scenes.front(); }
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(std::string_view name) const;
    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    void UnregisterSceneBuilder(std::string_view name);
    bool HasSceneBuilder(std::string_view name) const;
    // nullptr when no builder is registered under that name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Called once per finished load, after its builder, with the new scene and the load's mode.
    using SceneLoadedHandler = CallbackList<Scene&, LoadSceneMode>::Hook;
    CallbackList<Scene&, LoadSceneMode>::Token AddSceneLoaded(SceneLoadedHandler handler);
    bool RemoveSceneLoaded(CallbackList<Scene&, LoadSceneMode>::Token token);

    // --- routines
    RoutineScheduler& Routines() { return m_routines; }

    // --- frame phases, in the order the frame driver calls them
    // The frame's game time (scaled) and the clock's time; without the second both are the game time.
    void BeginFrame(std::uint64_t gameTimeMs);
    void BeginFrame(std::uint64_t gameTimeMs, std::uint64_t realtimeMs);
    void RunFixedUpdate();
    // Scene loads, pending Start calls, Update of every component, then the routine phase.
    void RunUpdate();
    void RunLateUpdate();
    // Routines waiting for the end of the frame, then the deferred destroys.
    void RunEndOfFrame();
    // Tells every live component (woken, started or not) of the loaded scenes that the application gained or
    // lost the focus, in object-creation order; each call is caught and logged like the other callbacks. Called
    // by the frame driver's focus report (see EngineRuntime), once per change.
    void RunApplicationFocus(bool hasFocus);
    std::uint64_t FrameCount() const { return m_frame; }
    std::uint64_t GameTimeMs() const { return m_gameTimeMs; }
    // Seconds of game time since the active scene was loaded (since the first frame before any load).
    float TimeSinceLevelLoad() const;

private:
    friend class GameObject;
    friend class Scene;
    class LoadOperation;
    using Hook = void (Component::*)();

    Component* Attach(GameObject& object, std::unique_ptr<Component> component);
    // OnEnable (or OnDisable) of the components of `object` and of its subtree down to objects whose own flag
    // is off.
    void RunEnableChange(GameObject& object, bool enabled);
    void Invoke(Component& component, Hook hook, const char* hookName);
    void RunPendingStarts();
    void Dispatch(Hook hook, const char* hookName);
    template <class Call>
    void Guarded(Component& component, const char* hookName, Call&& call);
    template <class Call>
    void ForEachComponent(bool startedOnly, Call&& call);
    void DestroyNow(GameObject& object);
    void ReleaseFreed();
    bool Busy() const { return m_busy != 0 || m_routines.StepDepth() != 0; }
    void AdvanceLoads();
    void RunTimedDestroys();
    bool Searchable(const GameObject& object, const Scene& scene) const;
    template <class Visit>
    void ForEachSearchable(Visit&& visit) const;
    void Activate(LoadOperation& operation);
    static bool TreeSurvives(const GameObject& object);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order; null where one was destroyed
    std::vector<std::unique_ptr<GameObject>> m_freed;
    std::vector<ObjectRef<Component>> m_pendingStart;
    // The list being started, kept with its room between frames: components of inactive objects wait in
    // m_pendingStart every frame without an allocation.
    std::vector<ObjectRef<Component>> m_starting;
    bool m_runningStarts = false;
    std::vector<ObjectRef<GameObject>> m_pendingDestroy;
    struct TimedDestroy
    {
        ObjectRef<GameObject> object;
        std::uint64_t dueMs;
    };
    std::vector<TimedDestroy> m_timedDestroy;
    CallbackList<Scene&, LoadSceneMode> m_sceneLoaded;
    Input* m_input = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::vector<std::shared_ptr<LoadOperation>> m_loads;
    RoutineScheduler m_routines;
    std::uint64_t m_serial = 0;
    std::uint64_t m_frame = 0;
    std::uint64_t m_gameTimeMs = 0;
    std::uint64_t m_levelLoadMs = 0;
    int m_busy = 0;
    bool m_playing = false;
};

template <class T>
T* SceneManager::FindObjectOfType() const
{
    for (const auto& scene : m_scenes)
    {
        for (const auto& object : m_objects)
        {
            if (!object || !object->IsAlive() || object->m_destroying || object->m_destroyPending ||
                object->m_scene != scene.get())
            {
                continue;
            }
            if (T* found = object->template GetComponent<T>())
            {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType() const
{
    std::vector<T*> found;
    FindObjectsOfType(found);
    return found;
}

template <class T>
void SceneManager::FindObjectsOfType(std::vector<T*>& found) const
{
    found.clear();
    for (const auto& scene : m_scenes)
    {
        for (const auto& object : m_objects)
        {
            if (!object || !object->IsAlive() || object->m_destroying || object->m_destroyPending ||
                object->m_scene != scene.get())
            {
                continue;
            }
            for (const auto& component : object->m_components)
            {
                if (component && component->IsAlive())
                {
                    if (auto* typed = dynamic_cast<T*>(component.get()))
                    {
                        found.push_back(typed);
                    }
                }
            }
        }
    }
}

} // namespace engine
