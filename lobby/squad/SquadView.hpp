#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseComponent.hpp"
#include "framework/ui/BaseController.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "framework/ui/UiInject.hpp"
#include "platform/uikit/Button.hpp"
#include "platform/uikit/List.hpp"
#include "platform/uikit/TextField.hpp"
#include "platform/uikit/TextInput.hpp"

namespace client
{

// The squad list screen's controller: no state.
class SquadController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(SquadController, "SquadController")
};

// The squad form (designed component "CreateSquad").
class CreateSquadComponent : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(CreateSquadComponent, "CreateSquadComponent")
public:
    using Self = CreateSquadComponent;
    using Super = mox::ui::BaseComponent;
    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("inputSquadName", &Self::inputSquadName);
        b.Field("inputCoinCost", &Self::inputCoinCost);
        b.Field("inputLevelLimit", &Self::inputLevelLimit);
        b.Field("inputPlayerNumLimit", &Self::inputPlayerNumLimit);
    }

    uikit::TextInput* inputSquadName = nullptr;
    uikit::TextInput* inputCoinCost = nullptr;
    uikit::TextInput* inputLevelLimit = nullptr;
    uikit::TextInput* inputPlayerNumLimit = nullptr;
};

// One row of the squad list (designed component "SquadDetail").
class SquadDetailComponent : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(SquadDetailComponent, "SquadDetailComponent")
public:
    using Self = SquadDetailComponent;
    using Super = mox::ui::BaseComponent;
    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("TxtLeader", &Self::TxtLeader);
        b.Field("TxtName", &Self::TxtName);
        b.Field("TxtNumber", &Self::TxtNumber);
        b.Field("TxtLevel", &Self::TxtLevel);
    }

    uikit::TextField* TxtLeader = nullptr;
    uikit::TextField* TxtName = nullptr;
    uikit::TextField* TxtNumber = nullptr;
    uikit::TextField* TxtLevel = nullptr;
};

// A squad item without controls (designed component "SquadItem").
class SquadItemComponent : public mox::ui::BaseComponent
{
    MOX_TYPE_NAME(SquadItemComponent, "SquadItemComponent")
};

// A smaller list of the published rooms (component "Squad"). No control of the client opens it. Main thread only.
class SquadView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(SquadView, "SquadView")
public:
    using Self = SquadView;
    using Super = mox::ui::BaseView;
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Squad"};

    static void Bind(mox::ui::Binder<Self>& b)
    {
        b.Field("btnCreate", &Self::btnCreate);
        b.Field("btnClose", &Self::btnClose);
        b.Field("squadList", &Self::squadList);
        b.Field("btnRefresh", &Self::btnRefresh);
        b.Field("btnJoin", &Self::btnJoin);
        b.Field("createSquad", &Self::createSquad);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<SquadController>();
    }
    void OnInjected() override;

    // Shows the loading view and sends GangUpListFreshREQ {-1}; the reply fills one row per room (its first
    // member as the leader). Nothing calls it.
    void RefreshList();

    uikit::Button* btnCreate = nullptr;
    uikit::Button* btnClose = nullptr;
    uikit::List* squadList = nullptr;
    uikit::Button* btnRefresh = nullptr;
    uikit::Button* btnJoin = nullptr;
    std::unique_ptr<CreateSquadComponent> createSquad;

private:
    bool m_wired = false;
    std::unordered_map<const uikit::Element*, std::unique_ptr<SquadDetailComponent>> m_rows;
};

} // namespace client
