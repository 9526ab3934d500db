#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/core/EventSystem.hpp"
#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "framework/ui/UIViewSystem.hpp"
#include "lobby/login/LoginController.hpp"
#include "net/messaging/MessageMeta.hpp"
#include "net/messaging/MessengerManager.hpp"
#include "platform/uikit/Component.hpp"
#include "platform/uikit/StateController.hpp"
#include "platform/uikit/TextField.hpp"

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

// How long a screen waits for a reply before it gives up: the game messenger's request time-out (30 s without a
// messenger) plus a second, in milliseconds.
inline std::int32_t RequestTimeoutMs()
{
    float seconds = 30.0F;
    if (kest::messenger::MessengerManager* manager = kest::messenger::MessengerManager::Instance();
        manager != nullptr && manager->GameMsger() != nullptr)
    {
        seconds = manager->GameMsger()->Timeout();
    }
    const float ms = (std::clamp(seconds, 0.0F, 3600.0F) + 1.0F) * 1000.0F;
    return static_cast<std::int32_t>(ms);
}

// The connection badge (component "Wifi"): its "networkLbl" shows the latency, its "wifiTab" page 2 above 150 ms,
// 1 above 80 ms, else 0. Nothing for a null badge.
inline void ShowLatency(uikit::Component* badge, std::int32_t latencyMs)
{
    if (badge == nullptr)
    {
        return;
    }
    if (auto* label = dynamic_cast<uikit::TextField*>(badge->GetChild("networkLbl")))
    {
        label->SetText(std::to_string(latencyMs));
    }
    if (uikit::StateController* tab = badge->GetController("wifiTab"))
    {
        tab->SetSelectedIndex(latencyMs > 150 ? 2 : (latencyMs > 80 ? 1 : 0));
    }
}

} // namespace client::lobby_access
