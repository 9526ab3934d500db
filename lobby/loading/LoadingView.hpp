#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "net/proto/ProtoRecords.hpp"

namespace client
{

// The loading screen's controller. Nothing reads its values.
class LoadingController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(LoadingController, "LoadingController")
public:
    std::int64_t UserId = 0;
    std::string UserName;
    std::optional<kest::proto::TeamInfo> TeamInfo;
};

// The busy overlay (component "Loading") that screens, the match builder and the reconnecting messengers show
// and hide outside the stack while they wait. Not exclusive: putting it up never removes the screen beneath. It
// lies at sorting order 8888, above every screen and below the reconnection window. Main thread only.
class LoadingView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(LoadingView, "LoadingView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Loading"};
    static constexpr int SortingOrder = 8888;

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<LoadingController>();
    }
    bool Exclusive() const override { return false; }

    // Texts, then the sorting order.
    void OnEnter() override;
};

} // namespace client
