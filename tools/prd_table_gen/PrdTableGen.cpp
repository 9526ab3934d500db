// Writes legacy/prd/PrdTables.cpp: the two shot-chance tables of 99 (P, C) rows as raw DFloat bits.
//     prd_table_gen                  prints the file
//     prd_table_gen --check FILE     exit 1 when FILE differs from what it would write
//     prd_table_gen --write FILE     writes FILE
//
// Pk is the single-precision value of the decimal k/100. Ck is the constant C for which attempts whose N-th try
// since the last success succeeds with chance min(1, C N) succeed with long-run frequency Pk: the expected number
// of tries per success is E(C) = sum over N >= 0 of prod_{i=1..N} (1 - min(1, C i)), and Pk = 1 / E(C). For C of
// 1/2 and above E(C) = 2 - C, so Ck = 2 - 100/k exactly (k >= 67); below, C is found by bisection on the exact
// decimal (k E(C) against 100, in double).
// - The standard table holds Ck printed to 7 significant digits.
// - The jump-shot table holds Ck cut (not rounded) to 6 decimal places, except the row of 0.99, which is stored
//   rounded: 0.989899.
// Each stored decimal becomes the float nearest to it. A value whose digits would change within the computation's
// error stops the program rather than write an unsure digit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

constexpr int Rows = 99;
// The relative error the digits must survive: far above the rounding error of E(C) in double.
constexpr double Margin = 1e-11;

// Expected tries per success for the constant c (> 0).
double Expected(double c)
{
    double sum = 1.0;
    double survive = 1.0;
    for (int i = 1;; ++i)
    {
        const double chance = c * i;
        if (chance >= 1.0)
        {
            return sum;
        }
        survive *= 1.0 - chance;
        sum += survive;
    }
}

// C of P = k/100 for k <= 66 (C below 1/2), by bisection until the interval stops shrinking.
double BisectC(int k)
{
    double lo = 0.0;
    double hi = 0.5;
    for (;;)
    {
        const double mid = lo + (hi - lo) / 2.0;
        if (mid <= lo || mid >= hi)
        {
            return mid;
        }
        // k E(C) > 100 means P(C) < k/100: C must grow.
        if (k * Expected(mid) > 100.0)
        {
            lo = mid;
        }
        else
        {
            hi = mid;
        }
    }
}

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "prd_table_gen: " << what << "\n";
    std::exit(2);
}

std::string Significant7(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// A count of millionths as a decimal without trailing zeros ("0.75", "0.000156").
std::string Micros(long long micros)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lld.%06lld", micros / 1000000, micros % 1000000);
    std::string s = text;
    while (s.back() == '0')
    {
        s.pop_back();
    }
    if (s.back() == '.')
    {
        s.pop_back();
    }
    return s;
}

// value cut to 6 decimals.
std::string Cut6(double value)
{
    return Micros(static_cast<long long>(std::floor(value * 1e6)));
}

// The digits of a computed C, checked to stay the same across the computation's error.
template <class Digits>
std::string SureDigits(int k, double c, Digits digits)
{
    const std::string low = digits(c * (1.0 - Margin));
    const std::string high = digits(c * (1.0 + Margin));
    if (low != high)
    {
        Fail("row " + std::to_string(k) + ": C = " + Significant7(c) + " lies too close to a digit boundary");
    }
    return low;
}

struct Row
{
    std::string p;
    std::string standard;
    std::string jump;
};

Row MakeRow(int k)
{
    Row row;
    char p[16];
    std::snprintf(p, sizeof p, "0.%02d", k);
    row.p = p;
    if (k >= 67)
    {
        // C = (2k - 100) / k exactly.
        const long long num = 2LL * k - 100;
        const double c = static_cast<double>(num) / k;
        row.standard = SureDigits(k, c, Significant7);
        row.jump = Micros(num * 1000000LL / k);
    }
    else
    {
        const double c = BisectC(k);
        row.standard = SureDigits(k, c, Significant7);
        row.jump = SureDigits(k, c, Cut6);
    }
    if (k == 99)
    {
        row.jump = "0.989899"; // the stored row is rounded, not cut
    }
    return row;
}

