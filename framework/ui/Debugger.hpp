#pragma once

#include "platform/engine/Component.hpp"

namespace client
{

// A placeholder engine component for debug drawing: start, update and gizmo drawing do nothing.
class Debugger : public engine::Component
{
public:
    Debugger() = default;
    void OnDrawGizmos() {}

protected:
    void Start() override {}
    void Update() override {}
};

} // namespace client
