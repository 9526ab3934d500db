#pragma once

#include <memory>
#include <optional>

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "lobby/login/LoginController.hpp"

namespace client
{

// The wallet connection's connector; the login view keeps the one in use. Its resume of a saved pairing answers
// true or false.
class IWalletConnector
{
public:
    virtual ~IWalletConnector() = default;
};

// The login screen, the first view the application object pushes. Exclusive and cached (the defaults).
class LoginView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(LoginView, "LoginView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Login"};

    // Empty until a wallet connector exists.
    static inline std::shared_ptr<IWalletConnector> Connector;

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<LoginController>();
    }
};

} // namespace client
