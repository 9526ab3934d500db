/*
 * Checks that the first camera added becomes the main one, that its size starts at 5, and that
 * destroying it leaves no main camera.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.hpp"
#include "platform/engine/SceneManager.hpp"

namespace
{

TEST(CameraTest, TheFirstCameraIsMainUntilItIsDestroyed)
{
    engine::SceneManager scenes;
    ASSERT_EQ(engine::Camera::main(), nullptr);
    auto& firstObject = scenes.CreateGameObject("First");
    auto* first = firstObject.AddComponent<engine::Camera>();
    auto* second = scenes.CreateGameObject("Second").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    EXPECT_FLOAT_EQ(first->orthographicSize(), 5.0F);
    second->SetOrthographicSize(2.5F);
    EXPECT_FLOAT_EQ(second->orthographicSize(), 2.5F);
    // Frees the first camera with its object, so the pointer first must not be used afterwards.
    scenes.DestroyImmediate(&firstObject);
    EXPECT_EQ(engine::Camera::main(), nullptr) << "no other camera takes its place";
}

} // namespace
