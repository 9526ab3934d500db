#pragma once

namespace mox::ui
{

// A screen's state holder, kept by the controller system, one per class.
class IController
{
public:
    virtual ~IController() = default;
    virtual void OnInitialize() = 0;
    virtual void RegisterMsg() = 0;
    virtual void UnRegisterMsg() = 0;
    virtual void OnDeInitialize() = 0;
};

} // namespace mox::ui
