#pragma once

#include <string>
#include <string_view>

#include "framework/core/Errors.hpp"

namespace kest
{

// A rig controller refused a player model: a node it needs is missing. what() names the node.
class RigError : public mox::Error
{
public:
    explicit RigError(const std::string& message) : mox::Error(message) {}
    std::string_view TypeName() const override { return "System.Exception"; }
};

} // namespace kest
