// The client executable, headless: the start scene's loader boots the application from the bundle "common" of
// the read-only data folder, then the frames run. `client --help` lists the options.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/launcher/BuiltinData.hpp"
#include "app/launcher/ClientOptions.hpp"
#include "app/launcher/ClientRun.hpp"
#include "app/launcher/ModuleDigests.hpp"

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
    {
        arguments.emplace_back(argv[i]);
    }
    std::string error;
    const std::optional<client::ClientOptions> options = client::ClientOptions::Parse(arguments, error);
    if (!options)
    {
        std::fprintf(stderr, "client: %s\n%s", error.c_str(), client::ClientOptions::Usage().c_str());
        return 2;
    }
    if (options->help)
    {
        std::fputs(client::ClientOptions::Usage().c_str(), stdout);
        return 0;
    }
    // The data folder is found from the launcher's own folder, so the client runs from any working folder.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
    {
        std::fprintf(stderr, "client: can not find its own folder: %s\n", ec.message().c_str());
        return 1;
    }
    client::ClientSetup setup;
    setup.defaultData = (self.parent_path() / client::builtin::DataFromLauncher).lexically_normal();
    setup.builtinDigests = std::string(client::builtin::ModuleDigests);
    setup.makeRuntime = [](hotload::DigestList digests) -> std::unique_ptr<hotload::Runtime>
    { return std::make_unique<hotload::MemoryRuntime>(std::move(digests)); };
    return client::RunClient(*options, setup);
}
