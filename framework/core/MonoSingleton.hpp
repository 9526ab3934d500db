#pragma once

#include <string>

#include "framework/core/TypeName.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/SceneManager.hpp"

namespace client
{

// The one instance of an engine component class T, found in the loaded scenes or made on a new scene object
// named after T (under the object "Singleton" when there is one), kept across scene changes.
//
// Automatic creation: `static constexpr bool kAutoCreate` (true here); a class that declares it false forbids
// it, and its subclasses inherit that unless they declare it again (the nearest declaration wins).
//
// T declares its managed-style name with MOX_TYPE_NAME. Subclasses put their set-up in OnInitialize; one that
// overrides OnDestroy calls MonoSingleton<T>::OnDestroy first.
template <class T>
class MonoSingleton : public engine::Component
{
public:
    static constexpr bool kAutoCreate = true;

    static T* Instance() { return GetInstance(); }

    static T* GetInstance()
    {
        if (_instance || _destroyed)
        {
            return _instance.Get();
        }
        engine::SceneManager& manager = engine::SceneManager::Require();
        if (T* found = manager.FindObjectOfType<T>())
        {
            _instance = found;
            return found;
        }
        if constexpr (!T::kAutoCreate)
        {
            return nullptr;
        }
        else
        {
            engine::GameObject& object = manager.CreateGameObject(std::string(mox::TypeName<T>::Short));
            if (engine::GameObject* holder = manager.Find("Singleton"); holder != nullptr && holder != &object)
            {
                object.SetParent(holder);
            }
            object.AddComponent<T>();
            return _instance.Get();
        }
    }

    static bool HasInstance() { return static_cast<bool>(_instance); }

    static void DestroyInstance()
    {
        if (T* instance = _instance.Get())
        {
            instance->gameObject().manager().Destroy(&instance->gameObject());
        }
        _destroyed = true;
        _instance.Reset();
    }

    static void ClearDestroy()
    {
        DestroyInstance();
        _destroyed = false;
    }

protected:
    MonoSingleton() = default;

    // The creation callback.
    void Awake() final
    {
        T* instance = _instance.Get();
        const bool duplicate = instance != nullptr && &instance->gameObject() != &gameObject();
        if (instance == nullptr)
        {
            _instance = static_cast<T*>(this);
        }
        engine::SceneManager& manager = gameObject().manager();
        manager.DontDestroyOnLoad(&gameObject());
        OnInitialize();
        if (duplicate)
        {
            // After OnInitialize, so that the destruction callback can undo what it registered.
            manager.Destroy(&gameObject());
        }
    }

    // The destruction callback.
    void OnDestroy() override
    {
        if (T* instance = _instance.Get(); instance != nullptr && &instance->gameObject() == &gameObject())
        {
            _instance.Reset();
        }
    }

    virtual void OnInitialize() {}

private:
    static inline engine::ObjectRef<T> _instance;
    static inline bool _destroyed = false;
};

} // namespace client
