#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

    // Calls by name on game time, owned by this component like its routines (they die with it, and
    // StopAllCoroutines ends them too): once after `time` seconds, or first after `time` and then every
    // `repeatRate` seconds (due times do not drift with the frame length; a rate of 0 or less calls once).
    // Negative or non-finite times count as 0.
    void Invoke(std::string name, float time, std::function<void()> call);
    void InvokeRepeating(std::string name, float time, float repeatRate, std::function<void()> call);
    // Ends every call by name of this component, or those of one name.
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;

    virtual void Awake() {}
    // After Awake when the object is active in the hierarchy, and whenever it becomes so; OnDisable when it
    // stops being so, and before OnDestroy of an object destroyed while active.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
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

    struct Invocation
    {
        std::string name;
        Coroutine handle;
    };
    void StartInvoke(std::string name, float time, float repeatRate, std::function<void()> call);

    GameObject* m_gameObject = nullptr;
    std::vector<Invocation> m_invocations;
    bool m_started = false;
};

} // namespace engine
