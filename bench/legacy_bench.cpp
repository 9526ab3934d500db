// Costs of the legacy deterministic code. PRDStandard::GetValue with an unchanged expectation (target: at least
// 8 M draws/s) reports its kit-call count (recording kit) and its cost over that many kit multiplies timed in this
// run. EvaluateD of a 90-key curve at its last segment (target: at most 2 us) runs beside the engine's float
// Evaluate of the same curve, which it reports as its peer. One SkinnedMeshController step (37 body pairs and 10
// facial and cloak pairs; target: at most 5 us, no allocation), plain and mirrored, reports the bare copy of the
// same local rotations and positions between the nodes, timed in this run, as its peer.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/CountingAllocator.hpp"
#include "kit/math/Native.hpp"
#include "legacy/curves/AnimationCurveExtension.hpp"
#include "legacy/prd/PRDStandard.hpp"
#include "legacy/rig/RigBones.hpp"
#include "legacy/rig/SkinnedMeshController.hpp"
#include "platform/engine/AnimationCurve.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/support/RecordingKit.hpp"

namespace
{

using DFloat = ::tessel::DFloat;

template <class Op>
double NsPerCall(Op op, int rounds)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
    {
        op(i);
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
}

double LoopNs(benchmark::State& state, std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(state.iterations());
}

void BM_PRDStandardGetValue(benchmark::State& state)
{
    std::array<DFloat, 64> draws;
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        draws[i] = DFloat(static_cast<float>((i * 37) % 64) / 64.0f);
    }
    const DFloat expect(0.25f);
    kest::PRDStandard prd;
    prd.GetValue(draws[0], expect, nullptr); // the lookup, once
    std::size_t calls = 0;
    {
        testing_support::RecordingKit kit;
        prd.GetValue(draws[1], expect, nullptr);
        calls = kit.Count();
    }
    std::uint32_t sink = 0x3F800000u;
    const double multiplyNs = NsPerCall(
        [&](int) { benchmark::DoNotOptimize(sink = kest::tessel::NativeApi::SFl3(sink, 0x3F800000u)); }, 1 << 20);

    std::size_t next = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(prd.GetValue(draws[next++ & 63u], expect, nullptr));
    }
    const double ns = LoopNs(state, start);
    state.counters["draws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kit_calls"] = static_cast<double>(calls);
    state.counters["kit_multiply_ns"] = multiplyNs;
    state.counters["ratio_to_kit_calls"] = ns / (static_cast<double>(calls) * multiplyNs);
}
BENCHMARK(BM_PRDStandardGetValue);

// 90 keys, one every 1/30 s, with sloped tangents.
engine::AnimationCurve NinetyKeys()
{
    engine::AnimationCurve curve;
    for (int i = 0; i < 90; ++i)
    {
        const float t = static_cast<float>(i) / 30.0f;
        curve.AddKey(engine::Keyframe{t, std::sin(t), std::cos(t), std::cos(t)});
    }
    return curve;
}

// Inside the last segment, between keys 88 and 89.
const float LastSegment = 88.5f / 30.0f;

void BM_EvaluateDLastSegment(benchmark::State& state)
{
    const engine::AnimationCurve curve = NinetyKeys();
    const DFloat time(LastSegment);
    float floatSink = 0;
    const double floatNs =
        NsPerCall([&](int) { benchmark::DoNotOptimize(floatSink = curve.Evaluate(LastSegment)); }, 1 << 18);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(client::AnimationCurveExtension::EvaluateD(curve, time));
    }
    const double ns = LoopNs(state, start);
    state.counters["ns_per_call"] = ns;
    state.counters["float_evaluate_ns"] = floatNs;
    state.counters["ratio_to_float"] = ns / floatNs;
}
BENCHMARK(BM_EvaluateDLastSegment);

void BM_FloatEvaluateLastSegment(benchmark::State& state)
{
    const engine::AnimationCurve curve = NinetyKeys();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(curve.Evaluate(LastSegment));
    }
}
BENCHMARK(BM_FloatEvaluateLastSegment);

