/*
 * Hands each libFuzzer input to the replay target and aborts with its message when an invariant is
 * broken.
 */
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/ReplayFuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = fuzz_targets::RunFuzzReplay(data, size);
    if (!problem.empty())
    {
        std::fprintf(stderr, "fuzz_replay: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
