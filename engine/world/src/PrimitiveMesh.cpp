#include "engine/world/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float kHalf = 0.5f;
constexpr float kCapsuleHalfHeight = 1.0f;

// A flat square face of side `_side` at `_center`, seen from the side `_normal` points to. `_up` lies in the
// face; with right = Cross(normal, up) the corners run clockwise seen from the front.
void AddFace(Mesh& _mesh, Vector3 _center, Vector3 _normal, Vector3 _up, float _side)
{
    const Vector3 right = Vector3::Cross(_normal, _up) * (_side * kHalf);
    const Vector3 up = _up * (_side * kHalf);
    const int base = _mesh.vertexCount();
    for (const Vector3 corner :
         {_center - right - up, _center - right + up, _center + right + up, _center + right - up})
    {
        _mesh.vertices.push_back(corner);
        _mesh.normals.push_back(_normal);
    }
    for (const int i : {0, 1, 2, 0, 2, 3})
        _mesh.triangles.push_back(base + i);
}

Mesh Box()
{
    Mesh mesh;
    const std::array<std::array<Vector3, 2>, 6> faces{{
        {Vector3::right(), Vector3::up()},
        {-Vector3::right(), Vector3::up()},
        {Vector3::up(), Vector3::forward()},
        {-Vector3::up(), -Vector3::forward()},
        {Vector3::forward(), Vector3::up()},
        {-Vector3::forward(), Vector3::up()},
    }};
    for (const auto& [normal, up] : faces)
        AddFace(mesh, normal * kHalf, normal, up, 1.0f);
    return mesh;
}

Mesh Quad()
{
    Mesh mesh;
    AddFace(mesh, Vector3::zero(), -Vector3::forward(), Vector3::up(), 1.0f);
    return mesh;
}

// One ring of a surface of revolution about y: its radius and height, and the normal's radial and y parts.
struct ProfilePoint
{
    float radius, y, normalRadial, normalY;
};

// Rings of a hemisphere cap of radius 0.5 centred at `_centreY`, from the pole (excluded) to the equator
// (included); `_sign` +1 for the top cap, −1 for the bottom one (listed from the equator down then).
void AddCapRings(std::vector<ProfilePoint>& _profile, float _centreY, float _sign, int _rings)
{
    for (int i = 1; i <= _rings; ++i)
    {
        const int step = _sign > 0 ? i : _rings + 1 - i;
        const float polar =
            static_cast<float>(step) * std::numbers::pi_v<float> * 0.5f / static_cast<float>(_rings);
        const float s = std::sin(polar);
        const float c = std::cos(polar) * _sign;
        _profile.push_back({kHalf * s, _centreY + kHalf * c, s, c});
    }
}

// A closed surface of revolution: a pole vertex above, the rings of `_profile` top to bottom, a pole below.
Mesh Lathe(const std::vector<ProfilePoint>& _profile, float _topY, float _bottomY)
{
    Mesh mesh;
    const int segments = PrimitiveMesh::kSegments;
    mesh.vertices.push_back({0, _topY, 0});
    mesh.normals.push_back(Vector3::up());
    for (const ProfilePoint& p : _profile)
        for (int j = 0; j < segments; ++j)
        {
            const float angle =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.vertices.push_back({p.radius * c, p.y, p.radius * s});
            mesh.normals.push_back(Vector3{p.normalRadial * c, p.normalY, p.normalRadial * s}.normalized());
        }
    const int bottom = mesh.vertexCount();
    mesh.vertices.push_back({0, _bottomY, 0});
    mesh.normals.push_back(-Vector3::up());

    auto ring = [](int _ring, int _j)
    { return 1 + _ring * PrimitiveMesh::kSegments + (_j % PrimitiveMesh::kSegments); };
    const int rings = static_cast<int>(_profile.size());
    for (int j = 0; j < segments; ++j)
    {
        mesh.triangles.insert(mesh.triangles.end(), {0, ring(0, j + 1), ring(0, j)});
        for (int r = 0; r + 1 < rings; ++r)
        {
            const int a = ring(r, j), b = ring(r, j + 1), c = ring(r + 1, j), d = ring(r + 1, j + 1);
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c, b, d, c});
        }
        mesh.triangles.insert(mesh.triangles.end(), {ring(rings - 1, j), ring(rings - 1, j + 1), bottom});
    }
    return mesh;
}

Mesh Sphere()
{
    std::vector<ProfilePoint> profile;
    for (int i = 1; i < PrimitiveMesh::kSphereRings; ++i)
    {
        const float polar = static_cast<float>(i) * std::numbers::pi_v<float> /
                            static_cast<float>(PrimitiveMesh::kSphereRings);
        const float s = std::sin(polar);
        const float c = std::cos(polar);
        profile.push_back({kHalf * s, kHalf * c, s, c});
    }
    return Lathe(profile, kHalf, -kHalf);
}

Mesh Capsule()
{
    // Two caps whose equators are joined by the straight side.
    const float capCentre = kCapsuleHalfHeight - kHalf;
    std::vector<ProfilePoint> profile;
    AddCapRings(profile, capCentre, 1.0f, PrimitiveMesh::kCapsuleCapRings);
    AddCapRings(profile, -capCentre, -1.0f, PrimitiveMesh::kCapsuleCapRings);
    return Lathe(profile, kCapsuleHalfHeight, -kCapsuleHalfHeight);
}

// Generators in ePrimitiveType order.
constexpr std::array<Mesh (*)(), 4> kGenerators{Box, Sphere, Capsule, Quad};

} // namespace

Mesh PrimitiveMesh::Generate(ePrimitiveType _type)
{
    Mesh mesh = kGenerators.at(static_cast<std::size_t>(_type))();
    mesh.RecalculateBounds();
    return mesh;
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get(ePrimitiveType _type)
{
    static const auto meshes = []
    {
        std::array<std::shared_ptr<const Mesh>, kGenerators.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = std::make_shared<const Mesh>(Generate(static_cast<ePrimitiveType>(i)));
        return all;
    }();
    return meshes.at(static_cast<std::size_t>(_type));
}

} // namespace Engine
