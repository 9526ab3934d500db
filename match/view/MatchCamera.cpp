/*
 * Keeps the main and minimap cameras on the own snake and lays shakes and zooms over that as
 * coroutines. Initialize has to come first, since it records the camera, its size and the player
 * the other steps read. FixedUpdate starts routines from the frame's messages, while LateUpdate
 * does the following. The shake flag in the shared state holds the following off, so that only one
 * of them writes the position at a time. Shutdown stops the routines before it restores the
 * camera, or a running one could overwrite the restored values.
 */
#include "match/view/MatchCamera.hpp"

#include "framework/core/CoroutineManager.hpp"
#include "match/sim/Defines.hpp"
#include "match/sim/GameConfig.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/PlayerComponent.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/FrameDriver.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/hotload/Host.hpp"

namespace client
{

namespace
{

// An installed FrameTime wins over the driver. With neither the result is 0, and a routine's
// elapsed time stands still for that step.
float StepTime()
{
    if (MatchCamera::FrameTime)
    {
        return MatchCamera::FrameTime();
    }
    const engine::FrameDriver* driver = hotload::Host::Driver();
    return driver != nullptr ? driver->DeltaTime() : 0.0F;
}

// Eases from 0 to 1 with a flat start and end: a quarter of the way through gives 0.156, halfway
// gives 0.5. The clamp makes a step that overshoots the duration yield exactly 1.
float Smoothstep(float t, float duration)
{
    const float p = engine::Mathf::Clamp01(t / duration);
    return 3.0F * p * p - 2.0F * p * p * p;
}

} // namespace

MatchCamera::MatchCamera() : m_state(std::make_shared<State>()) {}

MatchCamera::~MatchCamera() = default;

engine::Camera* MatchCamera::MainCamera() const
{
    return m_state->mainCamera.Get();
}

engine::Camera* MatchCamera::MinimapCamera() const
{
    return minimapCamera.Get();
}

void MatchCamera::Initialize(GameContext& context)
{
    engine::Camera* main = engine::Camera::main();
    m_state->mainCamera = engine::ObjectRef<engine::Camera>(main);
    // Taken before any zoom of this match, because Shutdown puts this size back.
    orthographicSize = main != nullptr ? main->orthographicSize() : 0.0F;
    engine::SceneManager* scene = engine::SceneManager::Current();
    engine::GameObject* tagged = scene != nullptr ? scene->FindWithTag("MiniMapCamera") : nullptr;
    minimapCamera =
        engine::ObjectRef<engine::Camera>(tagged != nullptr ? tagged->GetComponent<engine::Camera>() : nullptr);
    // A repeated Initialize refreshes the camera references but keeps the player already found,
    // until Shutdown clears it.
    if (mainPlayer != nullptr)
    {
        return;
    }
    PlayerComponent* player = context.GetPlayer(context.Self);
    if (player == nullptr)
    {
        engine::Log::Error("Can not Find Main Player");
        return;
    }
    mainPlayer = player;
    if (main != nullptr)
    {
        // Jumps straight to the snake instead of gliding there. The z comes from the snake here
        // and becomes Depth once TrackTarget moves the camera.
        main->gameObject().transform().SetPosition(static_cast<engine::Vector3>(player->Position));
    }
}

void MatchCamera::FixedUpdate(GameContext& context)
{
    if (engine::SceneManager::Current() == nullptr)
    {
        return; // a game without a scene (a headless run) has no camera to shake or zoom
    }
    const GameMessageQueue& queue = context.Fc->queue;
    for (std::int32_t i = 0; i < queue.Length(); ++i)
    {
        const GameMessage* message = queue[i];
        if (message == nullptr)
        {
            continue;
        }
        switch (message->id)
        {
            case Defines::MsgCameraShake:
                ShakeCo(ShakeSeconds, ShakePower);
                break;
            case Defines::MsgCameraZoom:
                ZoomCo(ZoomSeconds, false);
                break;
            case Defines::MsgCameraUnZoom:
                ZoomCo(ZoomSeconds, true);
                break;
            default:
                break;
        }
    }
}

void MatchCamera::LateUpdate(float deltaTime)
{
    TrackTarget(deltaTime);
}

void MatchCamera::TrackTarget(float deltaTime)
{
    engine::Camera* main = MainCamera();
    if (mainPlayer == nullptr || mainPlayer->Dead || m_state->shake || main == nullptr)
    {
        return;
    }
    // A fraction of the remaining distance: at 0.02 s it is 0.1, so a gap of 10 closes by 1. The
    // clamp keeps steps longer than 0.2 s from overshooting the snake.
    const float t = engine::Mathf::Clamp01(FollowSpeed * deltaTime);
    engine::Transform& camera = main->gameObject().transform();
    const engine::Vector3 at = camera.position();
    const engine::Vector3 target = static_cast<engine::Vector3>(mainPlayer->Position);
    const engine::Vector3 next{at.x + (target.x - at.x) * t, at.y + (target.y - at.y) * t, Depth};
    camera.SetPosition(next);
    if (engine::Camera* minimap = MinimapCamera())
    {
        // The minimap camera copies the main camera's result rather than easing by itself, so the
        // two stay aligned.
        minimap->gameObject().transform().SetPosition(next);
    }
}

void MatchCamera::Track(std::vector<engine::Coroutine>& handles, engine::Coroutine handle)
{
    if (handle)
    {
        // Handles stay listed until Shutdown, including those of routines that have already
        // finished.
        handles.push_back(handle);
    }
}

void MatchCamera::ShakeCo(float duration, float power)
{
    // The lambda captures nothing, because it is gone once ShakeCo returns while the coroutine
    // runs on. Parameters are copied into the coroutine's own frame, and the shared pointer among
    // them keeps the state alive.
    auto routine = [](std::shared_ptr<State> state, float seconds, float strength) -> engine::Routine
    {
        engine::Camera* camera = state->mainCamera.Get();
        if (camera == nullptr)
        {
            co_return;
        }
        state->shake = true;
        // Offsets are measured from this fixed point, so the jitter does not add up into a drift.
        const engine::Vector3 origin = camera->gameObject().transform().localPosition();
        float t = 0.0F;
        while (t < seconds)
        {
            t += StepTime();
            const float s = Smoothstep(t, seconds);
            // Fades from the full strength to 0.01: with strength 1 it is 0.505 at half time.
            const float amplitude = strength * (1.0F - s) + 0.01F * s;
            const float a = engine::Random::InsideUnitSphere().x;
            const float b = engine::Random::InsideUnitSphere().y;
            // Fetched again after each yield, since the camera may have gone in between; the flag
            // must then be cleared, or following would stay blocked.
            camera = state->mainCamera.Get();
            if (camera == nullptr)
            {
                state->shake = false;
                co_return;
            }
            engine::Transform& transform = camera->gameObject().transform();
            transform.SetLocalPosition(
                engine::Vector3{origin.x + amplitude * a, origin.y + amplitude * b, transform.localPosition().z});
            co_yield nullptr;
        }
        if ((camera = state->mainCamera.Get()) != nullptr)
        {
            engine::Transform& transform = camera->gameObject().transform();
            transform.SetLocalPosition(engine::Vector3{origin.x, origin.y, transform.localPosition().z});
        }
        state->shake = false;
    };
    Track(m_routines, kest::CoroutineManager::StartCoroutineEx(routine(m_state, duration, power)));
}

void MatchCamera::ZoomCo(float duration, bool zoomOut)
{
    auto routine = [](std::shared_ptr<State> state, float seconds, bool back) -> engine::Routine
    {
        engine::Camera* camera = state->mainCamera.Get();
        if (camera == nullptr)
        {
            co_return;
        }
        // Starts from the current size, so a zoom that begins during another does not jump.
        const float from = camera->orthographicSize();
        // The true flag picks CameraZoom and false picks CameraZoomOut; FixedUpdate passes false
        // for MsgCameraZoom.
        const auto to = static_cast<float>(back ? GameConfig::CameraZoom : GameConfig::CameraZoomOut);
        float t = 0.0F;
        while (t < seconds)
        {
            t += StepTime();
            const float s = Smoothstep(t, seconds);
            if ((camera = state->mainCamera.Get()) == nullptr)
            {
                co_return;
            }
            camera->SetOrthographicSize(from * (1.0F - s) + to * s);
            co_yield nullptr;
        }
    };
    Track(m_routines, kest::CoroutineManager::StartCoroutineEx(routine(m_state, duration, zoomOut)));
}

void MatchCamera::Shutdown(GameContext& context)
{
    static_cast<void>(context);
    if (kest::CoroutineManager::HasInstance())
    {
        kest::CoroutineManager* runner = kest::CoroutineManager::Instance();
        for (const engine::Coroutine handle : m_routines)
        {
            runner->StopCoroutine(handle);
        }
    }
    m_routines.clear();
    engine::Camera* main = MainCamera();
    if (main != nullptr)
    {
        main->SetOrthographicSize(orthographicSize);
    }
    // A routine stopped midway never reaches its own reset of this flag.
    m_state->shake = false;
    mainPlayer = nullptr;
    if (main != nullptr)
    {
        main->gameObject().transform().SetPosition(engine::Vector3{0.0F, 0.0F, Depth});
    }
}

} // namespace client
