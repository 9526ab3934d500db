#pragma once

#include <memory>
#include <optional>

#include "framework/core/Task.hpp"
#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseView.hpp"
#include "framework/ui/ControllerType.hpp"
#include "framework/ui/Skin.hpp"
#include "lobby/login/LoginController.hpp"

namespace client
{

// The wallet connection's connector; the login view keeps the one in use.
class IWalletConnector
{
public:
    virtual ~IWalletConnector() = default;

    // Resumes the wallet pairing saved by an earlier session; answers true when it was resumed.
    virtual Task<bool> ResumeSession() = 0;
};

// The login screen, the first view the application object pushes. Exclusive and cached (the defaults).
class LoginView : public mox::ui::BaseView
{
    MOX_TYPE_NAME(LoginView, "LoginView")
public:
    static constexpr mox::ui::Skin kSkin{"UI/Atlas/Main", "Main", "Login"};

    // Empty until a wallet connector exists.
    static inline std::shared_ptr<IWalletConnector> Connector;

    // Connector's answer to its resume of the saved pairing, or none without a connector. The connector is held
    // until the answer comes, even if Connector changes meanwhile.
    static std::optional<Task<bool>> ResumeConnectorSession()
    {
        if (!Connector)
        {
            return std::nullopt;
        }
        return ResumeSession(Connector);
    }

    std::optional<mox::ui::ControllerTypeKey> ControllerType() const override
    {
        return mox::ui::ControllerTypeKey::Of<LoginController>();
    }

private:
    static Task<bool> ResumeSession(std::shared_ptr<IWalletConnector> connector)
    {
        co_return co_await connector->ResumeSession();
    }
};

} // namespace client
