// The one exported entry of a code module built as a shared object; CLIENT_MODULE_TABLE names the function that
// returns its table (client::HotFixModule or client::HotFix2Module).
#include "app/modules/ModuleTables.hpp"

#ifndef CLIENT_MODULE_TABLE
#error "CLIENT_MODULE_TABLE names the module's table function"
#endif

extern "C" __attribute__((visibility("default"))) const hotload::ModuleTable* hotload_module_v1()
{
    return CLIENT_MODULE_TABLE();
}
