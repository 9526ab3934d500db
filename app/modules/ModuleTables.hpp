#pragma once

#include <string_view>

#include "platform/hotload/ModuleAbi.hpp"

namespace client
{

// The entry tables of the client's two code modules. "HotFix" holds the framework, the kit, the network layer and
// the match; it offers the component "MessengerManager", whose factory first installs the match's frame source.
// "HotFix2" holds the lobby and the application object: the type "App" with its static "Main", and the component
// "App". The bundle's template "App" names both components, "App" first (its creation reads the cipher constants
// and joins the network layer to the lobby before the messenger manager wakes).
inline constexpr std::string_view HotFixModuleName = "HotFix";
inline constexpr std::string_view HotFix2ModuleName = "HotFix2";

const hotload::ModuleTable* HotFixModule();
const hotload::ModuleTable* HotFix2Module();

} // namespace client
