#pragma once

#include <string>
#include <vector>

#include "framework/core/Delegate.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace coilrun
{

// What a snake's head shares between the player and the computer snakes: the body chain, its growth and
// shrinking, size and speed from the length, the kill prize and death. The component sits on the head object.
class Snake : public engine::Component, public physics2d::ContactListener
{
public:
    using UpdateLeaderboard = mox::Delegate<void()>;
    static inline mox::MulticastDelegate<void()> OnUpdateLeaderboard;

    float moveSpeed = 8.0F;
    float moveSpeedBoost = 1.0F;
    float rotationSpeed = 3.0F;
    float rotationSpeedBoostPenalty = 1.0F;
    float bodypartsFollowDelay = 0.0F;
    float sizeBasedSpeedPenalty = 0.0015F;
    int currentFoodToBodypartCounter = 0;
    int bodyReduceCounter = 0;
    int framesNeededForBodyReduce = 100;
    int minimumBodyparts = 3;
    engine::Vector3 targetPosition;
    engine::Vector3 myDirection;
    engine::ObjectRef<engine::GameObject> headPart;
    engine::ObjectRef<engine::GameObject> bodyPartsHolder;
    engine::ObjectRef<engine::GameObject> headGlow;
    engine::ObjectRef<engine::GameObject> magnetCircle;
    int totalBodyParts = 0;
    std::vector<engine::ObjectRef<engine::GameObject>> bodyParts;
    engine::ObjectRef<engine::GameObject> lastBodypart;
    engine::Vector3 initialHeadScale;
    engine::Vector3 initialBodyScale;
    float scaleUpStepsRatio = 0.01F;
    std::string nickname;
    int skinID = 0;
    // Tints the head and every part with the skin's colour.
    void ApplySkin();
    // The tag of this snake's body parts ("PlayerBody" or "BotBody").
    std::string bodyTag = "BotBody";
    // Counts ghost foods dropped and deaths run (a death runs once).
    bool isDead = false;

    void CreateSnake(engine::GameObject& actor, bool isBot);
    void AddBodypartMain();
    void AddBodypartCo(int amount);
    void RemoveBodypart();
    void UpdateSize(int totalParts);
    void ConvertKillPrizeToBodyparts(int killedSnakeSize);
    // Idempotent: the second call of a game does nothing; the head stops taking part in contacts at once.
    virtual void Die();
    static int GetRandomSkinID();
    std::string GetNickname() const { return nickname; }
    int GetBodypartsCount() const { return static_cast<int>(bodyParts.size()); }
    void EnableMagnetCircle(bool state);
    // Turning toward myDirection and moving along the head's right axis, for one frame.
    void RotateTowardsInput();
    void MoveTowardsInput(float extraSpeed = 1.0F);
    void ReduceBodyParts();
    // Eats a touched food or ghost food (the item goes at once): false when it is neither or already eaten. Every
    // `foodIntoBodypart`-th food (every ghost food) is a growth step of its score times `multiplier` parts, and
    // sets `grew`.
    bool EatFood(engine::GameObject& touched, int multiplier, bool& grew);

protected:
    void Awake() override;
};

// The player's snake.
class PlayerController : public Snake
{
public:
    engine::ObjectRef<engine::GameObject> joystickHelper;
    bool canPlaySpeedBoostSfx = true;
    // The point the autopilot steers to, when set (the headless runs).
    static inline bool autopilot = false;

    void HandleBoostState(int ctrlType);
    void UpdateSkin(int skinID);
    void OnMagnetTriggerEnter(physics2d::Collider2D& other);
    void OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other) override;
    void Die() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool m_boosting = false;
    engine::Vector3 AutopilotTarget() const;
};

// On every body part: its owner, its place and what it follows.
class BodypartController : public engine::Component
{
public:
    int partIndex = 0;
    engine::ObjectRef<engine::GameObject> owner;
    engine::ObjectRef<engine::GameObject> target;
    float velX = 0;
    float velY = 0;
    float rotDump = 10.0F;

    void SmoothFollow();

protected:
    void LateUpdate() override { SmoothFollow(); }
};

// On the magnet circle around the player's head: food it touches counts as touched by the head.
class MagnetCollisionController : public engine::Component, public physics2d::ContactListener
{
public:
    engine::ObjectRef<engine::GameObject> rootParent;
    void OnContactBegin(physics2d::Collider2D& own, physics2d::Collider2D& other) override;
};

// The snake that owns a body part or head object, or nullptr.
Snake* OwnerSnake(engine::GameObject& touched);

} // namespace coilrun
