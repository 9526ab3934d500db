#pragma once

#include <memory>
#include <string>

#include "platform/engine/Mesh.hpp"
#include "platform/engine/Renderer.hpp"

namespace engine
{

// Draws a mesh built in code with a material named by its resource name.
class MeshRenderer : public Renderer
{
public:
    MeshRenderer() = default;

    // The mesh, made empty with the renderer; shared so that a mesh can be built once and drawn by many.
    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = mesh ? std::move(mesh) : std::make_shared<Mesh>(); }
    const std::string& materialName() const { return m_materialName; }
    void SetMaterialName(std::string name) { m_materialName = std::move(name); }

private:
    std::shared_ptr<Mesh> m_mesh = std::make_shared<Mesh>();
    std::string m_materialName;
};

} // namespace engine
