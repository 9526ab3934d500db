/*
 * Builds vertex, normal, texture coordinate and index arrays for round meshes and hands them to an
 * engine Mesh. Two generators do the work: FillConeFamily for cones, cylinders and capsules,
 * MakeFlat for discs and sectors. The public methods check the side count first, then supply the
 * radii, centre heights or angle function. The generators rely on that check, because the angle
 * steps divide by the side count or by one less. Vertex order and triangle indices depend on each
 * other, so a change to one has to be carried into the other.
 */
#include "framework/ui/ProceduralPrimitives.hpp"

#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace client
{
namespace
{

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float TwoPi = 6.2831855F;
constexpr float DegToRad = 0.017453292F;

// Passes 3 or more; 2 is logged with `what` as the shape's name and refused. Callers run this
// before they build any array.
bool EnoughSides(std::string_view what, int nbSides)
{
    if (nbSides >= ProceduralPrimitives::MinSides)
    {
        return true;
    }
    engine::Log::Error(fmt::format("ProceduralPrimitives--{} needs at least {} sides, got {}", what,
                                   ProceduralPrimitives::MinSides, nbSides));
    return false;
}

float Theta(int k, int n)
{
    return TwoPi * static_cast<float>(k) / static_cast<float>(n);
}

Vector2 RimUV(float angle)
{
    // Maps the unit circle into the 0 to 1 texture square whatever the mesh radius: angle 0 gives
    // (1, 0.5), a quarter turn (0.5, 1).
    return Vector2{std::cos(angle) * 0.5F + 0.5F, std::sin(angle) * 0.5F + 0.5F};
}

// The cone layout; `bottomCentreY` and `topCentreY` are the centre points before centring.
void FillConeFamily(Mesh& mesh, float height, float bottomRadius, float topRadius, int nbSides, float bottomCentreY,
                    float topCentreY, int axis, bool orient)
{
    const std::size_t n = static_cast<std::size_t>(nbSides);
    // Layout: bottom centre 0, bottom rim 1 to n, top centre n + 1, top rim n + 2 to 2n + 1, side
    // pairs (top, bottom) from 2n + 2, and a closing pair at 4n + 2. With three sides the side
    // pairs start at 8, the closing pair is 14 and 15, and the count is 16.
    const std::size_t count = 4 * n + 4;
    std::vector<Vector3> vertices(count);
    std::vector<Vector3> normals(count);
    std::vector<Vector2> uv(count);

    const Vector3 down{0, -1, 0};
    const Vector3 up{0, 1, 0};
    vertices[0] = Vector3{0, bottomCentreY, 0};
    normals[0] = down;
    uv[0] = Vector2{0.5F, 0.5F};
    vertices[n + 1] = Vector3{0, topCentreY, 0};
    normals[n + 1] = up;
    uv[n + 1] = Vector2{0.5F, 0.5F};
    for (int k = 1; k <= nbSides; ++k)
    {
        const float theta = Theta(k, nbSides);
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const std::size_t bottom = static_cast<std::size_t>(k);
        const std::size_t top = n + 1 + static_cast<std::size_t>(k);
        vertices[bottom] = Vector3{bottomRadius * c, 0, bottomRadius * s};
        normals[bottom] = down;
        uv[bottom] = RimUV(theta);
        vertices[top] = Vector3{topRadius * c, height, topRadius * s};
        normals[top] = up;
        uv[top] = RimUV(theta);
    }
    // The rims are stored a second time for the side, because a cap vertex already carries a
    // vertical normal and disc texture coordinates. These pairs start at angle 0, while the cap
    // rims start one step on and end at the full turn.
    for (int side = 0; side < nbSides; ++side)
    {
        const float theta = Theta(side, nbSides);
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const std::size_t j = 2 * n + 2 + 2 * static_cast<std::size_t>(side);
        const float u = static_cast<float>(side) / static_cast<float>(nbSides);
        vertices[j] = Vector3{topRadius * c, height, topRadius * s};
        vertices[j + 1] = Vector3{bottomRadius * c, 0, bottomRadius * s};
        normals[j] = Vector3{c, 0, s};
        normals[j + 1] = Vector3{c, 0, s};
        uv[j] = Vector2{u, 1};
        uv[j + 1] = Vector2{u, 0};
    }
    // The closing pair repeats the first pair's position and normal but has u = 1. Sharing the
    // first pair instead would make the last segment run from u = (n - 1) / n back to 0.
    vertices[4 * n + 2] = vertices[2 * n + 2];
    vertices[4 * n + 3] = vertices[2 * n + 3];
    normals[4 * n + 2] = normals[2 * n + 2];
    normals[4 * n + 3] = normals[2 * n + 3];
    uv[4 * n + 2] = Vector2{1, 1};
    uv[4 * n + 3] = Vector2{1, 0};

    // Centres the body on y = 0 and has to come before the turn, while the height still lies along
    // y. A capsule of height 2 and radius 0.5 has its centre points at -0.5 and 2.5, which become
    // -1.5 and 1.5.
    const float half = height / 2;
    for (Vector3& v : vertices)
    {
        v.y -= half;
    }

    // Quarter turns are exact swaps: about x takes y to z, about z takes y to -x.
    if (orient && (axis == 0 || axis == 2))
    {
        // Both turns are rotations, not mirrors, so the triangle winding below holds for every
        // axis. Normals are turned with the positions and keep their length.
        auto turn = [axis](Vector3& v) { v = axis == 2 ? Vector3{v.x, -v.z, v.y} : Vector3{-v.y, v.x, v.z}; };
        for (std::size_t i = 0; i < count; ++i)
        {
            turn(vertices[i]);
            turn(normals[i]);
        }
    }

    const int ni = nbSides;
    std::vector<int> triangles;
    // Exactly 4n + 1 triangles follow: n for the bottom, n + 1 for the top and 2n for the side.
    // Three sides give 13 triangles, 39 indices.
    triangles.reserve(12 * n + 3);
    auto add = [&triangles](int a, int b, int c)
    {
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
    };
    for (int k = 1; k < ni; ++k)
    {
        add(0, k, k + 1);
    }
    add(0, ni, 1);
    // The top winds opposite to the bottom, so the two caps face away from each other. The first
    // pass has k at the top centre and gives a triangle without area, which accounts for the 3 in
    // 12n + 3.
    for (int k = ni + 1; k <= 2 * ni; ++k)
    {
        add(k + 1, k, ni + 1);
    }
    add(ni + 2, 2 * ni + 1, ni + 1);
    for (int side = 0; side < ni; ++side)
    {
        // Each quad joins pair j to pair j + 2. With three sides the last j is 12, so its far edge
        // is the closing pair 14 and 15.
        const int j = 2 * ni + 2 + 2 * side;
        add(j + 2, j + 1, j);
        add(j + 2, j + 3, j + 1);
    }

    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
}

struct FlatArrays
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
};

// The flat layout: the centre, then rim point k at angle `angleOf(k)`; `closeRim` adds the triangle (1, n, 0)
// that closes a full disc, a sector gets (0, 0, 0) in its place.
template <class AngleOf>
FlatArrays MakeFlat(float radius, int nbSides, AngleOf angleOf, bool closeRim)
{
    const std::size_t n = static_cast<std::size_t>(nbSides);
    FlatArrays flat;
    flat.vertices.resize(n + 1);
    flat.normals.assign(n + 1, Vector3{0, 1, 0});
    flat.uv.resize(n + 1);
    flat.uv[0] = Vector2{0.5F, 0.5F};
    for (int k = 1; k <= nbSides; ++k)
    {
        const float phi = angleOf(k);
        const std::size_t i = static_cast<std::size_t>(k);
        flat.vertices[i] = Vector3{radius * std::cos(phi), 0, radius * std::sin(phi)};
        flat.uv[i] = RimUV(phi);
    }
    // Disc and sector both reach n + 1 triangles: n - 1 in the fan, one that closes the rim or is
    // empty, and one empty. Three sides give 12 indices.
    flat.triangles.reserve(3 * n + 3);
    for (int k = 1; k < nbSides; ++k)
    {
        flat.triangles.insert(flat.triangles.end(), {k + 1, k, 0});
    }
    if (closeRim)
    {
        flat.triangles.insert(flat.triangles.end(), {1, nbSides, 0});
    }
    else
    {
        flat.triangles.insert(flat.triangles.end(), {0, 0, 0});
    }
    flat.triangles.insert(flat.triangles.end(), {0, 0, 0});
    return flat;
}

void SetFlat(Mesh& mesh, FlatArrays&& flat)
{
    mesh.SetVertices(std::move(flat.vertices));
    mesh.SetNormals(std::move(flat.normals));
    mesh.SetUV(std::move(flat.uv));
    mesh.SetTriangles(std::move(flat.triangles));
}

} // namespace

