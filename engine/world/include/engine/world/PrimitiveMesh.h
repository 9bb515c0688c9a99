#pragma once

#include "engine/world/Mesh.h"

#include <memory>

namespace Engine
{

enum class ePrimitiveType
{
    Box,     // 1 × 1 × 1, centred
    Sphere,  // diameter 1, centred
    Capsule, // height 2 along y, diameter 1, centred
    Quad,    // 1 × 1 in the x–y plane, facing −z (towards a camera looking along +z)
};

// The primitive meshes, generated in code: the same type always gives the same vertices and triangles.
class PrimitiveMesh
{
public:
    // Round shapes: segments around the y axis, rings from pole to pole (a capsule has this many per cap).
    static constexpr int kSegments = 16;
    static constexpr int kSphereRings = 8;
    static constexpr int kCapsuleCapRings = 4;

    // One shared, immutable mesh per type.
    static std::shared_ptr<const Mesh> Get(ePrimitiveType _type);
    static Mesh Generate(ePrimitiveType _type);
};

} // namespace Engine
