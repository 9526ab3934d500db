#pragma once

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/core/UpdaterList.hpp"

namespace mox::core
{

// Lets any object join the world's OnUpdate calls without being a system: Add it here.
class InternalUpdateSystem final : public ISystem, public IUpdate, public UpdaterList<IUpdate>
{
    MOX_TYPE_NAME(InternalUpdateSystem, "Mox.Core.InternalUpdateSystem")

public:
    void OnInitialize() override { Clear(); }
    void OnDeInitialize() override {}
    void OnUpdate(float deltaTime) override
    {
        CallEach([deltaTime](IUpdate& updater) { updater.OnUpdate(deltaTime); });
    }
};

} // namespace mox::core
