/*
 * Checks the arithmetic that turns anchors, pivot, sizeDelta and anchoredPosition into a rect and
 * a position, and the way back from offsets, world points and direct position writes. A table of
 * cases places a child in a 400×200 parent and rebuilds a copy from its offsets alone. The single
 * tests cover scaled parents, sizing against an edge, reparenting, resize hooks, instantiation and
 * flipping. Several of them change the same objects step by step, so later expectations build on
 * earlier steps.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace CoreUi
{
namespace
{

// A child inside a 400×200 parent whose pivot is at its centre (parent rect = (-200, -100, 400, 200)).
struct RectCase
{
    const char* name;
    // Size is the anchor span times the parent size, plus sizeDelta. AnchorsSpanLeftHalf: width
    // 0.5 × 400 + 10 = 210, height 1 × 200 + 0 = 200.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the pivot, so its origin is minus pivot times size: HorizontalStretchTopEdge
    // is 400×30 with pivot (0.5, 1), which gives (-200, -30).
    Rect expectedRect;         // local
    // The anchor reference plus anchoredPosition, where the reference lies between the two anchors
    // at the pivot's fraction. TopRightAnchorCentredPivot: (200, 100) + (-30, -30) = (170, 70).
    Vector2 expectedLocal;     // Transform local position x,y
    // offsetMin is anchoredPosition minus pivot times sizeDelta; offsetMax adds the remaining 1 -
    // pivot share instead. StretchWithInsets in x: 0 - 0.5 × -20 = 10 and 0 + 0.5 × -20 = -10.
    Vector2 expectedOffsetMin; // relative to the anchor corners
    Vector2 expectedOffsetMax;
};

using TestSupport::PrintTo;

const RectCase kRectCases[] = {
    {.name = "CentredFixedSize",
     .anchorMin = {0.5f, 0.5f},
     .anchorMax = {0.5f, 0.5f},
     .pivot = {0.5f, 0.5f},
     .sizeDelta = {100, 50},
     .anchoredPosition = {0, 0},
     .expectedRect = {-50, -25, 100, 50},
     .expectedLocal = {0, 0},
     .expectedOffsetMin = {-50, -25},
     .expectedOffsetMax = {50, 25}},
    {.name = "BottomLeftAnchorAndPivot",
     .anchorMin = {0, 0},
     .anchorMax = {0, 0},
     .pivot = {0, 0},
     .sizeDelta = {100, 50},
     .anchoredPosition = {10, 20},
     .expectedRect = {0, 0, 100, 50},
     .expectedLocal = {-190, -80},
     .expectedOffsetMin = {10, 20},
     .expectedOffsetMax = {110, 70}},
    {.name = "TopRightAnchorCentredPivot",
     .anchorMin = {1, 1},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 0.5f},
     .sizeDelta = {40, 40},
     .anchoredPosition = {-30, -30},
     .expectedRect = {-20, -20, 40, 40},
     .expectedLocal = {170, 70},
     .expectedOffsetMin = {-50, -50},
     .expectedOffsetMax = {-10, -10}},
    {.name = "FullStretch",
     .anchorMin = {0, 0},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 0.5f},
     .sizeDelta = {0, 0},
     .anchoredPosition = {0, 0},
     .expectedRect = {-200, -100, 400, 200},
     .expectedLocal = {0, 0},
     .expectedOffsetMin = {0, 0},
     .expectedOffsetMax = {0, 0}},
    {.name = "StretchWithInsets",
     .anchorMin = {0, 0},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 0.5f},
     .sizeDelta = {-20, -40},
     .anchoredPosition = {0, 0},
     .expectedRect = {-190, -80, 380, 160},
     .expectedLocal = {0, 0},
     .expectedOffsetMin = {10, 20},
     .expectedOffsetMax = {-10, -20}},
    {.name = "HorizontalStretchTopEdge",
     .anchorMin = {0, 1},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 1},
     .sizeDelta = {0, 30},
     .anchoredPosition = {0, 0},
     .expectedRect = {-200, -30, 400, 30},
     .expectedLocal = {0, 100},
     .expectedOffsetMin = {0, -30},
     .expectedOffsetMax = {0, 0}},
    {.name = "PivotTopLeftOffsetPosition",
     .anchorMin = {0.5f, 0.5f},
     .anchorMax = {0.5f, 0.5f},
     .pivot = {0, 1},
     .sizeDelta = {60, 20},
     .anchoredPosition = {5, -5},
     .expectedRect = {0, -20, 60, 20},
     .expectedLocal = {5, -5},
     .expectedOffsetMin = {5, -25},
     .expectedOffsetMax = {65, -5}},
    {.name = "AnchorsSpanLeftHalf",
     .anchorMin = {0, 0},
     .anchorMax = {0.5f, 1},
     .pivot = {0, 0},
     .sizeDelta = {10, 0},
     .anchoredPosition = {0, 0},
     .expectedRect = {0, 0, 210, 200},
     .expectedLocal = {-200, -100},
     .expectedOffsetMin = {0, 0},
     .expectedOffsetMax = {10, 0}},
};

class CoreRect : public UiTest, public ::testing::WithParamInterface<RectCase>
{
};

TEST_P(CoreRect, AnchorsPivotAndSizeGiveRectPlacementAndOffsets)
{
    const RectCase& c = GetParam();
    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& child = MakeRect(parent.gameObject(), "Child", c.anchorMin, c.anchorMax, c.sizeDelta,
                                    c.anchoredPosition, c.pivot);

    ExpectRect(child.rect(), c.expectedRect, "rect");
    ExpectNear({child.transform().localPosition.x, child.transform().localPosition.y}, c.expectedLocal,
               "local");
    ExpectNear(child.offsetMin(), c.expectedOffsetMin, "offsetMin");
    ExpectNear(child.offsetMax(), c.expectedOffsetMax, "offsetMax");

    // Writing the offsets back gives the same rect.
    RectTransform& copy =
        MakeRect(parent.gameObject(), "Copy", c.anchorMin, c.anchorMax, {0, 0}, {0, 0}, c.pivot);
    // The second write must leave the first corner in place. sizeDelta then ends as max minus min,
    // and anchoredPosition as min plus pivot times sizeDelta. For StretchWithInsets in x: -10 - 10
    // = -20 and 10 + 0.5 × -20 = 0.
    copy.SetOffsetMin(c.expectedOffsetMin);
    copy.SetOffsetMax(c.expectedOffsetMax);
    ExpectRect(copy.rect(), c.expectedRect, "rect from offsets");
    ExpectNear(copy.anchoredPosition(), c.anchoredPosition, "anchoredPosition from offsets");
    ExpectNear(copy.sizeDelta(), c.sizeDelta, "sizeDelta from offsets");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreRect, ::testing::ValuesIn(kRectCases), TestSupport::CaseName());

using CoreRectTransform = UiTest;

TEST_F(CoreRectTransform, WorldCornersFollowScaleAndParentsInOrderBlTlTrBr)
{
    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.transform().localPosition = {500, 800, 0};
    parent.transform().localScale = {2, 2, 1};
    RectTransform& child =
        MakeRect(parent.gameObject(), "Child", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 0}, {0, 0});
    const auto corners = child.GetWorldCorners();
    // The child's pivot is its bottom-left corner, which lands at x = 500 + 2 × 10 = 520 and y =
    // 800. The parent's scale turns 100×50 into 200×100, so the opposite corner is (720, 900).
    const Vector2 expected[4] = {{520, 800}, {520, 900}, {720, 900}, {720, 800}};
    for (int i = 0; i < 4; ++i)
        ExpectNear({corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].y},
                   expected[i], "corner");
    // (620 - 520) / 2 = 50 and (850 - 800) / 2 = 25, the middle of the child.
    ExpectNear(child.InverseTransformPoint({620, 850, 0}), {50, 25}, "world to local");
    const Vector3 back = child.TransformPoint({50, 25});
    ExpectNear({back.x, back.y}, {620, 850}, "local to world");
}

TEST_F(CoreRectTransform, SizeWithCurrentAnchorsAndInsetFromParentEdge)
{
    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& stretched = MakeRect(parent.gameObject(), "Stretched", {0, 0}, {1, 1}, {0, 0});
    // The anchors already span the parent's 400, so a width of 300 needs sizeDelta 300 - 400 =
    // -100. The height must not change.
    stretched.SetSizeWithCurrentAnchors(eAxis::Horizontal, 300);
    EXPECT_NEAR(stretched.rect().width, 300, kEps);
    EXPECT_NEAR(stretched.sizeDelta().x, -100, kEps);
    EXPECT_NEAR(stretched.rect().height, 200, kEps);

    struct EdgeCase
    {
        eEdge edge;
        Rect expectedInParent; // the child's rect in the parent's local space
    };
    // The parent spans -200 to 200 in x and -100 to 100 in y. Inset 10 and size 40 give x = -200 +
    // 10 = -190 for Left and 200 - 10 - 40 = 150 for Right. The other axis keeps its centred size
    // of 100.
    const EdgeCase edges[] = {
        {eEdge::Left, {-190, -50, 40, 100}},
        {eEdge::Right, {150, -50, 40, 100}},
        {eEdge::Bottom, {-50, -90, 100, 40}},
        {eEdge::Top, {-50, 50, 100, 40}},
    };
    for (const EdgeCase& e : edges)
    {
        // A new child for each edge, so that none starts from the anchors and size left by the
        // edge before.
        RectTransform& child = MakeRect(parent.gameObject(), "Edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        child.SetInsetAndSizeFromParentEdge(e.edge, 10, 40);
        const Rect r = child.rect();
        const Vector3 p = child.transform().localPosition;
        // Adding the local position moves the rect from the child's space to the parent's; this is
        // enough because the child is neither scaled nor rotated.
        ExpectRect({r.x + p.x, r.y + p.y, r.width, r.height}, e.expectedInParent, "edge placement");
    }
}

TEST_F(CoreRectTransform, DirectLocalPositionWritesAndReparentingKeepPlacementConsistent)
{
    RectTransform& a = RectTransform::CreateObject("A");
    a.SetSizeDelta({400, 200});
    RectTransform& child = MakeRect(a.gameObject(), "Child", {0, 0}, {0, 0}, {50, 50}, {30, 40});
    // Anchor reference of (0,0) in A's centred rect is (-200,-100).
    child.transform().localPosition = {-150, -50, 0};
    // (-150, -50) minus (-200, -100) is (50, 50), which replaces the (30, 40) the child was made
    // with.
    ExpectNear(child.anchoredPosition(), {50, 50}, "anchoredPosition after a local write");

    // Moving to a parent of another size keeps the world position (engine default) and derives the new
    // anchored position from it.
    RectTransform& b = RectTransform::CreateObject("B");
    b.SetSizeDelta({100, 100});
    b.transform().localPosition = {1000, 0, 0};
    const Vector3 world = child.transform().position();
    child.gameObject().SetParent(&b.gameObject());
    const Vector3 after = child.transform().position();
    ExpectNear({after.x, after.y}, {world.x, world.y}, "world kept");
    // B is 100×100 around (1000, 0), so its bottom-left corner, the child's anchor, is at (950,
    // -50) in world space. The result is the world position minus that corner.
    ExpectNear(child.anchoredPosition(), {world.x - 1000 + 50, world.y + 50}, "anchoredPosition in B");
}

TEST_F(CoreRectTransform, ParentResizeRaisesRectResizedOnlyWhereSizesChange)
{
    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& stretch = MakeRect(parent.gameObject(), "Stretch", {0, 0}, {1, 1}, {0, 0});
    RectTransform& fixed = MakeRect(parent.gameObject(), "Fixed", {0, 0}, {0, 0}, {50, 50}, {25, 25});
    // Stretches along x only. Its height is fixed at 20, so only a change in the width of Stretch
    // resizes it.
    RectTransform& grandchild = MakeRect(stretch.gameObject(), "Grandchild", {0, 0}, {1, 0}, {0, 20});
    for (RectTransform* rt : {&parent, &stretch, &fixed, &grandchild})
        rt->gameObject().AddComponent<CanvasHookRecorder>();
    CanvasHookRecorder::Journal().clear();

    // Hooks arrive parent first, then down the tree. Fixed is 50×50 whatever the parent's size, so
    // it moves without an entry.
    parent.SetSizeDelta({500, 200});
    EXPECT_EQ(
        CanvasHookRecorder::Journal(),
        (std::vector<std::string>{"Parent:RectResized", "Stretch:RectResized", "Grandchild:RectResized"}));
    EXPECT_NEAR(grandchild.rect().width, 500, kEps);
    // The fixed child stays on the moved bottom-left corner.
    EXPECT_NEAR(fixed.transform().localPosition.x, -250 + 25, kEps);

    CanvasHookRecorder::Journal().clear();
    parent.SetSizeDelta({500, 300}); // grandchild's height does not depend on the parent's
    EXPECT_EQ(CanvasHookRecorder::Journal(),
              (std::vector<std::string>{"Parent:RectResized", "Stretch:RectResized"}));

    CanvasHookRecorder::Journal().clear();
    // Grandchild becomes inactive along with Stretch, so both lose the hook, yet its width must
    // still come out as 600.
    stretch.gameObject().SetActive(false);
    parent.SetSizeDelta({600, 300}); // inactive objects get no hook but still follow
    EXPECT_EQ(CanvasHookRecorder::Journal(), (std::vector<std::string>{"Parent:RectResized"}));
    EXPECT_NEAR(grandchild.rect().width, 600, kEps);

    CanvasHookRecorder::Journal().clear();
    parent.SetAnchoredPosition({10, 10}); // moving is not resizing
    EXPECT_TRUE(CanvasHookRecorder::Journal().empty());
}

TEST_F(CoreRectTransform, InstantiatedUnderAnotherParentKeepsAnchoredPositionAndSize)
{
    GameObject* templ = GameObject::CreateTemplate("Template");
    RectTransform& rt = *templ->AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({80, 30});
    rt.SetAnchoredPosition({10, -10});

    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.SetSizeDelta({400, 200});
    // SetParent keeps the world position, but instantiating under a parent keeps the anchored
    // values and derives the placement from them: top-left corner (-200, 100) + (10, -10) = (-190,
    // 90).
    GameObject* clone = GameObject::Instantiate(*templ, &parent.gameObject());
    RectTransform& cloneRect = *clone->GetComponent<RectTransform>();
    ExpectNear(cloneRect.anchoredPosition(), {10, -10}, "anchoredPosition");
    ExpectRect(cloneRect.rect(), {0, -30, 80, 30}, "rect");
    ExpectNear({clone->transform().localPosition.x, clone->transform().localPosition.y}, {-190, 90}, "local");
}

TEST_F(CoreRectTransform, FlipLayoutMirrorsOneAxisOrSwapsBoth)
{
    RectTransform& parent = RectTransform::CreateObject("Parent");
    parent.SetSizeDelta({400, 200});
    RectTransform& bar = MakeRect(parent.gameObject(), "Bar", {0, 0}, {0.25f, 1}, {10, 0}, {5, 0}, {0, 0.5f});
    RectTransform& child = MakeRect(bar.gameObject(), "Child", {0, 0}, {0, 0}, {20, 20}, {3, 4}, {0, 0});

    // Mirroring in x turns a fraction f into 1 - f and exchanges the two anchors, so 0 and 0.25
    // become 0.75 and 1. The pivot goes from 0 to 1 and the position changes sign, while y values
    // stay. The last argument carries the flip down to the child.
    RectTransformUtility::FlipLayoutOnAxis(bar, eAxis::Horizontal, false, true);
    ExpectNear(bar.pivot(), {1, 0.5f}, "pivot");
    ExpectNear(bar.anchorMin(), {0.75f, 0}, "anchorMin");
    ExpectNear(bar.anchorMax(), {1, 1}, "anchorMax");
    ExpectNear(bar.anchoredPosition(), {-5, 0}, "anchoredPosition");
    ExpectNear(child.anchorMin(), {1, 0}, "child mirrored too");
    ExpectNear(child.anchoredPosition(), {-3, 4}, "child position");

    // With the third argument true only the pivot is mirrored, from 1 back to 0. The anchors from
    // the first flip remain, and the swap below starts from this state.
    RectTransformUtility::FlipLayoutOnAxis(bar, eAxis::Horizontal, true, false);
    ExpectNear(bar.pivot(), {0, 0.5f}, "pivot only");
    ExpectNear(bar.anchorMin(), {0.75f, 0}, "anchors kept");

    // Exchanges x and y in each property: pivot (0, 0.5) becomes (0.5, 0) and sizeDelta (10, 0)
    // becomes (0, 10). The position ending as (0, -5) also shows that the pivot flip left it
    // alone.
    RectTransformUtility::FlipLayoutAxes(bar, false, false);
    ExpectNear(bar.pivot(), {0.5f, 0}, "pivot swapped");
    ExpectNear(bar.sizeDelta(), {0, 10}, "size swapped");
    ExpectNear(bar.anchorMin(), {0, 0.75f}, "anchorMin swapped");
    ExpectNear(bar.anchorMax(), {1, 1}, "anchorMax swapped");
    ExpectNear(bar.anchoredPosition(), {0, -5}, "position swapped");
}

} // namespace
} // namespace CoreUi
