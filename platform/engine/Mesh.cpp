/*
 * Each change stores its data and appends one step, so the record keeps growing with every
 * rebuild. Matching array lengths and valid triangle indices are up to the caller.
 */
#include "platform/engine/Mesh.hpp"

#include <utility>

namespace engine
{

void Mesh::SetName(std::string name)
{
    m_name = std::move(name);
    m_steps.push_back(MeshStep::Name);
}

// The name and the earlier steps stay; the vectors usually keep their capacity for refilling.
void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_triangles.clear();
    m_steps.push_back(MeshStep::Clear);
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_vertices = std::move(vertices);
    m_steps.push_back(MeshStep::Vertices);
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    m_normals = std::move(normals);
    m_steps.push_back(MeshStep::Normals);
}

void Mesh::SetUV(std::vector<Vector2> uv)
{
    m_uv = std::move(uv);
    m_steps.push_back(MeshStep::UV);
}

void Mesh::SetTriangles(std::vector<int> triangles)
{
    m_triangles = std::move(triangles);
    m_steps.push_back(MeshStep::Triangles);
}

} // namespace engine
