/*
 * Draws small scenes onto a 1000 by 1000 canvas and checks the resulting pixels. The fixture
 * supplies a main camera and helpers that add cameras and sprites to one scene; a test arranges
 * them, calls Frame and reads single pixels or the box from Covered. Black is both the camera
 * background and the colour Covered takes as empty, so a pixel of another colour counts as drawn.
 * The expected positions rest on a view 10 units tall, which makes one unit 100 pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/render/SceneDrawer.hpp"
#include "platform/uikit/Layers.hpp"
#include "tests/platform/render/Pixels.hpp"

namespace
{

using engine::Color32;
using engine::Image;
using engine::Vector3;
using testing_support::Covered;

constexpr Color32 Black = Color32::Black();
constexpr Color32 Red{255, 0, 0, 255};

// One colour throughout, with the pivot in the middle and 100 pixels to a unit: a side of 64 makes
// a sprite 0.64 units wide, centred on its object.
std::shared_ptr<const engine::Sprite> SolidSprite(int side, Color32 color)
{
    auto image = std::make_shared<Image>(side, side);
    image->Fill(color);
    return std::make_shared<const engine::Sprite>("Solid",
                                                  engine::Vector2{static_cast<float>(side), static_cast<float>(side)},
                                                  engine::Vector2{0.5F, 0.5F}, 100.0F, std::move(image));
}

class render_SceneDrawer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen has the size of the canvas, so points from WorldToScreenPoint can be used
        // directly as pixel positions.
        engine::Screen::SetSize(1000, 1000);
        camera = MakeCamera("Main Camera");
    }

    engine::Camera* MakeCamera(const char* name)
    {
        engine::GameObject& object = scenes.CreateGameObject(name);
        // Set back along z, so that objects at z = 0 lie in front of the camera.
        object.transform().SetPosition({0, 0, -10});
        auto* made = object.AddComponent<engine::Camera>();
        made->SetBackgroundColor(engine::Color::black);
        return made;
    }

    engine::SpriteRenderer& MakeSprite(const char* name, Color32 color, Vector3 at = {})
    {
        engine::GameObject& object = scenes.CreateGameObject(name);
        object.transform().SetPosition(at);
        auto* renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(SolidSprite(64, color));
        return *renderer;
    }

    // Draws the scene as it stands now, so a test can change something and call it again to see
    // the effect.
    Image Frame()
    {
        drawer.Draw(scenes);
        return canvas.ToImage();
    }

    engine::SceneManager scenes;
    // Declared before the drawer, which is constructed from it; members are initialised in the
    // order they are declared.
    engine::Canvas canvas{1000, 1000};
    engine::SceneDrawer drawer{canvas};
    engine::Camera* camera = nullptr;
};

TEST_F(render_SceneDrawer, SpriteCoversItsPixelsAtOneHundredPerUnit)
{
    MakeSprite("Red", Red);
    const Image frame = Frame();
    // 0.64 units are 64 pixels around the centre at 500, from 500 - 32 = 468 to 500 + 31 = 531.
    EXPECT_EQ(Covered(frame, Black), (std::array<int, 4>{468, 468, 531, 531}));
    EXPECT_EQ(frame.GetPixel(500, 500), Red);
}

TEST_F(render_SceneDrawer, HigherOrderIsOnTopWhateverTheCreationOrder)
{
    // The three sprites lie on the same spot, and the one with the highest order is made second.
    // Neither "first made" nor "last made" would give red.
    MakeSprite("Blue", {0, 0, 255, 255}).SetSortingOrder(-2);
    MakeSprite("Red", Red).SetSortingOrder(0);
    MakeSprite("Green", {0, 255, 0, 255}).SetSortingOrder(-1);
    EXPECT_EQ(Frame().GetPixel(500, 500), Red);
    // A later sorting layer beats any order.
    drawer.SetSortingLayers({"Default", "Top"});
    engine::SpriteRenderer& top = MakeSprite("Top", {255, 255, 0, 255});
    // By order alone this sprite would be behind the other three, so yellow on top can only come
    // from its layer.
    top.SetSortingOrder(-100);
    top.SetSortingLayerName("Top");
    EXPECT_EQ(Frame().GetPixel(500, 500), (Color32{255, 255, 0, 255}));
}

TEST_F(render_SceneDrawer, ASpriteSeenEdgeOnOrInactiveDrawsNothing)
{
    engine::SpriteRenderer& sprite = MakeSprite("Red", Red);
    // A quarter turn about x leaves the flat sprite no height on the screen.
    sprite.gameObject().transform().SetEulerAngles({90, 0, 0});
    EXPECT_EQ(Covered(Frame(), Black)[0], -1);
    // Turned back to face the camera, so that being inactive is the only reason left for an empty
    // frame.
    sprite.gameObject().transform().SetEulerAngles({0, 0, 0});
    sprite.gameObject().SetActive(false);
    EXPECT_EQ(Covered(Frame(), Black)[0], -1);
}

TEST_F(render_SceneDrawer, EachSpriteIsWhereTheCameraProjectsItsTransform)
{
    // Moved off the origin, so a drawer that ignored the camera's position would miss the expected
    // points.
    camera->gameObject().transform().SetPosition({1, -0.5F, -10});
    engine::SpriteRenderer& parent = MakeSprite("Parent", Red, {1, 1, 0});
    engine::SpriteRenderer& child = MakeSprite("Child", {0, 255, 0, 255});
    child.gameObject().SetParent(&parent.gameObject(), false);
    child.gameObject().transform().SetLocalPosition({-2, 0, 0});
    // Scaled after the child is placed, so the child has to follow: its offset of -2 is halved,
    // which puts it at 1 - 1 = 0 in x, and it is drawn at half size too.
    parent.gameObject().transform().SetLocalScale({0.5F, 0.5F, 1});
    const Image frame = Frame();
    for (const engine::SpriteRenderer* sprite : {&parent, &child})
    {
        const Vector3 at = camera->WorldToScreenPoint(sprite->gameObject().transform().position());
        EXPECT_EQ(frame.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                  sprite == &parent ? Red : (Color32{0, 255, 0, 255}))
            << sprite->gameObject().name();
        // Half scale: 32 pixels wide, centred there.
        EXPECT_EQ(frame.GetPixel(static_cast<int>(at.x) + 17, static_cast<int>(at.y)), Black);
    }
}

TEST_F(render_SceneDrawer, TheMinimapCameraDrawsItsLayerIntoItsTextureOnly)
{
    constexpr int MinimapLayer = 5;
    engine::Camera* minimap = MakeCamera("MiniMapCamera");
    minimap->SetCullingMask(1u << MinimapLayer);
    minimap->SetTargetTexture(std::make_shared<engine::RenderTexture>(100, 100));
    // The two masks are complements, so an object is drawn by one camera or the other but not by
    // both.
    camera->SetCullingMask(~(1u << MinimapLayer));
    engine::SpriteRenderer& marker = MakeSprite("Marker", Color32::White());
    // A white sprite tinted red shows that the renderer's colour is applied to the sprite's own
    // pixels.
    marker.SetColor(engine::Color{1, 0, 0, 1});
    uikit::Layers::SetLayer(marker.gameObject(), MinimapLayer);

    // This call to Frame also fills the minimap's texture, so it has to come before the texture is
    // read.
    EXPECT_EQ(Covered(Frame(), Black)[0], -1);
    const Image map = canvas.ToImage(minimap->targetTexture());
    EXPECT_EQ(map.GetPixel(50, 50), Red);
    // 100 pixels tall show 10 units: the 0.64-unit marker is about 6 pixels wide.
    EXPECT_EQ(map.GetPixel(54, 50), Black);
}

TEST_F(render_SceneDrawer, MeshesTakeTheirMaterialColour)
{
    engine::GameObject& object = scenes.CreateGameObject("Mesh");
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->mesh()->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    // Two triangles that share the edge between corners 0 and 2 make up the square. It is 2 units
    // wide, so it covers pixels 400 to 599.
    renderer->mesh()->SetTriangles({0, 1, 2, 0, 2, 3});
    renderer->SetMaterialName("Materials/Floor");
    // The entry must exist by the time the frame is drawn. It is static, so it is cleared at the
    // end to keep it from other tests.
    engine::Resources::AddMemoryEntry("Materials/Floor.mat.json", R"({"color": "#0000FF"})");
    const Image frame = Frame();
    EXPECT_EQ(Covered(frame, Black), (std::array<int, 4>{400, 400, 599, 599}));
    EXPECT_EQ(frame.GetPixel(500, 500), (Color32{0, 0, 255, 255}));
    engine::Resources::ClearMemoryEntries();
}

TEST_F(render_SceneDrawer, ParticlesBurstMoveFadeAndRunOut)
{
    // A fixed seed makes the random part of the burst the same on each run.
    engine::Random::InitState(7);
    engine::GameObject& object = scenes.CreateGameObject("Sparks");
    object.transform().SetPosition({1, 0, 0});
    auto* emitter = object.AddComponent<engine::ParticleEmitter>();
    emitter->SetBurst(8);
    emitter->SetRate(20);
    emitter->SetDuration(0.5F);
    emitter->SetLifetime(1);
    emitter->SetSpeed(2);
    emitter->SetSize(0.2F, 0.0F);
    emitter->Play();
    // The burst is there as soon as Play returns, before any time has passed.
    EXPECT_EQ(emitter->particleCount(), 8u);
    emitter->Step(0.25F);
    // A quarter second at 20 a second adds 5 particles to the 8 of the burst.
    EXPECT_EQ(emitter->particleCount(), 13u);
    for (std::size_t i = 0; i < 8; ++i)
    {
        // The burst comes first in the list. After 0.25 s at speed 2 its particles are 0.5 from
        // the emitter, and a quarter of the way from size 0.2 to 0 they measure 0.15.
        const engine::Particle& particle = emitter->particles()[i];
        EXPECT_NEAR((particle.position - Vector3{1, 0, 0}).magnitude(), 0.5F, 1e-4F);
        EXPECT_NEAR(emitter->SizeOf(particle), 0.15F, 1e-5F);
    }
    EXPECT_NE(Covered(Frame(), Black)[0], -1);
    emitter->Step(0.25F);
    EXPECT_FALSE(emitter->isEmitting());
    // After 0.5 s the emitter has added 10 to the burst of 8, and none has yet reached its
    // lifetime of one second.
    EXPECT_EQ(emitter->particleCount(), 18u);
    emitter->Step(0.5F);
    // At 1.0 s the 8 burst particles have lived their second and are gone, which leaves the 10
    // emitted later.
    EXPECT_EQ(emitter->particleCount(), 10u);
    emitter->Step(0.5F);
    // At 1.5 s even those emitted last, at 0.5 s, have run out, so nothing is left to draw.
    EXPECT_FALSE(emitter->isPlaying());
    EXPECT_EQ(Covered(Frame(), Black)[0], -1);
}

} // namespace
