#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/engine/Object.hpp"
#include "platform/engine/RoutineScheduler.hpp"
#include "platform/engine/Yield.hpp"

namespace engine
{

class GameObject;
class SceneManager;

// A behaviour attached to a scene object. The scene manager calls its hooks:
// - Awake inside AddComponent (the creation callback);
// - Start once, before the component's first FixedUpdate or Update;
// - FixedUpdate, Update and LateUpdate from the frame driver's phases, in object-creation order;
// - OnDestroy when its object is destroyed (the destruction callback);
// - OnApplicationFocus when the application gains or loses the focus (SceneManager::RunApplicationFocus).
// A hook that throws is logged for that component; the others still run.
class Component : public Object
{
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    const std::string& name() const;
    template <class T>
    T* GetComponent() const;

    // Routines owned by this component; they die with it. The first step runs inside the call.
    Coroutine StartCoroutine(std::shared_ptr<IRoutine> routine);
    Coroutine StartCoroutine(std::string name, std::shared_ptr<IRoutine> routine);
    template <class R>
    requires std::derived_from<std::remove_cvref_t<R>, IRoutine> &&(!std::is_lvalue_reference_v<R>)Coroutine
        StartCoroutine(R&& routine)
    {
        return StartCoroutine(std::shared_ptr<IRoutine>(std::make_shared<std::remove_cvref_t<R>>(std::move(routine))));
    }
    template <class R>
    requires std::derived_from<std::remove_cvref_t<R>, IRoutine> &&(!std::is_lvalue_reference_v<R>)Coroutine
        StartCoroutine(std::string name, R&& routine)
    {
        return StartCoroutine(std::move(name),
                              std::shared_ptr<IRoutine>(std::make_shared<std::remove_cvref_t<R>>(std::move(routine))));
    }
    void StopCoroutine(std::string_view name);
    void StopCoroutine(Coroutine handle);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { static_cast<void>(hasFocus); }

private:
    friend class GameObject;
    friend class SceneManager;

    RoutineScheduler* Scheduler() const;

    GameObject* m_gameObject = nullptr;
    bool m_started = false;
};

} // namespace engine
