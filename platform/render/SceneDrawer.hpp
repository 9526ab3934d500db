#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/render/Canvas.hpp"
#include "platform/render/Material.hpp"

namespace engine
{

class Camera;
class Renderer;
class SceneManager;

// Draws the scene layer onto a canvas: first every camera with a target texture (creation order) into its
// texture, then the main camera onto the canvas, then whatever the overlay hook draws (the UI tree). Each camera
// clears its view to its background colour and draws the renderers of its culling mask's layers: sprites,
// meshes and particle emitters as tinted textured triangles, projected orthographically. Renderers are sorted by
// sorting layer (SetSortingLayers), then sorting order, then distance from the camera (farther first), then
// creation. Inactive objects and disabled renderers are skipped. Drawing reads the scene and writes nothing to
// it. Main thread only.
class SceneDrawer
{
public:
    explicit SceneDrawer(Canvas& canvas) : m_canvas(canvas) {}

    Canvas& canvas() { return m_canvas; }

    // The sorting layers from bottom to top ("Default" alone until set); a name not listed sorts as "Default".
    void SetSortingLayers(std::vector<std::string> names) { m_sortingLayers = std::move(names); }
    // The material a MeshRenderer names: one set here, else the resource of that path (loaded once; one that
    // does not load is named once and the mesh is drawn in its renderer's colour).
    void SetMaterial(const std::string& name, Material material)
    {
        m_materials[name] = std::make_shared<const Material>(std::move(material));
    }
    const Material* FindMaterial(const std::string& name);
    // Drawn over the main camera's picture each frame (the UI tree).
    void SetOverlay(std::function<void(Canvas&)> overlay) { m_overlay = std::move(overlay); }

    // One whole frame of the scenes of `scenes`. Without a main camera the canvas is cleared to black.
    void Draw(const SceneManager& scenes);
    // One camera's view into the canvas's current target of `width` by `height` pixels.
    void DrawCamera(const SceneManager& scenes, const Camera& camera, int width, int height);

private:
    struct Item
    {
        const Renderer* renderer;
        int layer;
        int order;
        float depth;
        std::size_t index;
    };

    int SortingLayerIndex(const std::string& name) const;
    void DrawItem(const Item& item, const Camera& camera, int width, int height);

    Canvas& m_canvas;
    std::vector<std::string> m_sortingLayers{"Default"};
    std::unordered_map<std::string, std::shared_ptr<const Material>> m_materials;
    std::function<void(Canvas&)> m_overlay;
    // Kept between frames so that steady frames do not allocate.
    std::vector<Item> m_items;
    std::vector<Renderer*> m_renderers;
    std::vector<CanvasVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
