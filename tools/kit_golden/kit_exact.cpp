// Checks the kit's exact results for special operands; exits non-zero on any difference. A plain program so
// that a cross build without a test framework runs it too.
#include <cstdio>

#include "tools/kit_golden/ExactCases.hpp"

int main()
{
    int failures = 0;
    const auto cases = kit_exact::ExactCases();
    for (const auto& c : cases)
    {
        if (c.got != c.expected)
        {
            std::printf("MISMATCH %s: got 0x%08X, expected 0x%08X\n", c.what, c.got, c.expected);
            ++failures;
        }
    }
    std::printf("%zu exact cases, %d mismatches\n", cases.size(), failures);
    return failures == 0 ? 0 : 1;
}
