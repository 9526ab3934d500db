// The native kit's entries through the NativeApi slots against the processor's own floating point (scalar SSE,
// libm for the transcendentals): throughput over 4,194,304-element arrays and a dependent chain (each call
// waits on the previous result through its lowest bit). Every case reports kit_ns, hw_ns and their ratio from
// the same run. Floats are log-uniform in [1e-3, 1e4] with random signs (asin/acos: [-1, 1]; pow's exponent:
// [-8, 8]); ints are uniform in [1, 2^31).
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/math/Native.hpp"

namespace
{

using kest::tessel::NativeApi;

// Length of every array in Inputs, the bound of both loops and the divisor behind the per-call
// figures, so these stay in step when it changes. Each array takes 16 MiB.
constexpr std::size_t Count = 4194304;

// Operands are stored as raw 32-bit patterns because the kit takes and returns them in that form;
// the hardware side converts through F and U. The last array, out, is a destination and not an
// input.
struct Inputs
{
    std::vector<std::uint32_t> a, b, unit, exponent, ints, out;

    Inputs() : a(Count), b(Count), unit(Count), exponent(Count), ints(Count), out(Count)
    {
        // The fixed seed repeats the same operands in each run of a given build. All arrays draw
        // from this one generator, so adding or reordering a draw changes the values that follow
        // it.
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> logMagnitude(std::log(1e-3), std::log(1e4));
        std::uniform_real_distribution<double> symmetric(-1.0, 1.0);
        // Excluding zero and the top bit keeps each value positive after the cast to int32_t in
        // the SFf11 case.
        std::uniform_int_distribution<std::uint32_t> positive(1u, 0x7FFFFFFFu);
        // Draws the logarithm uniformly and then exponentiates, so each decade is equally likely.
        // The midpoint of the log range gives about 3.16, so about half of the magnitudes lie
        // below that; a plain uniform draw would put nearly all of them above 10.
        auto logUniform = [&]
        {
            float v = static_cast<float>(std::exp(logMagnitude(rng)));
            return std::bit_cast<std::uint32_t>((rng() & 1u) ? -v : v);
        };
        for (std::size_t i = 0; i < Count; ++i)
        {
            a[i] = logUniform();
            b[i] = logUniform();
            unit[i] = std::bit_cast<std::uint32_t>(static_cast<float>(symmetric(rng)));
            exponent[i] = std::bit_cast<std::uint32_t>(static_cast<float>(8.0 * symmetric(rng)));
            ints[i] = positive(rng);
        }
    }
};

// Built on the first call, which Run makes before its timing loop, so the fill is never timed. All
// cases share the one instance, and each throughput pass overwrites out.
Inputs& Data()
{
    static Inputs inputs;
    return inputs;
}

// Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0f. U is the inverse.
inline float F(std::uint32_t u)
{
    return std::bit_cast<float>(u);
}
inline std::uint32_t U(float f)
{
    return std::bit_cast<std::uint32_t>(f);
}

// The loops are kept scalar so that both sides do one operation per element.
template <class Fn>
__attribute__((noinline, optimize("no-tree-vectorize"))) void Throughput(const std::uint32_t* a, const std::uint32_t* b,
                                                                         std::uint32_t* out, Fn fn)
{
    for (std::size_t i = 0; i < Count; ++i)
    {
        // No call uses an earlier result, so the processor may overlap them; this measures rate,
        // where Chain measures latency.
        out[i] = fn(a[i], b[i]);
    }
}

template <class Fn>
__attribute__((noinline, optimize("no-tree-vectorize"))) std::uint32_t Chain(const std::uint32_t* a,
                                                                             const std::uint32_t* b, Fn fn)
{
    std::uint32_t x = 0;
    for (std::size_t i = 0; i < Count; ++i)
    {
        // The previous result can flip only the lowest bit of the operand: after an odd result
        // 0x40400000 (3.0f) becomes 0x40400001, the next float up. The value barely moves, yet the
        // call can't start before x is known.
        x = fn(a[i] ^ (x & 1u), b[i]);
    }
    // Returned so that the caller can pass it to DoNotOptimize; an unused result would let the
    // compiler drop the work.
    return x;
}

// Selects the arrays in Run. Unit and Ints replace only the first operand, Pow replaces only the
// second, and Pair keeps the defaults.
enum class Operands
{
    Pair,
    Unit,
    Ints,
    Pow,
};

// Times both sides back to back within each iteration, over the same operands and in the same
// mode, so that slow drifts in machine speed affect both and largely cancel in the ratio.
template <class Kit, class Hw>
void Run(benchmark::State& state, Operands operands, bool chain, Kit kit, Hw hw)
{
    Inputs& in = Data();
    const std::uint32_t* a = operands == Operands::Unit   ? in.unit.data()
                             : operands == Operands::Ints ? in.ints.data()
                                                          : in.a.data();
    const std::uint32_t* b = operands == Operands::Pow ? in.exponent.data() : in.b.data();
    double kitSeconds = 0;
    double hwSeconds = 0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        if (chain)
            benchmark::DoNotOptimize(Chain(a, b, kit));
        else
            Throughput(a, b, in.out.data(), kit);
        auto t1 = std::chrono::steady_clock::now();
        if (chain)
            benchmark::DoNotOptimize(Chain(a, b, hw));
        else
            Throughput(a, b, in.out.data(), hw);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        double k = std::chrono::duration<double>(t1 - t0).count();
        kitSeconds += k;
        hwSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the kit's time goes to the library, so it alone sets the iteration count. This
        // relies on UseManualTime in Register.
        state.SetIterationTime(k);
    }
    // One iteration makes Count calls per side, so 10 iterations give 41,943,040; a kit total of
    // 0.04194304 s over them is 1 ns per call.
    const double ops = static_cast<double>(state.iterations()) * static_cast<double>(Count);
    state.counters["kit_ns"] = 1e9 * kitSeconds / ops;
    state.counters["hw_ns"] = 1e9 * hwSeconds / ops;
    state.counters["ratio"] = hwSeconds > 0 ? kitSeconds / hwSeconds : 0.0;
    state.SetItemsProcessed(static_cast<std::int64_t>(ops));
}

