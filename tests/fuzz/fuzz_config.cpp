// libFuzzer target: the design-data file ("Config") through its reader.
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Log.hpp"
#include "tests/fuzz/ConfigFuzzTarget.hpp"

// Aborts on a broken invariant, because libFuzzer records a crash as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initialiser runs once, on the first input, and turns the stderr sink off before
    // anything is parsed.
    static const bool quiet = []
    {
        engine::Log::SetStderrSink(false);
        return true;
    }();
    static_cast<void>(quiet);
    const std::string broken = fuzz_targets::RunConfigInput(data, size);
    if (!broken.empty())
    {
        std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
