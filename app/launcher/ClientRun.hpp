#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/launcher/ClientOptions.hpp"
#include "platform/hotload/DigestList.hpp"
#include "platform/hotload/Runtime.hpp"

namespace client
{

// What a build of the client brings to a run: its sample data folder, its built-in module digests and the
// hot-update runtime it loads the modules with.
struct ClientSetup
{
    std::filesystem::path defaultData;
    std::string builtinDigests;
    std::function<std::unique_ptr<hotload::Runtime>(hotload::DigestList digests)> makeRuntime;
};

// The stored setting whose text, when present, replaces the built-in module digest list (the --module-digests
// file replaces both).
inline constexpr std::string_view ModuleDigestsSetting = "ModuleDigests";
// The stored setting naming the wallet kit of the run: "local" (the default and the only kit).
inline constexpr std::string_view WalletKitSetting = "WalletKit";

// One run of the client, headless: the start scene's LoadDll boots the application from "common" of the data
// folder, then frames run until options.frames have run or the client quits. Writes the UI dump when asked and
// the line "client: ran N frames, top view <name or none>". Returns the exit code: 0 after the frames or a
// quit, 1 when the start-up failed, 2 when the --ui-script file is refused (before any frame), 3 when a line of
// it finds nothing or fails (after the quit sequence).
int RunClient(const ClientOptions& options, const ClientSetup& setup);

} // namespace client