// A player whose two skeletons hold the 37 body bones, 6 facial bones under the head and 4 cloak bones under the
// upper spine, the driving ones posed.
struct BenchRig
{
    engine::SceneManager scenes;
    engine::GameObject* player = &scenes.CreateGameObject("Player");

    BenchRig()
    {
        Skeleton(scenes.CreateGameObject("Bone", player), true);
        engine::GameObject& dummy = scenes.CreateGameObject("Dummy001", &scenes.CreateGameObject("Render", player));
        Skeleton(dummy, false);
        scenes.CreateGameObject("Show", dummy.FindChild("Ball_Point"));
    }

    void Skeleton(engine::GameObject& root, bool posed)
    {
        float angle = 1.0f;
        const auto add = [&](const std::string& name, engine::GameObject& parent)
        {
            engine::GameObject& node = scenes.CreateGameObject(name, &parent);
            if (posed)
            {
                node.transform().SetLocalPosition(engine::Vector3{angle / 100.0f, 1.0f, 0.5f});
                node.transform().SetLocalEulerAngles(engine::Vector3{angle, 2.0f * angle, 10.0f});
            }
            angle += 1.0f;
            return &node;
        };
        for (std::string_view name : kest::rig::BoneNames)
        {
            add(std::string(name), root);
        }
        for (int i = 0; i < 6; ++i)
        {
            add("Face_" + std::to_string(i), *root.FindChild("Bip001 Head"));
        }
        for (int i = 0; i < 4; ++i)
        {
            add("Bip001 Cloak0" + std::to_string(i), *root.FindChild("Bip001 Spine3"));
        }
    }
};

// The peer: the local rotations of every pair and the positions of the first three, copied between the nodes by
// reference, with none of the controller's handle checks or rules.
double BareCopyNs(const kest::SkinnedMeshController& controller)
{
    std::vector<std::pair<engine::Transform*, engine::Transform*>> nodes;
    const auto add = [&](const kest::SkinnedMeshController::BonePair& pair)
    { nodes.emplace_back(&pair.src->transform(), &pair.dest->transform()); };
    for (const auto& pair : controller.paris)
    {
        add(pair);
    }
    for (const auto& pair : controller.emojiList)
    {
        add(pair);
    }
    for (const auto& pair : controller.equipList)
    {
        add(pair);
    }
    return NsPerCall(
        [&](int)
        {
            for (std::size_t i = 0; i < nodes.size(); ++i)
            {
                nodes[i].second->SetLocalRotation(nodes[i].first->localRotation());
                if (i < 3 || i >= kest::rig::BoneCount)
                {
                    nodes[i].second->SetLocalPosition(nodes[i].first->localPosition());
                }
            }
            benchmark::ClobberMemory();
        },
        1 << 16);
}

void BM_SkinnedMeshControllerStep(benchmark::State& state)
{
    const bool mirror = state.range(0) != 0;
    BenchRig rig;
    kest::SkinnedMeshController controller(*rig.player);
    controller.SetEmojiUpdateFlag(true);
    controller.CrossFadeInFixedTime(0.0f, mirror);
    const double bareNs = BareCopyNs(controller);

    const std::uint64_t before = bench_support::Allocations();
    for (int i = 0; i < 1000; ++i)
    {
        controller.Update(1.0f / 60.0f);
    }
    const double allocations = static_cast<double>(bench_support::Allocations() - before) / 1000.0;

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        controller.Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    const double ns = LoopNs(state, start);
    state.counters["ns_per_step"] = ns;
    state.counters["pairs"] =
        static_cast<double>(controller.paris.size() + controller.emojiList.size() + controller.equipList.size());
    state.counters["allocations_per_step"] = allocations;
    state.counters["bare_copy_ns"] = bareNs;
    state.counters["ratio_to_bare_copy"] = ns / bareNs;
}
BENCHMARK(BM_SkinnedMeshControllerStep)->ArgName("mirror")->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
