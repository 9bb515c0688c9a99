/*
 * Pairs a mesh with its materials and is registered with WorldRenderer while enabled.
 */
#include "engine/world/MeshRenderer.h"

#include "ObjectPlacement.h"

#include "engine/world/WorldRenderer.h"

namespace Engine
{

MeshRenderer::MeshRenderer(ePrimitiveType _primitive, Material _material)
    : m_Mesh(PrimitiveMesh::Get(_primitive)), m_Materials{std::move(_material)}
{
}

const Material& MeshRenderer::material() const
{
    // Static, so the returned reference stays valid when there are no materials.
    static const Material fallback;
    return m_Materials.empty() ? fallback : m_Materials.front();
}

void MeshRenderer::SetMaterial(Material _material)
{
    // Replaces the first material and leaves the others as they are.
    if (m_Materials.empty())
        m_Materials.push_back(std::move(_material));
    else
        m_Materials.front() = std::move(_material);
}

// Encloses the eight placed corners of the mesh's local box, so a rotated object can get a looser
// box than its vertices need: a unit cube turned 45 degrees about y becomes about 1.41 wide.
// Without a mesh the box is a point at the object's origin.
Bounds MeshRenderer::bounds() const
{
    const WorldDrawing::ObjectPlacement placement(transform());
    if (m_Mesh == nullptr)
        return {placement.origin, placement.origin};
    Bounds result{placement.Point(m_Mesh->bounds.Corner(0)), placement.Point(m_Mesh->bounds.Corner(0))};
    for (int i = 1; i < 8; ++i)
        result.Encapsulate(placement.Point(m_Mesh->bounds.Corner(i)));
    return result;
}

void MeshRenderer::OnEnabled()
{
    WorldRenderer::Register(*this);
}

void MeshRenderer::OnDisabled()
{
    WorldRenderer::Unregister(*this);
}

} // namespace Engine
