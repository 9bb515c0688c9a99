/*
 * Fits a mesh's bounding box to its vertices; it must run again after they change.
 */
#include "engine/world/Mesh.h"

namespace Engine
{

void Mesh::RecalculateBounds()
{
    if (vertices.empty())
    {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    bounds = {vertices.front(), vertices.front()};
    for (const Vector3& v : vertices)
        bounds.Encapsulate(v);
}

} // namespace Engine
