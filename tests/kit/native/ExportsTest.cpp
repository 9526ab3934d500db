// The shape of libtessel.so: exactly the 28 entries exported, no maths or C++ runtime library needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace
{

// Runs the command through the shell and returns its standard output. A failed start gives an
// empty string and error text is not captured, so callers look for a known word before they trust
// that something is absent.
std::string Shell(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return out;
    }
    char buffer[512];
    // fgets returns at most 511 characters at a time. A longer line arrives in pieces, which
    // appending joins again.
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
    {
        out += buffer;
    }
    pclose(pipe);
    return out;
}

// Collects one whitespace-separated field, counted from 0, from each line. Lines with fewer fields
// add nothing, and repeated words collapse into one.
std::set<std::string> Words(const std::string& text, int column)
{
    std::set<std::string> words;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream fields(line);
        std::string field;
        for (int i = 0; i <= column && fields >> field; ++i)
        {
            if (i == column)
            {
                words.insert(field);
            }
        }
    }
    return words;
}

TEST(KitExports, TheLibraryDefinesExactlyTheTwentyEightEntries)
{
    // For defined symbols nm prints address, type and name, so the name is field 2.
    const auto names = Words(Shell(std::string("nm -D --defined-only ") + TESSEL_LIBRARY_PATH), 2);
    const std::set<std::string> expected = {
        "Tessel_Initialize",
        "SFd1",
        "SFb2",
        "SFl3",
        "SFv4",
        "SFs5",
        "SFe6",
        "SFe7",
        "SFt8",
        "SFt9",
        "SFe10",
        "SFf11",
        "SFt12",
        "SF_sqrt",
        "SF_sin",
        "SF_cos",
        "SF_abs",
        "SF_asin",
        "SF_acos",
        "SF_floor",
        "SF_ceil",
        "SF_atan2",
        "SF_pow",
        "SF_fmod",
        "SF_copysign",
        "SF_ldexp",
        "SF_frexp",
        "SF_isNan",
    };
    // Guards the list itself: a name typed twice would vanish in the set and leave 27.
    EXPECT_EQ(expected.size(), 28u);
    // Equality of sets works both ways, so an extra export fails just as a missing one does.
    EXPECT_EQ(names, expected);
}

TEST(KitExports, NoMathsOrCxxRuntimeIsNeededAndNothingMathematicalIsUndefined)
{
    const std::string dynamic = Shell(std::string("readelf -d ") + TESSEL_LIBRARY_PATH);
    ASSERT_NE(dynamic.find("SONAME"), std::string::npos) << "readelf did not run";
    // The dot ends the name, so another library that merely begins with libm does not match.
    EXPECT_EQ(dynamic.find("libm."), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find("libstdc++"), std::string::npos) << dynamic;
    // Undefined symbols have no address column, which moves the name to field 1.
    const auto undefined = Words(Shell(std::string("nm -D --undefined-only ") + TESSEL_LIBRARY_PATH), 1);
    for (const char* maths : {"sin", "cos", "sinf", "cosf", "sqrt", "sqrtf", "pow", "powf", "floorf", "ceilf", "fmodf",
                              "ldexpf", "frexpf", "atan2f", "asinf", "acosf", "exp", "log"})
    {
        EXPECT_EQ(undefined.count(maths), 0u) << maths;
    }
}

// The integer divide works in general registers and is exact, so it is allowed; nothing touches a floating-point
// or vector register.
TEST(KitExports, TheMachineCodeUsesNoFloatingPointOrVectorRegister)
{
    const std::string code = Shell(std::string("objdump -d --no-show-raw-insn ") + TESSEL_LIBRARY_PATH);
    ASSERT_NE(code.find("<SFd1>:"), std::string::npos) << "objdump did not run";
    // Register names are matched as prefixes, so %xmm covers %xmm0 to %xmm15 and %st also covers
    // %st(1).
    for (const char* forbidden : {"%xmm", "%ymm", "%zmm", "%st", "%mm"})
    {
        EXPECT_EQ(code.find(forbidden), std::string::npos) << forbidden;
    }
}

} // namespace
