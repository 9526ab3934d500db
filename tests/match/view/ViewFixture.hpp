/*
 * Builds a simulated match together with a scene, so that tests can look at what the view and the
 * cameras do with it. ViewedMatch sets up the resource root, the scene and its cameras, then the
 * driver that owns the simulation, and last the snake views and the two step systems. A test
 * changes a snake or queues a message, runs a frame, and reads the outcome from the scene objects
 * or the recorded assets. The resource root and the camera's frame-time hook are static, so
 * matches should follow one another and not overlap.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/ecs/ISystem.hpp"
#include "match/sim/GameContext.hpp"
#include "match/sim/GameMessages.hpp"
#include "match/view/MatchCamera.hpp"
#include "match/view/ScenePresentation.hpp"
#include "match/view/SnakeView.hpp"
#include "match/view/VisualPlayerComponent.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "tests/match/sim/SimFixture.hpp"
#include "tests/support/RecordingMatchAssets.hpp"
#include "tests/support/SimDriver.hpp"

namespace view_tests
{

// The view steps as the game's visual systems run them.
class VisualSteps final : public kest::tessel::ecs::IInitializeSystem,
                          public kest::tessel::ecs::IFixedUpdateSystem,
                          public kest::tessel::ecs::ILateUpdateSystem,
                          public kest::tessel::ecs::IShutDownSystem
{
public:
    void Initialize(kest::tessel::ecs::Context& ctx) override { view.Initialize(Game(ctx)); }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { view.FixedUpdate(Game(ctx)); }
    void LateUpdate(kest::tessel::ecs::Context& ctx, kest::tessel::ecs::TimeStep dt) override
    {
        view.LateUpdate(Game(ctx), dt);
    }
    void Shutdown(kest::tessel::ecs::Context& ctx) override { view.Shutdown(Game(ctx)); }
    // The cast is unchecked, so these systems may only be added to a GameContext. CameraSteps uses
    // it too.
    static client::GameContext& Game(kest::tessel::ecs::Context& ctx) { return static_cast<client::GameContext&>(ctx); }
    client::SnakeView view;
};

// A separate type from VisualSteps because SetSystemEnable picks a system by its type; SetViewOn
// therefore has to switch both.
class CameraSteps final : public kest::tessel::ecs::IInitializeSystem,
                          public kest::tessel::ecs::IFixedUpdateSystem,
                          public kest::tessel::ecs::ILateUpdateSystem,
                          public kest::tessel::ecs::IShutDownSystem
{
public:
    void Initialize(kest::tessel::ecs::Context& ctx) override { camera.Initialize(VisualSteps::Game(ctx)); }
    void FixedUpdate(kest::tessel::ecs::Context& ctx) override { camera.FixedUpdate(VisualSteps::Game(ctx)); }
    void LateUpdate(kest::tessel::ecs::Context&, kest::tessel::ecs::TimeStep dt) override { camera.LateUpdate(dt); }
    void Shutdown(kest::tessel::ecs::Context& ctx) override { camera.Shutdown(VisualSteps::Game(ctx)); }
    client::MatchCamera camera;
};

// The resource root on the match's own assets (data/match) while it lives.
class MatchResources
{
public:
    // The old root is saved in the initializer list, before the body replaces it.
    MatchResources() : m_saved(engine::Resources::RootFolder())
    {
        engine::Resources::SetRootFolder(testing_support::SimGolden::SourcePath("data/match"));
    }
    ~MatchResources()
    {
        // This also drops entries that a test added before building its match, since the
        // constructor leaves existing entries alone.
        engine::Resources::ClearMemoryEntries();
        engine::Resources::SetRootFolder(m_saved);
    }
    // A copy would restore the root a second time, possibly while the other object still needs it.
    MatchResources(const MatchResources&) = delete;
    MatchResources& operator=(const MatchResources&) = delete;

private:
    std::filesystem::path m_saved;
};

// A match on a scene: the scene-backed presentation, a view per snake and the view steps, a main camera (size 10)
// and a minimap camera, recorded assets. Frames run the logic frame and then one rendered frame.
class ViewedMatch
{
public:
    explicit ViewedMatch(const testing_support::Scenario& scenario, bool withView = true)
    {
        manager.SetPlaying(false);
        mainCamera = manager.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
        mainCamera->SetOrthographicSize(10.0F);
        engine::GameObject& mini = manager.CreateGameObject("Minimap Camera");
        mini.SetTag("MiniMapCamera");
        minimapCamera = mini.AddComponent<engine::Camera>();
        client::MatchEnvironment environment = scenario.Environment();
        if (withView)
        {
            presentation = std::make_shared<client::ScenePresentation>();
            // The flag is read at each call, so SetViewOn takes effect without touching the
            // presentation. Capturing this is sound because the MatchResources member keeps the
            // class from being copied or moved.
            presentation->Audible = [this] { return viewOn; };
            environment.Presentation = presentation;
        }
        // C() dereferences the driver, so everything that uses the context has to come after this
        // line.
        driver = std::make_unique<testing_support::SimDriver>(scenario, environment);
        if (withView)
        {
            client::VisualPlayerComponent::CreateAll(C());
            visual = std::make_shared<VisualSteps>();
            camera = std::make_shared<CameraSteps>();
            C().Systems.Add(visual).Add(camera);
            // Both systems join after the driver has been built, so they are initialized here by
            // hand, once the snakes have their visual components.
            visual->Initialize(C());
            camera->Initialize(C());
        }
    }
    ~ViewedMatch()
    {
        // The driver goes first, while the scene, the assets and the frame-time hook still exist.
        // The hook is static and would otherwise outlive this match.
        driver.reset();
        client::MatchCamera::FrameTime = nullptr;
    }

    client::GameContext& C() { return driver->Context(); }
    // The id must belong to a player of the scenario, as the result is dereferenced unchecked.
    client::PlayerComponent& Snake(int id) { return *C().GetPlayer(id); }
    client::VisualPlayerComponent* View(int id) { return client::VisualPlayerComponent::Of(Snake(id)); }
    void Frame(float dt = 1.0F / 60.0F)
    {
        // The simulation step takes no time argument; dt reaches only the late updates that follow
        // it.
        driver->Step();
        C().Systems.LateUpdate(C(), dt);
    }
    void Frames(int count, float dt = 1.0F / 60.0F)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(dt);
        }
    }
    // Logic-only mode on or off, as the game switches it: leaving it queues the redraw.
    void SetViewOn(bool on)
    {
        viewOn = on;
        C().Systems.SetSystemEnable<VisualSteps>(C(), on);
        C().Systems.SetSystemEnable<CameraSteps>(C(), on);
        if (on)
        {
            // The message waits in the queue, so the view catches up on the next Frame and not
            // inside this call.
            C().Fc->queue.AddMessage(client::RedrawMessage::New());
        }
    }
    void Queue(client::GameMessage* message) { C().Fc->queue.AddMessage(message); }

    // Declared first so that it is built before the scene and destroyed after it; the resource
    // root holds for the whole life of the match.
    MatchResources resources;
    engine::SceneManager manager;
    testing_support::RecordingMatchAssets assets;
    // The cameras belong to their scene objects; these pointers are valid only while the manager
    // keeps those objects.
    engine::Camera* mainCamera = nullptr;
    engine::Camera* minimapCamera = nullptr;
    std::shared_ptr<client::ScenePresentation> presentation;
    std::shared_ptr<VisualSteps> visual;
    std::shared_ptr<CameraSteps> camera;
    std::unique_ptr<testing_support::SimDriver> driver;
    bool viewOn = true;
};

} // namespace view_tests