std::uint32_t FloatBits(const std::string& decimal)
{
    const float value = std::strtof(decimal.c_str(), nullptr);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string Hex(std::uint32_t bits)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", bits);
    return text;
}

void Table(std::ostringstream& out, const char* name, std::string Row::*field, const Row* rows)
{
    out << "constexpr std::array<DFloat, PrdTableSize> " << name << " = {\n";
    for (int k = 1; k <= Rows; ++k)
    {
        const Row& row = rows[k - 1];
        out << "    Bits(" << Hex(FloatBits(row.p)) << "), Bits(" << Hex(FloatBits(row.*field)) << "), // " << row.p
            << ": " << row.*field << "\n";
    }
    out << "};\n";
}

std::string Generate()
{
    Row rows[Rows];
    for (int k = 1; k <= Rows; ++k)
    {
        rows[k - 1] = MakeRow(k);
    }
    std::ostringstream out;
    out << "// Generated by tools/prd_table_gen (prd_table_gen --write legacy/prd/PrdTables.cpp); do not edit.\n"
           "// The shot-chance tables, 99 pairs P, C as raw single-precision bits: P = k/100; the standard C to 7\n"
           "// significant digits, the jump-shot C cut to 6 decimals (0.99 rounded). The comment shows each decimal.\n"
           "#include <array>\n"
           "#include <cstdint>\n"
           "\n"
           "#include \"legacy/prd/PRD.hpp\"\n"
           "#include \"legacy/prd/PRD2PtExtend.hpp\"\n"
           "#include \"legacy/prd/PRD3PtExtend.hpp\"\n"
           "#include \"legacy/prd/PRDStandard.hpp\"\n"
           "#include \"legacy/prd/PRDStandardEx.hpp\"\n"
           "\n"
           "namespace kest\n"
           "{\n"
           "namespace\n"
           "{\n"
           "\n"
           "constexpr DFloat Bits(std::uint32_t bits)\n"
           "{\n"
           "    return DFloat::FromMem(bits);\n"
           "}\n"
           "\n"
           "// clang-format off\n";
    Table(out, "StandardTable", &Row::standard, rows);
    out << "\n";
    Table(out, "JumpShotTable", &Row::jump, rows);
    out << "// clang-format on\n"
           "\n"
           "} // namespace\n"
           "\n"
           "const std::array<DFloat, PrdTableSize> PRD::PRDTableC = StandardTable;\n"
           "const std::array<DFloat, PrdTableSize> PRDStandard::PRDTableC = StandardTable;\n"
           "const std::array<DFloat, PrdTableSize> PRDStandardEx::PRDTableC = StandardTable;\n"
           "const std::array<DFloat, PrdTableSize> PRD2PtExtend::PRDExtend2TableC = JumpShotTable;\n"
           "const std::array<DFloat, PrdTableSize> PRD3PtExtend::PRDExtend3TableC = JumpShotTable;\n"
           "\n"
           "} // namespace kest\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string text = Generate();
    if (argc == 1)
    {
        std::cout << text;
        return 0;
    }
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "--check" && mode != "--write")
    {
        std::cerr << "usage: prd_table_gen [--check FILE | --write FILE]\n";
        return 2;
    }
    if (mode == "--write")
    {
        std::ofstream out(argv[2], std::ios::binary);
        out << text;
        if (!out.flush())
        {
            std::cerr << "prd_table_gen: cannot write " << argv[2] << "\n";
            return 2;
        }
        return 0;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream held;
    held << in.rdbuf();
    if (!in || held.str() != text)
    {
        std::cerr << argv[2] << ": the tables differ from the computation; run prd_table_gen --write " << argv[2]
                  << "\n";
        return 1;
    }
    return 0;
}
