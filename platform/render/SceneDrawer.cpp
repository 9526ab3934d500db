/*
 * Turns the renderers of a scene into coloured triangles in pixels and hands them to the canvas,
 * camera by camera. DrawCamera filters and sorts the renderers into m_items, and DrawItem fills
 * the vertex and index buffers for one item, drops unusable triangles and submits the rest. There
 * is no depth test here: what is drawn later covers what came before, so the sort decides what is
 * seen. The item and geometry buffers are members reused by each call, so their contents last only
 * until the next camera or item.
 */
#include "platform/render/SceneDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SpriteRenderer.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/uikit/Layers.hpp"

namespace engine
{
namespace
{

Color32 ToColor32(Color color)
{
    return {Color32::Channel(color.r), Color32::Channel(color.g), Color32::Channel(color.b), Color32::Channel(color.a)};
}

Color Times(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// World points to the pixels of one camera's view.
class Projection
{
public:
    // The orthographic size is half the view's height in world units: 720 pixels and size 5 give
    // 360 / 5 = 72 pixels per unit on both axes, and a wider view just shows more. A size of 0 or
    // less gives scale 0, which puts finite points at the centre, and DrawItem then drops the
    // triangles for having no area.
    Projection(const Camera& camera, int width, int height)
        : m_position(camera.gameObject().transform().position()),
          m_inverse(Quaternion::Inverse(camera.gameObject().transform().rotation())),
          m_halfWidth(static_cast<float>(width) * 0.5F), m_halfHeight(static_cast<float>(height) * 0.5F),
          m_pixelsPerUnit(camera.orthographicSize() > 0.0F ? m_halfHeight / camera.orthographicSize() : 0.0F)
    {
    }

    // x, y in pixels (y down), z the distance ahead of the camera.
    Vector3 operator()(Vector3 world) const
    {
        const Vector3 local = m_inverse * (world - m_position);
        return {m_halfWidth + local.x * m_pixelsPerUnit, m_halfHeight - local.y * m_pixelsPerUnit, local.z};
    }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

private:
    Vector3 m_position;
    Quaternion m_inverse;
    float m_halfWidth;
    float m_halfHeight;
    float m_pixelsPerUnit;
};

// Twice the area of the triangle in pixels: a quad seen edge-on has none and is not drawn.
float TwiceArea(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c)
{
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

bool Finite(const CanvasVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

// The pointer belongs to m_materials and holds until SetMaterial replaces that name.
const Material* SceneDrawer::FindMaterial(const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    auto found = m_materials.find(name);
    if (found == m_materials.end())
    {
        // A failed load is stored as null as well, so it is not tried again each frame.
        found = m_materials.emplace(name, Resources::LoadAs<Material>(name)).first;
    }
    return found->second.get();
}

int SceneDrawer::SortingLayerIndex(const std::string& name) const
{
    const auto found = std::find(m_sortingLayers.begin(), m_sortingLayers.end(), name);
    if (found != m_sortingLayers.end())
    {
        return static_cast<int>(found - m_sortingLayers.begin());
    }
    const auto fallback = std::find(m_sortingLayers.begin(), m_sortingLayers.end(), "Default");
    // With the layers "Ground", "Default", "Top", an unknown name gives 1. If "Default" is not
    // listed either, it falls to the bottom layer.
    return fallback != m_sortingLayers.end() ? static_cast<int>(fallback - m_sortingLayers.begin()) : 0;
}

void SceneDrawer::Draw(const SceneManager& scenes)
{
    for (const Camera* camera : Camera::allCameras())
    {
        const std::shared_ptr<RenderTexture>& target = camera->targetTexture();
        // Cameras without a target texture are passed over here; of those, only the main one is
        // drawn, further down.
        if (!target || !camera->IsAlive() || !camera->gameObject().activeInHierarchy())
        {
            continue;
        }
        m_canvas.BeginTarget(target);
        DrawCamera(scenes, *camera, target->width(), target->height());
        m_canvas.EndTarget();
    }
    const Camera* main = Camera::main();
    // A main camera that has a target texture was dealt with in the loop above, so the canvas
    // itself gets black, and the overlay is still drawn on it.
    if (main != nullptr && !main->targetTexture() && main->gameObject().activeInHierarchy())
    {
        DrawCamera(scenes, *main, m_canvas.width(), m_canvas.height());
    }
    else
    {
        m_canvas.Clear(Color32::Black());
    }
    if (m_overlay)
    {
        m_overlay(m_canvas);
    }
}

void SceneDrawer::DrawCamera(const SceneManager& scenes, const Camera& camera, int width, int height)
{
    m_canvas.Clear(ToColor32(camera.backgroundColor()));
    const Projection project(camera, width, height);
    m_items.clear();
    std::size_t index = 0;
    scenes.FindObjectsOfType(m_renderers);
    for (const Renderer* renderer : m_renderers)
    {
        // Counted before the filters, so the number is the renderer's place in the full list.
        ++index;
        if (!renderer->IsDrawn())
        {
            continue;
        }
        const int layer = uikit::Layers::GetLayer(renderer->gameObject());
        // Each layer is one bit of the mask: layer 5 tests the value 32. The `& 31` keeps the
        // shift within the 32 bits, beyond which it would be undefined.
        if ((camera.cullingMask() & (1u << static_cast<unsigned>(layer & 31))) == 0)
        {
            continue;
        }
        m_items.push_back(Item{renderer, SortingLayerIndex(renderer->sortingLayerName()), renderer->sortingOrder(),
                               project(renderer->gameObject().transform().position()).z, index});
    }
    std::sort(m_items.begin(), m_items.end(),
              [](const Item& a, const Item& b)
              {
                  if (a.layer != b.layer)
                  {
                      return a.layer < b.layer;
                  }
                  if (a.order != b.order)
                  {
                      return a.order < b.order;
                  }
                  if (a.depth != b.depth)
                  {
                      return a.depth > b.depth;
                  }
                  // std::sort does not keep the order of equal items; without this last key,
                  // overlapping renderers at the same depth could change places.
                  return a.index < b.index;
              });
    for (const Item& item : m_items)
    {
        DrawItem(item, camera, width, height);
    }
}

// Each kind of renderer fills the same buffers in its own branch. A kind not known here leaves
// them empty and draws nothing.
void SceneDrawer::DrawItem(const Item& item, const Camera& camera, int width, int height)
{
    const Projection project(camera, width, height);
    const Transform& pose = item.renderer->gameObject().transform();
    m_vertices.clear();
    m_indices.clear();
    std::shared_ptr<const Image> texture;

    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.renderer))
    {
        if (!sprite->sprite())
        {
            return;
        }
        const Sprite& picture = *sprite->sprite();
        const Vector2 size = picture.worldSize();
        const Vector2 pivot = picture.pivot();
        // The pivot is a fraction of the size and lies on the object's origin: pivot 0.5 and width
        // 2 give edges at -1 and 1.
        const float left = -pivot.x * size.x;
        const float bottom = -pivot.y * size.y;
        const Color32 tint = ToColor32(sprite->color());
        const Vector3 corners[4] = {{left, bottom + size.y, 0},
                                    {left + size.x, bottom + size.y, 0},
                                    {left + size.x, bottom, 0},
                                    {left, bottom, 0}};
        // In the order of the corners, from the top left clockwise, with v = 0 at the top of the
        // picture.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
        {
            const Vector3 p = project(pose.TransformPoint(corners[i]));
            m_vertices.push_back(CanvasVertex{p.x, p.y, tint, uv[i][0], uv[i][1]});
        }
        m_indices.assign({0, 1, 2, 0, 2, 3});
        texture = picture.texture();
    }
    else if (const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(item.renderer))
    {
        const Mesh& mesh = *meshRenderer->mesh();
        Color color = meshRenderer->color();
        if (const Material* material = FindMaterial(meshRenderer->materialName()))
        {
            color = Times(color, material->color);
            texture = material->texture;
        }
        const Color32 tint = ToColor32(color);
        // Texture coordinates count only when there is one for each vertex; a shorter list would
        // be read past its end.
        const bool withUv = mesh.uv().size() == mesh.vertices().size();
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i)
        {
            const Vector3 p = project(pose.TransformPoint(mesh.vertices()[i]));
            const Vector2 uv = withUv ? mesh.uv()[i] : Vector2::zero;
            // Mesh v runs upwards and canvas v downwards, so v = 1 becomes 0.
            m_vertices.push_back(CanvasVertex{p.x, p.y, tint, uv.x, 1.0F - uv.y});
        }
        m_indices.assign(mesh.triangles().begin(), mesh.triangles().end());
    }
    else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(item.renderer))
    {
        if (emitter->sprite())
        {
            texture = emitter->sprite()->texture();
        }
        const Color tint = emitter->color();
        for (const Particle& particle : emitter->particles())
        {
            // Particles are already in world space, so the object's pose is not applied: they stay
            // on their path when the emitter moves.
            const Vector3 centre = project(particle.position);
            // Half the edge in pixels: size 0.1 at 72 pixels per unit gives 3.6. Building the
            // square in pixels is what makes it face the camera.
            const float half = emitter->SizeOf(particle) * 0.5F * project.pixelsPerUnit();
            const Color32 color = ToColor32(Times(tint, emitter->ColorOf(particle)));
            // Indices count from the particle's own first vertex: the second particle uses 4, 5,
            // 6, 4, 6, 7.
            const int first = static_cast<int>(m_vertices.size());
            m_vertices.push_back(CanvasVertex{centre.x - half, centre.y - half, color, 0, 0});
            m_vertices.push_back(CanvasVertex{centre.x + half, centre.y - half, color, 1, 0});
            m_vertices.push_back(CanvasVertex{centre.x + half, centre.y + half, color, 1, 1});
            m_vertices.push_back(CanvasVertex{centre.x - half, centre.y + half, color, 0, 1});
            for (const int corner : {0, 1, 2, 0, 2, 3})
            {
                m_indices.push_back(first + corner);
            }
        }
    }
    if (m_indices.size() % 3 != 0)
    {
        return;
    }
    // Triangles seen edge-on, or with points the projection could not place, are left out.
    std::size_t kept = 0;
    // Packs the good triangles to the front of the same list. `kept` never passes `i`, so only
    // indices already read are overwritten.
    for (std::size_t i = 0; i + 2 < m_indices.size(); i += 3)
    {
        const int a = m_indices[i];
        const int b = m_indices[i + 1];
        const int c = m_indices[i + 2];
        const auto count = static_cast<int>(m_vertices.size());
        // One index out of range drops the whole item, not just its triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
        {
            return;
        }
        const CanvasVertex& va = m_vertices[static_cast<std::size_t>(a)];
        const CanvasVertex& vb = m_vertices[static_cast<std::size_t>(b)];
        const CanvasVertex& vc = m_vertices[static_cast<std::size_t>(c)];
        // Finiteness has to be tested as well, because a NaN area compares false with the limit
        // and would pass.
        if (!Finite(va) || !Finite(vb) || !Finite(vc) || TwiceArea(va, vb, vc) < 1e-3F)
        {
            continue;
        }
        m_indices[kept] = a;
        m_indices[kept + 1] = b;
        m_indices[kept + 2] = c;
        kept += 3;
    }
    m_indices.resize(kept);
    if (kept == 0)
    {
        return;
    }
    m_canvas.DrawTriangles(texture, m_vertices, m_indices);
}

} // namespace engine
