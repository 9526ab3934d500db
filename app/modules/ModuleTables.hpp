#pragma once

#include <string_view>

#include "platform/hotload/ModuleAbi.hpp"

namespace client
{

// The entry tables of the client's two code modules. "HotFix" holds the framework and the shared layers and
// offers no entry of its own; "HotFix2" holds the lobby and the application object: the type "App" with its
// static "Main", and the component factory "App" that the bundle's template "App" names.
inline constexpr std::string_view HotFixModuleName = "HotFix";
inline constexpr std::string_view HotFix2ModuleName = "HotFix2";

const hotload::ModuleTable* HotFixModule();
const hotload::ModuleTable* HotFix2Module();

} // namespace client
