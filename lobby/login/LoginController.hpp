#pragma once

#include "framework/core/TypeName.hpp"
#include "framework/ui/BaseController.hpp"

namespace client
{

// The state of the login screen. The session fields come with the login flow.
class LoginController : public mox::ui::BaseController
{
    MOX_TYPE_NAME(LoginController, "LoginController")
};

} // namespace client
