#pragma once

#include <string_view>

#include "platform/engine/Component.hpp"

namespace client
{

// A sample engine component added from code: at start it writes one info line saying so.
class CreateByCode : public engine::Component
{
public:
    static constexpr std::string_view Message = "此组件是直接通过代码添加的";

    CreateByCode() = default;

protected:
    void Start() override;
    void Update() override {}
};

} // namespace client