Mesh ProceduralPrimitives::CreateMeshCone(float height, float bottomRadius, float topRadius, int nbSides)
{
    Mesh mesh;
    mesh.SetName("PPCone");
    mesh.Clear();
    CreateMeshCone(mesh, height, bottomRadius, topRadius, nbSides);
    return mesh;
}

// A refused side count leaves the caller's mesh exactly as it was; it is not cleared here.
void ProceduralPrimitives::CreateMeshCone(Mesh& mesh, float height, float bottomRadius, float topRadius, int nbSides)
{
    if (!EnoughSides("a cone", nbSides))
    {
        return;
    }
    FillConeFamily(mesh, height, bottomRadius, topRadius, nbSides, 0, height, 1, false);
}

Mesh ProceduralPrimitives::CreateMeshCylinder(float height, float radius, int nbSides)
{
    // A refused side count is therefore logged as "a cone", and the empty mesh is still renamed.
    Mesh mesh = CreateMeshCone(height, radius, radius, nbSides);
    mesh.SetName("PPCylinder");
    return mesh;
}

Mesh ProceduralPrimitives::CreateMeshCapsule(float height, float radius, int nbSides, int axis)
{
    Mesh mesh;
    CreateMeshCapsule(mesh, height, radius, radius, nbSides, axis);
    mesh.SetName("PPCapsule");
    return mesh;
}

