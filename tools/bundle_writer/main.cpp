// bundle_writer -o OUT [--plain] [--settings FILE] [--key N] [--block N] [--multiplier N] [--addend N]
//               [--modulus N] [--offset N] KIND:NAME=FILE...
// KIND is text, template, scene or ui. The scheme defaults are the client's; --settings takes the scheme of a
// client settings file (its "BundleScheme" and "BundleKey", read as the client reads them), and the number flags
// after it change single values (decimal or 0x-hex).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/resources/BundleSchemeSettings.hpp"
#include "framework/resources/ResourceManifest.hpp"
#include "framework/resources/ResourceUtils.hpp"
#include "platform/engine/StoredSettings.hpp"
#include "tests/support/BundleWriter.hpp"

namespace
{

// Accepts the text only as a whole: base 0 lets strtoull choose the base from the prefix, so "26"
// and "0x1A" both give 26 and "010" gives 8. Anything left over after the digits, as in "12k",
// yields no value.
std::optional<std::uint32_t> Number(std::string_view text)
{
    // Without this check an empty text would pass as 0, since strtoull stops at once, right on the
    // terminator that the check below asks for.
    if (text.empty())
    {
        return std::nullopt;
    }
    char* end = nullptr;
    // A string_view need not end in a zero byte, and strtoull reads until it meets one or a
    // character it can't use.
    const std::string copy(text);
    const unsigned long long value = std::strtoull(copy.c_str(), &end, 0);
    // The range check also covers texts too long for 64 bits, because strtoull then returns its
    // largest value. 0xFFFFFFFF passes, 0x100000000 does not.
    if (end == nullptr || *end != '\0' || value > 0xFFFFFFFFull)
    {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Exact, case-sensitive match. An unknown word gives no value, which main reports as a malformed
// entry.
std::optional<engine::BundleEntryKind> KindOf(std::string_view text)
{
    if (text == "text")
    {
        return engine::BundleEntryKind::TextAsset;
    }
    if (text == "template")
    {
        return engine::BundleEntryKind::ObjectTemplate;
    }
    if (text == "scene")
    {
        return engine::BundleEntryKind::Scene;
    }
    if (text == "ui")
    {
        return engine::BundleEntryKind::UiPackage;
    }
    return std::nullopt;
}

// The scheme of a client settings file, read as the client reads its stored settings. Raises std::runtime_error
// (engine::MalformedSetting for a malformed setting) saying why.
client::BundleScheme SchemeOfSettingsFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in)
    {
        // One byte more than the limit is asked for, so that size alone tells a file that fits
        // from one that does not: a file of exactly MaxFileBytes leaves the read short and sets
        // eof, a longer one fills the buffer.
        text.resize(engine::StoredSettings::MaxFileBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, which is no object
    // and so fails the check below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // A file that could not be opened ends up here too: nothing was read, so eof was not set.
    if (!in.eof() || text.size() > engine::StoredSettings::MaxFileBytes || !json.is_object())
    {
        throw std::runtime_error("the settings file can not be read, is too large or is no JSON object");
    }
    engine::StoredSettings settings;
    for (const std::string_view key :
         {client::BundleSchemeSettings::SchemeSetting, client::BundleSchemeSettings::KeySetting})
    {
        const auto found = json.find(std::string(key));
        // An absent setting stays unset in the store, so Read decides what its absence means.
        if (found == json.end())
        {
            continue;
        }
        // Only the kind of the value matters beyond this point for numbers: the key is stored as
        // present with a placeholder 0. Booleans, arrays, objects and null are passed over as if
        // the key were absent.
        if (found->is_string())
        {
            settings.SetString(key, found->get<std::string>());
        }
        else if (found->is_number())
        {
            // Kept by the client's store, and not a text.
            settings.SetInt64(key, 0);
        }
    }
    return client::BundleSchemeSettings::Read(settings);
}

// Returns the exit code, so callers can write "return Usage(...)". 2 stands for a bad command line
// or input, while main returns 1 when the output can not be written.
int Usage(const char* why)
{
    std::fprintf(stderr,
                 "bundle_writer: %s\nusage: bundle_writer -o OUT [--plain] [--settings FILE] [--key N] [--block N] "
                 "[--multiplier N] [--addend N] [--modulus N] [--offset N] KIND:NAME=FILE...\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    client::BundleScheme scheme = client::ResourceManifest::Scheme();
    std::string out;
    bool scramble = true;
    std::vector<bundle_writer::BundleEntry> entries;
    // Arguments take effect from left to right. --settings replaces the whole scheme, so "--key 5
    // --settings F" drops the 5, while "--settings F --key 5" keeps it over the file's key.
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // Steps i on to the next argument, so the loop does not see the value as an option of its
        // own. The value is taken whatever it looks like: "-o --plain" names a file "--plain".
        auto value = [&]() -> std::optional<std::string_view>
        {
            if (i + 1 >= argc)
            {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Writes the field only when the value exists and parses; on failure the scheme keeps what
        // it had.
        auto number = [&](std::uint32_t& field) -> bool
        {
            const auto text = value();
            const auto parsed = text ? Number(*text) : std::nullopt;
            if (parsed)
            {
                field = *parsed;
            }
            return parsed.has_value();
        };
        if (arg == "-o")
        {
            const auto text = value();
            if (!text)
            {
                return Usage("-o needs a file");
            }
            out = std::string(*text);
        }
        else if (arg == "--plain")
        {
            scramble = false;
        }
        else if (arg == "--settings")
        {
            const auto text = value();
            if (!text)
            {
                return Usage("--settings needs a file");
            }
            try
            {
                scheme = SchemeOfSettingsFile(std::string(*text));
            }
            catch (const std::exception& error)
            {
                return Usage(error.what());
            }
        }
        else if (arg.starts_with("--"))
        {
            // The pointers lead into the local scheme, so a parsed number lands straight in the
            // copy that SetScheme gets after the loop. A new number flag needs a row here and a
            // mention in the usage text.
            const std::pair<std::string_view, std::uint32_t*> fields[] = {
                {"--key", &scheme.key},       {"--block", &scheme.blockLength}, {"--multiplier", &scheme.multiplier},
                {"--addend", &scheme.addend}, {"--modulus", &scheme.modulus},   {"--offset", &scheme.offset}};
            std::uint32_t* field = nullptr;
            for (const auto& [name, target] : fields)
            {
                if (arg == name)
                {
                    field = target;
                }
            }
            if (field == nullptr)
            {
                return Usage("unknown option");
            }
            if (!number(*field))
            {
                return Usage("bad number");
            }
        }
        else
        {
            const std::size_t colon = arg.find(':');
            // The search for '=' starts at the colon. "text:a=b=c.txt" has its colon at 4 and '='
            // at 6, giving the name "a" and the file "b=c.txt": later '=' signs belong to the
            // path.
            const std::size_t equals = arg.find('=', colon == std::string_view::npos ? 0 : colon);
            const auto kind = colon == std::string_view::npos ? std::nullopt : KindOf(arg.substr(0, colon));
            if (!kind || equals == std::string_view::npos)
            {
                return Usage("an entry is KIND:NAME=FILE");
            }
            std::ifstream in(std::string(arg.substr(equals + 1)), std::ios::binary);
            if (!in)
            {
                return Usage("can not read an entry's file");
            }
            // The file's bytes are held in memory unchanged, and entries keep the order of the
            // command line.
            entries.push_back({std::string(arg.substr(colon + 1, equals - colon - 1)), *kind,
                               std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
    }
    if (out.empty())
    {
        return Usage("no output file (-o)");
    }
    // WriteBundle is not handed the scheme, so it has to be installed in ResourceManifest before
    // the call below. It is set once, after all flags are in, so only the final combination has to
    // be valid.
    if (!client::ResourceManifest::SetScheme(scheme))
    {
        return Usage("invalid scheme");
    }
    try
    {
        const std::vector<std::uint8_t> bytes = bundle_writer::WriteBundle(entries, scramble);
        if (!client::ResourceUtils::WriteAllBytes(out, bytes))
        {
            return 1;
        }
    }
    catch (const std::exception& error)
    {
        return Usage(error.what());
    }
    return 0;
}
