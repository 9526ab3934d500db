#pragma once

#include <string_view>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/uikit/ContentScaler.hpp"

namespace uikit
{

// The scene object that carries the UI: named "Stage", kept across scene loads, with the content scaler on it.
// Made in the running scene manager on first use, and made again when the old one is gone. Main thread only.
class Stage
{
public:
    static constexpr std::string_view ObjectName = "Stage";

    static Stage& Instance();

    // Raises engine::MissingObjectError when no scene manager runs.
    engine::GameObject& gameObject();
    ContentScaler& contentScaler();

private:
    Stage() = default;

    engine::ObjectRef<engine::GameObject> m_object;
};

} // namespace uikit
