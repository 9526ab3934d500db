// A small code module for the runtime tests. Its static methods report, through a function of the program that
// loaded it, the address of a platform singleton as this module sees it.
#include "platform/hotload/ModuleAbi.hpp"
#include "platform/uikit/Root.hpp"

#ifndef PROBE_ABI
#define PROBE_ABI hotload::AbiVersion
#endif

// Defined by the test program.
extern "C" void hotload_probe_record(const char* who, const void* address);

#ifdef PROBE_APP
// Defined by the base module, which this one links against by its SONAME.
extern "C" const void* hotload_probe_base_root();
#endif

#ifdef PROBE_BASE
extern "C" __attribute__((visibility("default"))) const void* hotload_probe_base_root()
{
    return &uikit::Root::Instance();
}
#endif

namespace
{

void Report()
{
    hotload_probe_record(PROBE_NAME, &uikit::Root::Instance());
#ifdef PROBE_APP
    hotload_probe_record("ProbeApp via ProbeBase", hotload_probe_base_root());
#endif
}

constexpr hotload::MethodEntry Methods[] = {{"Report", &Report}};
constexpr hotload::TypeEntry Types[] = {{"Probe", Methods, 1}};
constexpr hotload::ModuleTable Table{PROBE_ABI, PROBE_NAME, Types, 1, nullptr, 0, nullptr};

} // namespace

#ifndef PROBE_NO_ENTRY
extern "C" __attribute__((visibility("default"))) const hotload::ModuleTable* hotload_module_v1()
{
    return &Table;
}
#endif
