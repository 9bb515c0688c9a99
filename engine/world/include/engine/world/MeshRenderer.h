#pragma once

#include "engine/Component.h"
#include "engine/world/Bounds.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/PrimitiveMesh.h"

#include <memory>
#include <vector>

namespace Engine
{

// Paints a mesh with the object's placement while active and enabled, for every camera whose culling mask
// has the object's layer. The mesh is shared and immutable; the first material paints it.
class MeshRenderer final : public Component
{
public:
    MeshRenderer() = default;
    explicit MeshRenderer(ePrimitiveType _primitive, Material _material = {});
    MeshRenderer(const MeshRenderer& _other) = default;

    const std::shared_ptr<const Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<const Mesh> _mesh) { m_Mesh = std::move(_mesh); }
    void SetMesh(ePrimitiveType _primitive) { m_Mesh = PrimitiveMesh::Get(_primitive); }

    // The first material (a default white lit one when the list is empty).
    const Material& material() const;
    // Replaces the first material (adds it to an empty list).
    void SetMaterial(Material _material);
    // The whole list: read a copy, change it, assign it back.
    const std::vector<Material>& materials() const { return m_Materials; }
    void SetMaterials(std::vector<Material> _materials) { m_Materials = std::move(_materials); }

    // World-space box around the placed mesh (a zero box at the object's position without a mesh).
    Bounds bounds() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::shared_ptr<const Mesh> m_Mesh;
    std::vector<Material> m_Materials;
};

} // namespace Engine
