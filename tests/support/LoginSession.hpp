#pragma once

#include "framework/core/MoxWorld.hpp"
#include "framework/ui/ControllerSystem.hpp"
#include "lobby/login/LoginController.hpp"

namespace testing_support
{

// The world's LoginController with a team record, as after a login: the coin notice's handler writes its coin.
inline client::LoginController& SignedInController()
{
    auto& controllers = mox::core::MoxWorld::GetSystem<mox::ui::ControllerSystem>();
    auto& controller = static_cast<client::LoginController&>(
        controllers.AddController(mox::ui::ControllerTypeKey::Of<client::LoginController>()));
    if (!controller.TeamInfo)
    {
        controller.TeamInfo.emplace();
    }
    return controller;
}

} // namespace testing_support
