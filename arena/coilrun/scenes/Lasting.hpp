#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/SceneManager.hpp"

namespace coilrun
{

// For the launch scene's objects that live to the end of the process: in the creation callback, `self` becomes
// `instance` and survives scene loads (true), unless one already lives: then the new copy's object is switched
// off and destroyed at once, and it must do nothing more (false).
template <class T>
bool KeepFirstInstance(T& self, engine::ObjectRef<T>& instance)
{
    engine::GameObject& object = self.gameObject();
    if (instance.Get() != nullptr)
    {
        object.SetActive(false);
        object.manager().Destroy(&object);
        return false;
    }
    instance = &self;
    object.manager().DontDestroyOnLoad(&object);
    return true;
}

} // namespace coilrun
