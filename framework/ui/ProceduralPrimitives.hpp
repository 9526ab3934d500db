#pragma once

#include "platform/engine/Mesh.hpp"

namespace client
{

// Simple meshes built in code around the vertical axis with `nbSides` segments: cones (also truncated),
// cylinders, a crude capsule whose caps rise to a point, a flat disc and a flat sector. Each mesh gets its
// positions, normals, texture coordinates and triangles, set in that order. Fewer than three sides give a mesh
// with its name and nothing else, and one error line. Main thread only.
class ProceduralPrimitives
{
public:
    static constexpr int MinSides = 3;

    // "PPCone", cleared, then filled.
    static engine::Mesh CreateMeshCone(float height, float bottomRadius, float topRadius, int nbSides);
    // Fills `mesh` with the cone layout: 4n + 4 vertices centred on the origin, 12n + 3 indices.
    static void CreateMeshCone(engine::Mesh& mesh, float height, float bottomRadius, float topRadius, int nbSides);
    // A cone with equal radii, named "PPCylinder".
    static engine::Mesh CreateMeshCylinder(float height, float radius, int nbSides);
    // "PPCapsule": the cone layout whose centre points stand out by the radius, along `axis` (0 x, 2 z, else y).
    static engine::Mesh CreateMeshCapsule(float height, float radius, int nbSides, int axis);
    static void CreateMeshCapsule(engine::Mesh& mesh, float height, float bottomRadius, float topRadius, int nbSides,
                                  int axis);
    // A flat disc named "Circular": the centre and n rim points, 3n + 3 indices (the last three 0).
    static engine::Mesh CreateCircular(float radius, int nbSides);
    // A flat sector of `angle` degrees named "Pie Chart": its n rim points run from 0 to the angle, both included.
    static engine::Mesh CreateSector(float angle, float radius, int nbSides);
};

} // namespace client