void ProceduralPrimitives::CreateMeshCapsule(Mesh& mesh, float height, float bottomRadius, float topRadius, int nbSides,
                                             int axis)
{
    if (!EnoughSides("a capsule", nbSides))
    {
        return;
    }
    FillConeFamily(mesh, height, bottomRadius, topRadius, nbSides, -bottomRadius, height + topRadius, axis, true);
}

Mesh ProceduralPrimitives::CreateCircular(float radius, int nbSides)
{
    Mesh mesh;
    mesh.SetName("Circular");
    mesh.Clear();
    if (EnoughSides("a disc", nbSides))
    {
        SetFlat(mesh, MakeFlat(
                          radius, nbSides, [nbSides](int k) { return Theta(k, nbSides); }, true));
    }
    return mesh;
}

Mesh ProceduralPrimitives::CreateSector(float angle, float radius, int nbSides)
{
    if (!EnoughSides("a sector", nbSides))
    {
        Mesh empty;
        empty.SetName("Pie Chart");
        empty.Clear();
        return empty;
    }
    const float alpha = angle * DegToRad;
    // Dividing by n - 1 puts points on both edges: 90 degrees with 5 sides gives 0, 22.5, 45, 67.5
    // and 90. The side check above keeps the divisor at 2 or more.
    auto flat = MakeFlat(
        radius, nbSides,
        [alpha, nbSides](int k) { return alpha * static_cast<float>(k - 1) / static_cast<float>(nbSides - 1); }, false);
    Mesh mesh;
    mesh.SetName("Pie Chart");
    mesh.Clear();
    SetFlat(mesh, std::move(flat));
    return mesh;
}

} // namespace client
