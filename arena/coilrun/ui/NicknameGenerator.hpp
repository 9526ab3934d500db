#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObjectRef.hpp"

namespace coilrun
{

// Random names for computer snakes and the floating name labels.
class NicknameGenerator : public engine::Component
{
public:
    static inline engine::ObjectRef<NicknameGenerator> instance;
    static constexpr int NameCount = 213;
    engine::ObjectRef<engine::GameObject> nicknameParent;

    std::string GenerateNickname() const;
    void CreateStickyNickname(engine::GameObject& actor);
    // The name list, comma-separated.
    static std::string_view Names();

protected:
    void Awake() override { instance = this; }
};

// A name label that follows its snake and removes itself when the snake is gone.
class NicknameController : public engine::Component
{
public:
    engine::ObjectRef<engine::GameObject> targetToFollow;
    std::string nameToDisplay;
    std::string nameUI;
    void UpdateNicknameData(engine::GameObject* actor, std::string name);

protected:
    void LateUpdate() override;
};

} // namespace coilrun
