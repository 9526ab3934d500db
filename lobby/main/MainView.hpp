#pragma once

#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"

namespace client
{

// The lobby screen the login opens (component "Main"). So far a plain screen with the check whether the player
// is in a match; the lobby fills it.
class MainView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(MainView, "MainView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Main"};

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }

    // Sends TeamStatusREQ; a reply with code 0 naming a match address broadcasts event 10, a non-zero code is
    // written as an error line.
    static void CheckBattle();
};

} // namespace client
