/*
 * Writes one fixed info line when the component starts.
 */
#include "framework/ui/CreateByCode.hpp"

#include "platform/engine/Log.hpp"

namespace client
{

void CreateByCode::Start()
{
    engine::Log::Info(Message);
}

} // namespace client
