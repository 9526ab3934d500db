#pragma once

#include <cstdint>
#include <string>

#include "framework/core/EventSystem.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "net/messaging/MessageMeta.hpp"

namespace client::lobby_access
{

// What the lobby screens reach in the world. Main thread only.
inline mox::ui::UIViewSystem& Views()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::UIViewSystem>();
}

inline mox::events::EventSystem& Bus()
{
    return mox::core::MoxWorld::GetSystem<mox::events::EventSystem>();
}

// The signed-in session, or nullptr before the login made it.
inline LoginController* Session()
{
    return mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>().GetController<LoginController>();
}

// An error code's name for log lines.
inline std::string CodeName(std::int32_t code)
{
    return std::string(kest::proto::MessageMeta::GetErrorCodeString(code));
}

} // namespace client::lobby_access