// Expands to the braced initializer of a Case. Both expressions refer to the operands by the
// lambda parameter names a and b, and the cast of b to void silences the unused warning in
// one-operand cases.
#define KIT_BENCH_CASE(name, operands, kitExpr, hwExpr)                                                                \
    {                                                                                                                  \
        name, operands,                                                                                                \
            [](std::uint32_t a, std::uint32_t b) -> std::uint32_t                                                      \
        {                                                                                                              \
            (void)b;                                                                                                   \
            return kitExpr;                                                                                            \
        },                                                                                                             \
            [](std::uint32_t a, std::uint32_t b) -> std::uint32_t                                                      \
        {                                                                                                              \
            (void)b;                                                                                                   \
            return hwExpr;                                                                                             \
        }                                                                                                              \
    }

// Each lambda keeps its own type, so the loops are instantiated per case and can inline the call.
// A std::function here would add an indirect call that could outweigh a single hardware add.
template <class Kit, class Hw>
struct Case
{
    const char* name;
    Operands operands;
    Kit kit;
    Hw hw;
};
template <class Kit, class Hw>
Case(const char*, Operands, Kit, Hw) -> Case<Kit, Hw>;

template <class C>
void Register(const C& c)
{
    for (bool chain : {false, true})
    {
        std::string name(c.name);
        name.append(chain ? "/chain" : "/throughput");
        // The case is captured by value because the ones built in main are temporaries, gone
        // before the benchmarks run. Its name pointer refers to a string literal and stays valid.
        benchmark::RegisterBenchmark(name.c_str(), [c, chain](benchmark::State& state)
                                     { Run(state, c.operands, chain, c.kit, c.hw); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// Takes a parameter pack since the cases differ in type and can't share an array; the comma fold
// registers them in the order written.
template <class... C>
void RegisterAll(const C&... cases)
{
    (Register(cases), ...);
}

// Gives hardware comparisons the same integer form as the kit's cast results, which Chain needs
// for its lowest bit.
std::uint32_t B(bool v)
{
    return v ? 1u : 0u;
}

} // namespace

int main(int argc, char** argv)
{
    using O = Operands;
    // Masking with 0x7FFFFFFF clears the sign for SF_sqrt and SF_pow on both sides, as negative
    // operands would mostly give NaN. The ldexp exponent is the low four bits of b, hence 0 to 15.
    // The cast in the SFt12 case stays within int32_t because magnitudes end near 1e4.
    RegisterAll(
        Case KIT_BENCH_CASE("SFd1 add", O::Pair, NativeApi::SFd1(a, b), U(F(a) + F(b))),
        Case KIT_BENCH_CASE("SFb2 sub", O::Pair, NativeApi::SFb2(a, b), U(F(a) - F(b))),
        Case KIT_BENCH_CASE("SFl3 mul", O::Pair, NativeApi::SFl3(a, b), U(F(a) * F(b))),
        Case KIT_BENCH_CASE("SFv4 div", O::Pair, NativeApi::SFv4(a, b), U(F(a) / F(b))),
        Case KIT_BENCH_CASE("SFs5 neg", O::Pair, NativeApi::SFs5(a), U(-F(a))),
        Case KIT_BENCH_CASE("SFe6 eq", O::Pair, static_cast<std::uint32_t>(NativeApi::SFe6(a, b)), B(F(a) == F(b))),
        Case KIT_BENCH_CASE("SFe7 le", O::Pair, static_cast<std::uint32_t>(NativeApi::SFe7(a, b)), B(F(a) <= F(b))),
        Case KIT_BENCH_CASE("SFt8 lt", O::Pair, static_cast<std::uint32_t>(NativeApi::SFt8(a, b)), B(F(a) < F(b))),
        Case KIT_BENCH_CASE("SFt9 gt", O::Pair, static_cast<std::uint32_t>(NativeApi::SFt9(a, b)), B(F(a) > F(b))),
        Case KIT_BENCH_CASE("SFe10 ge", O::Pair, static_cast<std::uint32_t>(NativeApi::SFe10(a, b)), B(F(a) >= F(b))),
        Case KIT_BENCH_CASE("SFf11 i32_to_f32", O::Ints, NativeApi::SFf11(static_cast<std::int32_t>(a)),
                            U(static_cast<float>(static_cast<std::int32_t>(a)))),
        Case KIT_BENCH_CASE("SFt12 f32_to_i32", O::Pair, static_cast<std::uint32_t>(NativeApi::SFt12(a)),
                            static_cast<std::uint32_t>(static_cast<std::int32_t>(F(a)))),
        Case KIT_BENCH_CASE("SF_sqrt", O::Pair, NativeApi::SF_sqrt(a & 0x7FFFFFFFu), U(std::sqrt(F(a & 0x7FFFFFFFu)))),
        Case KIT_BENCH_CASE("SF_sin", O::Pair, NativeApi::SF_sin(a), U(std::sin(F(a)))),
        Case KIT_BENCH_CASE("SF_cos", O::Pair, NativeApi::SF_cos(a), U(std::cos(F(a)))),
        Case KIT_BENCH_CASE("SF_asin", O::Unit, NativeApi::SF_asin(a), U(std::asin(F(a)))),
        Case KIT_BENCH_CASE("SF_acos", O::Unit, NativeApi::SF_acos(a), U(std::acos(F(a)))),
        Case KIT_BENCH_CASE("SF_atan2", O::Pair, NativeApi::SF_atan2(a, b), U(std::atan2(F(a), F(b)))),
        Case KIT_BENCH_CASE("SF_pow", O::Pow, NativeApi::SF_pow(a & 0x7FFFFFFFu, b),
                            U(std::pow(F(a & 0x7FFFFFFFu), F(b)))),
        Case KIT_BENCH_CASE("SF_floor", O::Pair, NativeApi::SF_floor(a), U(std::floor(F(a)))),
        Case KIT_BENCH_CASE("SF_ceil", O::Pair, NativeApi::SF_ceil(a), U(std::ceil(F(a)))),
        Case KIT_BENCH_CASE("SF_fmod", O::Pair, NativeApi::SF_fmod(a, b), U(std::fmod(F(a), F(b)))),
        Case KIT_BENCH_CASE("SF_ldexp", O::Pair, NativeApi::SF_ldexp(a, static_cast<std::int32_t>(b & 15u)),
                            U(std::ldexp(F(a), static_cast<int>(b & 15u)))));
    // Parses the benchmark flags, such as the name filter, and must come before the run; the cases
    // must be registered by then too.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
