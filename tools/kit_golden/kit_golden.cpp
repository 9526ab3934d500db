// The kit's golden hash: runs the golden calls (GoldenRun.hpp) and prints the total and one hash per entry.
// With --check <file> it compares its output with the stored one and exits non-zero on a difference. A plain
// program, so that a cross build with nothing but a compiler runs it.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kit_golden/GoldenRun.hpp"

namespace
{

std::string ReadFile(const char* path, bool& ok)
{
    std::string text;
    ok = false;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return text;
    }
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0 && text.size() < (1u << 16))
    {
        text.append(buffer, got);
    }
    std::fclose(file);
    ok = true;
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string out = kit_golden::Run();
    std::fputs(out.c_str(), stdout);
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0)
    {
        bool ok = false;
        const std::string expected = ReadFile(argv[2], ok);
        if (!ok)
        {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        if (expected != out)
        {
            std::fprintf(stderr, "golden hash differs from %s\n", argv[2]);
            return 1;
        }
        std::puts("golden hash matches");
    }
    return 0;
}
