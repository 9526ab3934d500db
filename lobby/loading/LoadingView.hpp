#pragma once

#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"

namespace client
{

// The loading screen the long connections show while they reconnect. No arguments.
class LoadingView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(LoadingView, "LoadingView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Loading"};

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override { return std::nullopt; }
};

} // namespace client
