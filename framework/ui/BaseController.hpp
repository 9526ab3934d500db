#pragma once

#include "framework/core/Delegate.hpp"
#include "framework/ui/IController.hpp"

namespace mox::ui
{

// Base of the client's controllers: setters store a value and call NotifyStateChanged, and every view bound to
// the controller redraws while it is visible. The four life-cycle steps are empty and can not be replaced.
class BaseController : public IController
{
public:
    // Subscribers without arguments. Subscribing and unsubscribing are safe from any thread.
    MulticastDelegate<void(), true> StateChanged;

    void OnInitialize() final {}
    void RegisterMsg() final {}
    void UnRegisterMsg() final {}
    void OnDeInitialize() final {}

    // Calls every subscriber once, in subscription order.
    void NotifyStateChanged() { StateChanged.Invoke(); }
};

} // namespace mox::ui
