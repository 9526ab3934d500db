#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/ObjectRef.hpp"
#include "platform/engine/RoutineScheduler.hpp"

namespace engine
{
class Camera;
}

namespace client
{

class GameContext;
class PlayerComponent;

// What the match camera's system does in each step: it finds the main camera, the camera tagged
// "MiniMapCamera" and the own snake at the start; per logic frame it starts a shake (10003) or a zoom out (10004)
// or back (10005) from the frame's game messages; per rendered frame both cameras close 5 × Δt of the distance
// to the own snake at depth -10, except while a shake runs; at the end it stops the routines it started, puts
// back the main camera's size and places it at (0, 0, -10). The routines run on the routine runner, one step per
// rendered frame. Main thread only.
class MatchCamera
{
public:
    static constexpr float Depth = -10.0F;
    static constexpr float FollowSpeed = 5.0F;
    static constexpr float ShakeSeconds = 1.0F;
    static constexpr float ShakePower = 1.0F;
    static constexpr float ZoomSeconds = 1.5F;

    // The rendered frame's time the routines step by; unset: the frame driver's.
    static inline std::function<float()> FrameTime;

    MatchCamera();
    ~MatchCamera();
    MatchCamera(const MatchCamera&) = delete;
    MatchCamera& operator=(const MatchCamera&) = delete;

    void Initialize(GameContext& context);
    void FixedUpdate(GameContext& context);
    void LateUpdate(float deltaTime);
    void Shutdown(GameContext& context);

    void TrackTarget(float deltaTime);
    void ShakeCo(float duration, float power);
    void ZoomCo(float duration, bool zoomOut);

    engine::Camera* MainCamera() const;
    engine::Camera* MinimapCamera() const;
    const PlayerComponent* MainPlayer() const { return mainPlayer; }
    bool Shaking() const { return m_state->shake; }
    float OriginalSize() const { return orthographicSize; }

private:
    // What the routines share with the system; kept alive by them when the system goes first.
    struct State
    {
        engine::ObjectRef<engine::Camera> mainCamera;
        bool shake = false;
    };

    void Track(std::vector<engine::Coroutine>& handles, engine::Coroutine handle);

    std::shared_ptr<State> m_state;
    engine::ObjectRef<engine::Camera> minimapCamera;
    PlayerComponent* mainPlayer = nullptr;
    float orthographicSize = 0.0F;
    std::vector<engine::Coroutine> m_routines;
};

} // namespace client
