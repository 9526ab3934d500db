#include "framework/core/CoroutineManager.hpp"

namespace kest
{

engine::Coroutine CoroutineManager::StartCoroutineEx(std::shared_ptr<engine::IRoutine> routine)
{
    CoroutineManager* instance = Instance();
    return instance != nullptr ? instance->StartCoroutine(std::move(routine)) : engine::Coroutine();
}

engine::Coroutine CoroutineManager::StartCoroutineEx(std::string name, std::shared_ptr<engine::IRoutine> routine)
{
    CoroutineManager* instance = Instance();
    return instance != nullptr ? instance->StartCoroutine(std::move(name), std::move(routine)) : engine::Coroutine();
}

void CoroutineManager::StopCoroutineEx(std::string_view methodName)
{
    if (CoroutineManager* instance = Instance())
    {
        instance->StopCoroutine(methodName);
    }
}

} // namespace kest
