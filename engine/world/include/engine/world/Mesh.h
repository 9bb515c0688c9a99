#pragma once

#include "engine/Math.h"
#include "engine/world/Bounds.h"

#include <vector>

namespace Engine
{

// Triangles in an object's local space. Each triangle (three indices) runs clockwise seen from its front,
// so Cross(b - a, c - a) points out of the front face; one unit normal per vertex for shading.
struct Mesh
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    Bounds bounds;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Bounds of the vertices (a zero box at the origin when there are none).
    void RecalculateBounds();
};

} // namespace Engine
