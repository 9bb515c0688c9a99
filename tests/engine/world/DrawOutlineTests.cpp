/*
 * Checks the coloured rim that an Outline adds to the world draw list. A test builds a scene, puts
 * a box below a container that carries the outline, steps a frame and then reads the list, which
 * is in painting order. The rim is an item of its own, directly before its mesh and with the same
 * source id, so the tests tell the two apart by position or by count.
 */
#include "DrawTestSupport.h"

#include "engine/world/Outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{

using namespace DrawTests;

// In pixels, far below the rim's width of 1.5, so a missing rim cannot pass as rounding.
constexpr float kPixelEps = 1e-2f;
constexpr UI::Color kBrown{0.6f, 0.3f, 0.1f, 1.0f};
constexpr float kWidth = 1.5f;

// Starts inside out, with min above max, so the first vertex sets all four sides. An item without
// indices would leave it that way.
struct PixelBox
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
};

PixelBox BoxOf(const WorldDrawList& _list, const WorldDrawItem& _item)
{
    PixelBox box;
    for (int k = 0; k < _item.indexCount; ++k)
    {
        // The indices count from the start of the list's shared vertex array, not from the item's
        // first vertex.
        const UI::DrawVertex& v = _list.geometry.vertices[static_cast<std::size_t>(
            _list.geometry.indices[static_cast<std::size_t>(_item.firstIndex + k)])];
        box.minX = std::min(box.minX, v.position.x);
        box.minY = std::min(box.minY, v.position.y);
        box.maxX = std::max(box.maxX, v.position.x);
        box.maxY = std::max(box.maxY, v.position.y);
    }
    return box;
}

// A model as the game adds its outline: the outline on the model's container, the meshes below it.
class DrawOutline : public DrawTest
{
protected:
    // Returns the outline so that a test can change or disable it later; the box itself carries no
    // Outline.
    Outline& OutlineBox(MeshRenderer& _box)
    {
        GameObject* container = GameObject::Create("ModelContainer");
        _box.transform().SetParent(&container->transform(), true);
        Outline& outline = *container->AddComponent<Outline>();
        outline.OutlineColor = kBrown;
        outline.OutlineWidth = kWidth;
        return outline;
    }
};

TEST_F(DrawOutline, AnOutlinedBoxGetsARimItsWidthWideJustBeforeItself)
{
    MakeCamera({0, 0, -10});
    // Farther than the outlined box: painted first.
    const MeshRenderer& wall = MakeShape("Wall", {0, 0, 5}, {10, 10, 1});
    MeshRenderer& box = MakeShape("Box", {1, 2, 0});
    OutlineBox(box);
    Step();

    const WorldDrawList& list = CurrentWorldDrawList();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].source, wall.GetObjectId());
    EXPECT_EQ(list.items[1].source, box.GetObjectId()) << "the rim";
    EXPECT_EQ(list.items[2].source, box.GetObjectId()) << "the box over its rim";
    // The face seen square on is 240..320 x 520..600 (80 pixels a unit); the rim is its two triangles moved
    // 1.5 pixels eight ways.
    EXPECT_EQ(list.items[1].indexCount, 2 * 8 * 3);
    const PixelBox rim = BoxOf(list, list.items[1]);
    // Some of the eight moves run straight along an axis, so each side grows by the full width: x
    // from 238.5 to 321.5.
    EXPECT_NEAR(rim.minX, 240 - kWidth, kPixelEps);
    EXPECT_NEAR(rim.maxX, 320 + kWidth, kPixelEps);
    EXPECT_NEAR(rim.minY, 520 - kWidth, kPixelEps);
    EXPECT_NEAR(rim.maxY, 600 + kWidth, kPixelEps);
    const PixelBox face = BoxOf(list, list.items[2]);
    // The box over the rim keeps its own size.
    EXPECT_NEAR(face.minX, 240, kPixelEps);
    EXPECT_NEAR(face.maxY, 600, kPixelEps);
    const int rimVertex = list.geometry.indices[static_cast<std::size_t>(list.items[1].firstIndex)];
    EXPECT_EQ(list.geometry.vertices[static_cast<std::size_t>(rimVertex)].color, kBrown);
}

TEST_F(DrawOutline, OnlyAnEnabledOutlineRimsOnlyTheMeshesBelowIt)
{
    MakeCamera({0, 0, -10});
    MeshRenderer& box = MakeShape("Box", {1, 2, 0});
    const MeshRenderer& other = MakeShape("Other", {-2, 0, 0});
    Outline& outline = OutlineBox(box);
    Step();
    // Fetches the list on each call, so it counts the latest frame. An outlined mesh counts 2, its
    // rim and itself.
    const auto itemsOf = [](const Object& _source)
    {
        const auto& items = CurrentWorldDrawList().items;
        return std::ranges::count_if(items, [&](const WorldDrawItem& _item)
                                     { return _item.source == _source.GetObjectId(); });
    };
    EXPECT_EQ(itemsOf(box), 2);
    EXPECT_EQ(itemsOf(other), 1) << "not below the outline";

    outline.SetEnabled(false);
    Step();
    EXPECT_EQ(itemsOf(box), 1);

    // Enabled again first, so that the zero width alone explains the missing rim.
    outline.SetEnabled(true);
    outline.OutlineWidth = 0;
    Step();
    EXPECT_EQ(itemsOf(box), 1) << "no width, no rim";

    // The width is restored for the same reason: now just the inactive mesh can bring the count to
    // 0.
    outline.OutlineWidth = kWidth;
    box.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(itemsOf(box), 0) << "an inactive mesh draws no rim either";
}

} // namespace
