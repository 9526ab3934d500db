#pragma once

#include <string_view>
#include <vector>

#include "platform/hotload/ModuleAbi.hpp"

namespace kest
{
struct ClassInfo;
}

namespace client
{

// The entry tables of the client's two code modules. "HotFix" holds the framework, the kit, the network layer and
// the match; it offers the component "MessengerManager". "HotFix2" holds the lobby and the application object: the
// type "App" with its static "Main", and the component "App". The bundle's template "App" names both components,
// "App" first (its creation joins the network layer to the lobby before the messenger manager wakes).
//
// Each module's load step registers its class table with kest::ClassRegistry; HotFix's first applies the
// start-up settings from the run's stored settings ("JDebugTag", "BundleScheme", "BundleKey",
// "NetCipherConstants"), and a malformed one raises engine::MalformedSetting, so the module is not loaded and the
// start-up ends before anything connects; then it installs the match's frame source for the frame messages.
inline constexpr std::string_view HotFixModuleName = "HotFix";
inline constexpr std::string_view HotFix2ModuleName = "HotFix2";

const hotload::ModuleTable* HotFixModule();
const hotload::ModuleTable* HotFix2Module();

// The classes each module registers when it loads: its world systems, views, controllers and message-handler
// holders with the bases they derive from, each base listed too (a scan that meets a base missing from the
// registry ends early).
std::vector<kest::ClassInfo> HotFixClasses();
std::vector<kest::ClassInfo> HotFix2Classes();

} // namespace client
