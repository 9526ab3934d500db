#pragma once

#include "framework/core/ISystem.hpp"
#include "framework/core/TypeName.hpp"

// A world system kept as a placeholder for the entity systems: every step does nothing. The application object
// starts it on the debug key G.
class ECSSystem : public mox::core::ISystem
{
    MOX_TYPE_NAME(ECSSystem, "ECSSystem")
public:
    void OnInitialize() override {}
    void Start() {}
    void InitSystems() {}
    void OnDeInitialize() override {}
};
