// design_data_writer -o OUT [--json FILE]... [--csv TABLE=FILE]...
// Reads the rows of the tables AllConfig, SkinShop and Language from the sources, in the order given, and writes
// one design-data file (header with tag, version, build id and MD5, then the rows).
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/DesignDataWriter.hpp"

namespace
{

// Binary mode keeps line ends as they are in the file. An empty file gives an empty string, and a
// file that can not be opened raises an error that main turns into exit code 1.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw std::runtime_error("can not read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "design_data_writer: %s\nusage: design_data_writer -o OUT [--json FILE]... [--csv TABLE=FILE]...\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    // Collects the rows of all sources. Nothing is written until every argument has been read, so
    // a bad source leaves OUT untouched.
    kest::table::DesignCombine tables;
    try
    {
        for (int i = 1; i < argc; ++i)
        {
            const std::string_view arg = argv[i];
            // Each option takes a value, so this is checked before the option is recognised: an
            // unknown option at the very end is reported as lacking its value.
            if (i + 1 >= argc)
            {
                return Usage("an option needs a value");
            }
            const std::string value = argv[++i];
            if (arg == "-o")
            {
                out = value;
            }
            else if (arg == "--json")
            {
                const kest::table::DesignCombine more = design_data_writer::TablesFromJson(ReadFile(value));
                // Appends instead of replacing, so rows of repeated --json and --csv options stand
                // in command-line order and equal rows are not merged here.
                tables.AllConfig.insert(tables.AllConfig.end(), more.AllConfig.begin(), more.AllConfig.end());
                tables.SkinShop.insert(tables.SkinShop.end(), more.SkinShop.begin(), more.SkinShop.end());
                tables.Language.insert(tables.Language.end(), more.Language.begin(), more.Language.end());
            }
            else if (arg == "--csv")
            {
                // The first '=' splits: "Language=a=b.csv" gives the table "Language" and the file
                // "a=b.csv".
                const std::size_t eq = value.find('=');
                if (eq == std::string::npos)
                {
                    return Usage("--csv needs TABLE=FILE");
                }
                design_data_writer::TablesFromCsv(value.substr(0, eq), ReadFile(value.substr(eq + 1)), tables);
            }
            else
            {
                return Usage("unknown option");
            }
        }
        if (out.empty())
        {
            return Usage("-o OUT is required");
        }
        const std::vector<std::uint8_t> bytes = design_data_writer::WriteFile(tables);
        // The bytes go to a file beside OUT and are then renamed, so an error while writing them
        // leaves an earlier OUT as it was. Sharing the directory keeps both names on one file
        // system, which rename needs.
        const std::string temp = out + ".tmp";
        {
            // The inner block ends the stream's life, which flushes and closes it before the
            // rename.
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file)
            {
                throw std::runtime_error("can not write " + temp);
            }
        }
        if (std::rename(temp.c_str(), out.c_str()) != 0)
        {
            throw std::runtime_error("can not rename " + temp + " to " + out);
        }
        std::printf("design_data_writer: %s: %zu AllConfig, %zu SkinShop, %zu Language rows, %zu bytes\n", out.c_str(),
                    tables.AllConfig.size(), tables.SkinShop.size(), tables.Language.size(), bytes.size());
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "design_data_writer: %s\n", e.what());
        return 1;
    }
}
