#pragma once

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/core/UpdaterList.hpp"

namespace mox::core
{

// Lets any object join the world's OnFixedUpdate calls without being a system: Add it here.
class InternalFixedUpdateSystem final : public ISystem, public IFixedUpdate, public UpdaterList<IFixedUpdate>
{
    MOX_TYPE_NAME(InternalFixedUpdateSystem, "Mox.Core.InternalFixedUpdateSystem")

public:
    void OnInitialize() override { Clear(); }
    void OnDeInitialize() override {}
    void OnFixedUpdate(float deltaTime) override
    {
        CallEach([deltaTime](IFixedUpdate& updater) { updater.OnFixedUpdate(deltaTime); });
    }
};

} // namespace mox::core
