/*
 * Generates the box, sphere, capsule and quad meshes and compares them with a table of expected
 * counts and bounds, then with rules the geometry itself must keep: valid indices, repeatable
 * output, unit normals, outward winding and, for closed shapes, no holes. The table feeds two
 * fixtures: one runs over the whole table, the other over the rows marked closed, because a flat
 * quad has a border and cannot pass the hole check. A new shape is covered once it has a row in
 * the table.
 */
#include "engine/world/PrimitiveMesh.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace Engine;

// One expected mesh. The using-declaration for PrintTo sits in the same namespace because gtest
// looks its printer up by the argument's type.
struct PrimitiveCase
{
    const char* name;
    ePrimitiveType type;
    int vertices;
    int triangles;
    Bounds bounds;
    // False for a shape with a border. It switches off the away-from-centre check and keeps the
    // row out of the edge test.
    bool closed;
};

using TestSupport::PrintTo;

// A box corner needs a separate normal for each of the three sides that meet there, so the box has
// 6 × 4 = 24 vertices rather than 8, and 6 × 2 = 12 triangles.
const PrimitiveCase kPrimitives[] = {
    {.name = "Box",
     .type = ePrimitiveType::Box,
     .vertices = 24,
     .triangles = 12,
     .bounds = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
     .closed = true},
    // Poles plus 7 rings of 16; 16 cap triangles at each pole and 6 bands of 32.
    {.name = "Sphere",
     .type = ePrimitiveType::Sphere,
     .vertices = 114,
     .triangles = 224,
     .bounds = {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
     .closed = true},
    // Poles plus 4 rings per cap; 16 cap triangles at each pole and 7 bands of 32 (one is the straight side).
    {.name = "Capsule",
     .type = ePrimitiveType::Capsule,
     .vertices = 130,
     .triangles = 256,
     .bounds = {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
     .closed = true},
    {.name = "Quad",
     .type = ePrimitiveType::Quad,
     .vertices = 4,
     .triangles = 2,
     .bounds = {{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
     .closed = false},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase>
{
};

void ExpectNear(Vector3 _actual, Vector3 _expected, const char* _what)
{
    EXPECT_NEAR(_actual.x, _expected.x, 1e-5f) << _what;
    EXPECT_NEAR(_actual.y, _expected.y, 1e-5f) << _what;
    EXPECT_NEAR(_actual.z, _expected.z, 1e-5f) << _what;
}

TEST_P(PrimitiveMeshTest, HasItsCountsAndBounds)
{
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = PrimitiveMesh::Generate(c.type);
    EXPECT_EQ(mesh.vertexCount(), c.vertices);
    EXPECT_EQ(mesh.triangleCount(), c.triangles);
    EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
    // The other tests walk this list in steps of three and read two indices ahead, so a partial
    // triangle would run them off its end.
    EXPECT_EQ(mesh.triangles.size() % 3, 0u);
    ExpectNear(mesh.bounds.min, c.bounds.min, "min");
    ExpectNear(mesh.bounds.max, c.bounds.max, "max");
    for (const int index : mesh.triangles)
        ASSERT_TRUE(index >= 0 && index < mesh.vertexCount()) << index;
}

TEST_P(PrimitiveMeshTest, IsTheSameEveryTimeAndSharedOncePerType)
{
    const PrimitiveCase& c = GetParam();
    const Mesh a = PrimitiveMesh::Generate(c.type);
    const Mesh b = PrimitiveMesh::Generate(c.type);
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.triangles, b.triangles);
    // Compares addresses, not contents: two calls must hand out the same mesh object. The next
    // line ties that object's contents to a freshly generated mesh.
    EXPECT_EQ(PrimitiveMesh::Get(c.type).get(), PrimitiveMesh::Get(c.type).get());
    EXPECT_EQ(PrimitiveMesh::Get(c.type)->vertices, a.vertices);
}

// Winding is what back-face culling relies on: every triangle's Cross(b − a, c − a) agrees with its vertex
// normals, and on closed shapes (all centred on the origin, convex) points away from the centre.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardsWithUnitNormals)
{
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = PrimitiveMesh::Generate(c.type);
    for (const Vector3& n : mesh.normals)
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-5f);
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3)
    {
        const Vector3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
        const Vector3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
        const Vector3 v = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
        const Vector3 face = Vector3::Cross(b - a, v - a);
        // A triangle without area has a zero cross product, which points nowhere, so the direction
        // checks below would mean nothing for it.
        ASSERT_GT(face.magnitude(), 0.0f) << "degenerate triangle " << t / 3;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_GT(Vector3::Dot(face, mesh.normals[static_cast<std::size_t>(mesh.triangles[t + k])]), 0.0f)
                << "triangle " << t / 3;
        if (c.closed)
        {
            // The triangle's centroid stands for the direction away from the origin. On the box's
            // +x side the centroid has x = 0.5 and the cross product points along +x, so the
            // product is positive; reversed winding makes it negative.
            EXPECT_GT(Vector3::Dot(face, (a + b + v) / 3.0f), 0.0f) << "triangle " << t / 3;
        }
    }
    // The quad has no inside to point away from, so its side is pinned directly: it faces a viewer
    // who stands at negative z and looks forward.
    if (c.type == ePrimitiveType::Quad)
    {
        for (const Vector3& n : mesh.normals)
            EXPECT_EQ(n, -Vector3::forward());
    }
}

// A separate fixture type, so that its test can be given a shorter parameter list than its base.
class ClosedPrimitiveMeshTest : public PrimitiveMeshTest
{
};

// A closed shape has no holes: every edge, by position, is run once each way.
TEST_P(ClosedPrimitiveMeshTest, SharesEveryEdgeBothWays)
{
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = PrimitiveMesh::Generate(c.type);
    // Edges are matched by position because vertices with different normals are not shared.
    // Rounding to a ten-thousandth of a unit merges the box's 24 vertices into 8 corners and
    // absorbs small float differences.
    auto key = [](Vector3 _v)
    {
        auto q = [](float _f) { return static_cast<long>(std::lround(_f * 1e4f)); };
        return std::tuple{q(_v.x), q(_v.y), q(_v.z)};
    };
    std::map<std::pair<decltype(key({})), decltype(key({}))>, int> edges;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
        {
            const Vector3 from = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + k])];
            // The remainder closes the triangle: for k = 2 the edge runs from the third corner
            // back to the first.
            const Vector3 to = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + (k + 1) % 3])];
            ++edges[{key(from), key(to)}];
        }
    for (const auto& [edge, count] : edges)
    {
        // Neighbours with the same winding run their common edge in opposite directions. A count
        // of 2 means a flipped or doubled triangle, and a missing reverse means a gap.
        EXPECT_EQ(count, 1);
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end());
        EXPECT_EQ(reverse->second, 1);
    }
}

std::vector<PrimitiveCase> ClosedPrimitives()
{
    std::vector<PrimitiveCase> closed;
    for (const PrimitiveCase& c : kPrimitives)
        if (c.closed)
            closed.push_back(c);
    return closed;
}

INSTANTIATE_TEST_SUITE_P(Draw, PrimitiveMeshTest, ::testing::ValuesIn(kPrimitives), TestSupport::CaseName());
INSTANTIATE_TEST_SUITE_P(Draw, ClosedPrimitiveMeshTest, ::testing::ValuesIn(ClosedPrimitives()),
                         TestSupport::CaseName());

} // namespace
