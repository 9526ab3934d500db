#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace engine
{

// What was done to a mesh, in order; a renderer binding uploads the arrays, tests read the record.
enum class MeshStep : std::uint8_t
{
    Name,
    Clear,
    Vertices,
    Normals,
    UV,
    Triangles,
};

// A mesh built in code: its name, vertex positions, normals, one set of texture coordinates and a triangle
// index list. Headless it only holds the arrays and records every change in `steps`. Main thread only.
class Mesh
{
public:
    Mesh() = default;

    const std::string& name() const { return m_name; }
    void SetName(std::string name);
    // Drops every array.
    void Clear();

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<int>& triangles() const { return m_triangles; }
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetTriangles(std::vector<int> triangles);

    const std::vector<MeshStep>& steps() const { return m_steps; }

private:
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<int> m_triangles;
    std::vector<MeshStep> m_steps;
};

} // namespace engine
