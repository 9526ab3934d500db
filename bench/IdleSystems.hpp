#pragma once

// World systems that only take their update, for frames whose systems cost nothing of their own.
#include <utility>

#include <benchmark/benchmark.h>

#include "framework/core/MoxWorld.hpp"
#include "framework/core/TypeName.hpp"

namespace bench_support
{

template <int N>
class IdleSystem final : public mox::core::ISystem, public mox::core::IUpdate
{
    MOX_TYPE_NAME(IdleSystem, "Bench.IdleSystem")

public:
    void OnInitialize() override {}
    void OnDeInitialize() override {}
    void OnUpdate(float deltaTime) override { benchmark::DoNotOptimize(deltaTime); }
};

// Adds IdleSystem<N>... to the awake world.
template <int... N>
void CreateIdleSystems(std::integer_sequence<int, N...>)
{
    (mox::core::MoxWorld::GetSystem<IdleSystem<N>>(), ...);
}

} // namespace bench_support
