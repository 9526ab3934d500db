#pragma once

#include <string_view>

#include "platform/engine/ObjectRef.hpp"

namespace engine
{
class GameObject;
}

namespace client
{

// The object `root` holds, or, when it has none (or its object went), a new empty object of that name in the
// current scene that survives scene loads, held in `root`. nullptr when no scene manager runs. Main thread only.
engine::GameObject* KeptRoot(engine::ObjectRef<engine::GameObject>& root, std::string_view name);

} // namespace client
