// kit_ulp: the ulp report of the kit's transcendental entries. Per function it prints the largest error in
// ulps (long double reference), the input that reaches it, the same error recomputed with MPFR at 256 bits,
// and the share of results that are not correctly rounded.
//
//   kit_ulp [--full] [--samples N]
//
// --full runs all 2^32 inputs of sin, cos, asin and acos (minutes on all cores); otherwise each function gets
// N samples (default 10^7). atan2 and pow always get N sampled pairs plus a grid of edge operands.
#include <mpfr.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tools/kit_ulp/UlpMeasure.hpp"

namespace
{

using kit_ulp::Function;
using kit_ulp::Worst;

// The error of the kit's result at (a, b) in ulps, against MPFR at 256 bits.
double MpfrUlp(const Function& f, std::uint32_t a, std::uint32_t b)
{
    std::uint32_t kit = f.arity == 1 ? f.kit1(a) : f.kit2(a, b);
    mpfr_t x, y, r, k, diff;
    // The null pointer ends the variable argument list; mpfr_clears below needs the same ending.
    mpfr_inits2(256, x, y, r, k, diff, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_flt(x, std::bit_cast<float>(a), MPFR_RNDN);
    // Both loads are exact, as a float's 24 bits fit in 256. For one-operand functions y holds b
    // and is not used; for atan2 x holds the first operand, the ordinate.
    mpfr_set_flt(y, std::bit_cast<float>(b), MPFR_RNDN);
    const std::string name = f.name;
    if (name == "sin")
        mpfr_sin(r, x, MPFR_RNDN);
    else if (name == "cos")
        mpfr_cos(r, x, MPFR_RNDN);
    else if (name == "asin")
        mpfr_asin(r, x, MPFR_RNDN);
    else if (name == "acos")
        mpfr_acos(r, x, MPFR_RNDN);
    else if (name == "atan2")
        mpfr_atan2(r, x, y, MPFR_RNDN);
    else
        mpfr_pow(r, x, y, MPFR_RNDN);
    double result;
    // A NaN or infinity on either side has no distance to subtract, so UlpError's rules decide
    // these cases.
    if (mpfr_nan_p(r) || mpfr_inf_p(r) || (kit & 0x7FFFFFFFu) >= 0x7F800000u)
    {
        result = static_cast<double>(kit_ulp::UlpError(kit, mpfr_get_ld(r, MPFR_RNDN)));
    }
    else
    {
        mpfr_set_flt(k, std::bit_cast<float>(kit), MPFR_RNDN);
        mpfr_sub(diff, k, r, MPFR_RNDN);
        mpfr_abs(diff, diff, MPFR_RNDN);
        // MPFR keeps the significand in [1/2, 1), so its exponent is one above that of ilogb: 1.0
        // has exponent 1 here, and the subtraction brings it to 0. The ulp then matches the one in
        // UlpError.
        long exponent = mpfr_zero_p(r) ? -200 : mpfr_get_exp(r) - 1;
        // Dividing by a power of two only moves the exponent, so the rounding of the difference is
        // not made worse before the conversion to double.
        mpfr_div_2si(diff, diff, std::max(exponent, -126L) - 23, MPFR_RNDN);
        result = mpfr_get_d(diff, MPFR_RNDN);
    }
    mpfr_clears(x, y, r, k, diff, static_cast<mpfr_ptr>(nullptr));
    return result;
}

// Splits [0, count) into one contiguous range per hardware thread and merges the results. The body
// gets its own Worst, the range and the thread number.
template <class Body>
Worst Parallel(std::uint64_t count, Body body)
{
    // hardware_concurrency may return 0 when the number is unknown, which would divide by zero
    // below.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Worst> parts(threads);
    std::vector<std::thread> workers;
    // Rounded up so that no input is left over: 10 inputs on 4 threads give chunks of 3 and the
    // ranges 0-3, 3-6, 6-9 and 9-10. The min calls cut the last range and leave surplus threads an
    // empty one.
    std::uint64_t chunk = (count + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t)
    {
        std::uint64_t begin = std::min(count, t * chunk);
        std::uint64_t end = std::min(count, begin + chunk);
        // The loop variables are captured by value because they change before the thread may run.
        // parts has its full size already, so the references to its elements stay valid.
        workers.emplace_back([&, t, begin, end] { body(parts[t], begin, end, t); });
    }
    Worst total;
    for (unsigned t = 0; t < threads; ++t)
    {
        // A part may be read only after its thread has been joined. Merging in thread order makes
        // ties go to the lowest range.
        workers[t].join();
        total.Merge(parts[t]);
    }
    return total;
}

// Gives 85 exponent fields times 5 fractions times 2 signs, 850 values, plus the 10 below in both
// signs: 870 in all, or 756,900 pairs for a two-operand function.
std::vector<std::uint32_t> EdgeGrid()
{
    std::vector<std::uint32_t> grid;
    for (std::uint32_t e = 0; e < 255; e += 3)
    {
        for (std::uint32_t f : {0u, 1u, 0x400000u, 0x7FFFFFu, 0x123456u})
        {
            grid.push_back(e << 23 | f);
            grid.push_back(0x80000000u | e << 23 | f);
        }
    }
    // The steps of 3 pass over exponent field 127, so 1.0 and its upper neighbour are added here,
    // along with infinity. Some others, such as 0.5 with field 126, repeat values from the loop.
    for (std::uint32_t v : {0x3F800000u, 0x3F7FFFFFu, 0x3F800001u, 0x40000000u, 0x3F000000u, 0x7F800000u, 0x41200000u,
                            0x42C80000u, 0x4B000000u, 0x4B000001u})
    {
        grid.push_back(v);
        grid.push_back(v | 0x80000000u);
    }
    return grid;
}

} // namespace

// Prints one line per table row. The size of an error does not affect the exit code; only bad
// arguments give 2.
int main(int argc, char** argv)
{
    bool full = false;
    std::uint64_t samples = 10000000;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--full") == 0)
        {
            full = true;
        }
        else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
        {
            samples = std::strtoull(argv[++i], nullptr, 10);
        }
        else
        {
            std::fprintf(stderr, "usage: kit_ulp [--full] [--samples N]\n");
            return 2;
        }
    }
    const auto grid = EdgeGrid();
    std::printf("%-6s %12s %-24s %12s %14s %12s\n", "entry", "max ulp", "at input", "mpfr ulp", "results", "not CR");
    for (const auto& f : kit_ulp::Functions)
    {
        Worst worst;
        if (f.arity == 1 && full)
        {
            worst = Parallel(1ULL << 32,
                             [&](Worst& w, std::uint64_t begin, std::uint64_t end, unsigned)
                             {
                                 // The counter has 64 bits because the end, 2^32, does not fit in
                                 // 32; each value is then narrowed to an operand's bits.
                                 for (std::uint64_t i = begin; i < end; ++i)
                                 {
                                     kit_ulp::Measure(f, w, static_cast<std::uint32_t>(i));
                                 }
                             });
        }
        else
        {
            worst = Parallel(samples,
                             [&](Worst& w, std::uint64_t begin, std::uint64_t end, unsigned t)
                             {
                                 // Each thread has its own fixed seed, so a run repeats exactly,
                                 // but only with the same thread count and sample number.
                                 std::mt19937_64 rng(0x5EED0000u + t);
                                 for (std::uint64_t i = begin; i < end; ++i)
                                 {
                                     // Drawn in its own statement: as two arguments of one call,
                                     // the draws for a and b would have no fixed order.
                                     std::uint32_t a = kit_ulp::Sample(f, rng, 0);
                                     kit_ulp::Measure(f, w, a, f.arity == 2 ? kit_ulp::Sample(f, rng, 1) : 0u);
                                 }
                             });
            if (f.arity == 2)
            {
                // Runs on this thread once the workers are joined, straight into the merged total.
                // With the default samples the count becomes 10,756,900.
                for (std::uint32_t a : grid)
                {
                    for (std::uint32_t b : grid)
                    {
                        kit_ulp::Measure(f, worst, a, b);
                    }
                }
            }
        }
        char input[32];
        if (f.arity == 1)
            std::snprintf(input, sizeof(input), "0x%08X", worst.a);
        else
            std::snprintf(input, sizeof(input), "0x%08X, 0x%08X", worst.a, worst.b);
        std::printf("%-6s %12.6f %-24s %12.6f %14" PRIu64 " %11.6f%%\n", f.name, static_cast<double>(worst.ulp), input,
                    MpfrUlp(f, worst.a, worst.b), worst.count,
                    100.0 * static_cast<double>(worst.notCorrectlyRounded) / static_cast<double>(worst.count));
    }
    return 0;
}
