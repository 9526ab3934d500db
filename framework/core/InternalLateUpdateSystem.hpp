#pragma once

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/core/UpdaterList.hpp"

namespace mox::core
{

// Lets any object join the world's OnLateUpdate calls without being a system: Add it here.
class InternalLateUpdateSystem final : public ISystem, public ILateUpdate, public UpdaterList<ILateUpdate>
{
    MOX_TYPE_NAME(InternalLateUpdateSystem, "Mox.Core.InternalLateUpdateSystem")

public:
    void OnInitialize() override { Clear(); }
    void OnDeInitialize() override {}
    void OnLateUpdate(float deltaTime) override
    {
        CallEach([deltaTime](ILateUpdate& updater) { updater.OnLateUpdate(deltaTime); });
    }
};

} // namespace mox::core
