/*
 * Drives canvases through whole headless frames and checks what comes out: scale factors, draw
 * lists, group state and clip rectangles. The tests build small object trees, set up their
 * components and then call Step, because depths, clips and canvas scale are settled by a frame and
 * not by the setters. CurrentDrawLists is read after that step, and its commands and vertices are
 * compared with numbers worked out by hand. The scaler table sets its own screen sizes;
 * CanvasGroup queries and change notices are checked without waiting for a frame.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/Application.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

#include <cmath>

namespace CoreUi
{
namespace
{

struct ScalerCase
{
    const char* name;
    eScaleMode mode;
    Vector2 screen;
    float match;
    // Both the value ComputeScaleFactor must return for `screen` and the factor the canvas must
    // hold after a frame.
    float expected;
};

using TestSupport::PrintTo;

const ScalerCase kScalerCases[] = {
    {.name = "ReferenceScreen",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {1080, 1920},
     .match = 0.3f,
     .expected = 1.0f},
    {.name = "HalfScreen",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {540, 960},
     .match = 0.0f,
     .expected = 0.5f},
    {.name = "TallScreenMatchWidth",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {1080, 2400},
     .match = 0.0f,
     .expected = 1.0f},
    {.name = "TallScreenMatchHeight",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {1080, 2400},
     .match = 1.0f,
     .expected = 1.25f},
    {.name = "TallScreenHalfway",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {1080, 2400},
     .match = 0.5f,
     .expected = std::sqrt(1.25f)},
    {.name = "WideScreenHalfwayIsLogBlend",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {2160, 1920},
     .match = 0.5f,
     .expected = std::sqrt(2.0f)},
    {.name = "MatchAboveOneClamps",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {1080, 2400},
     .match = 7.0f,
     .expected = 1.25f},
    {.name = "EmptyScreen",
     .mode = eScaleMode::ScaleWithScreenSize,
     .screen = {0, 0},
     .match = 0.0f,
     .expected = 1.0f},
    {.name = "ConstantPixelSize",
     .mode = eScaleMode::ConstantPixelSize,
     .screen = {540, 960},
     .match = 0.0f,
     .expected = 2.0f},
};

class CoreScaler : public UiTest, public ::testing::WithParamInterface<ScalerCase>
{
};

// Asks the scaler directly first, then runs a frame and checks that the canvas took the same
// factor and that its root rect, once scaled, covers the screen exactly.
TEST_P(CoreScaler, ScaleFactorAndScreenCoveringRootRect)
{
    const ScalerCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    RectTransform& root = RectTransform::CreateObject("Canvas");
    Canvas& canvas = *root.gameObject().AddComponent<Canvas>();
    CanvasScaler& scaler = *root.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    // Set in every row, but it may show up only under ConstantPixelSize; the ScaleWithScreenSize
    // rows fail if it leaks into their result.
    scaler.SetScaleFactor(2.0f);
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, kEps);

    Step();
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, kEps);
    // The EmptyScreen row ends here: its factor has been checked, and there is no screen area for
    // the root rect to cover.
    if (c.screen.x <= 0)
        return;
    // The rect is in canvas units, so size times factor gives the screen back: 540×960 at 0.5 is
    // 1080×1920 units, and at the constant factor 2 it is 270×480.
    ExpectNear(root.rect().size(), {c.screen.x / c.expected, c.screen.y / c.expected}, "canvas size");
    const auto corners = root.GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {0, 0}, "bottom-left on the screen corner");
    ExpectNear({corners[2].x, corners[2].y}, c.screen, "top-right on the screen corner");
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreScaler, ::testing::ValuesIn(kScalerCases), TestSupport::CaseName());

// Adds an Image on a new child of `_parent`. Later calls add later siblings, and the depth checks
// below rely on that order being the paint order.
Image& MakeImage(GameObject& _parent, const std::string& _name, Vector2 _size = {100, 100},
                 Vector2 _position = {0, 0})
{
    RectTransform& rt = RectTransform::CreateObject(_name, &_parent);
    rt.SetSizeDelta(_size);
    rt.SetAnchoredPosition(_position);
    return *rt.gameObject().AddComponent<Image>();
}

using CoreDrawLists = UiTest;

// Canvases are created out of sorting order, so creation order cannot account for the result. Five
// lists come from six canvases because Nested draws into Overlay's list, while Popup overrides
// sorting and gets its own.
TEST_F(CoreDrawLists, ListsAreSortedNestedCanvasesShareOrOwnLists)
{
    OrthographicCanvasCamera camera;
    Canvas& high = MakeCanvas("High", 5);
    Canvas& overlay = MakeCanvas("Overlay", 0);
    Canvas& low = MakeCanvas("Low", -1);
    Canvas& cameraCanvas = MakeCanvas("CameraCanvas", 0);
    cameraCanvas.SetRenderMode(eRenderMode::ScreenSpaceCamera);
    cameraCanvas.SetWorldCamera(&camera);
    for (Canvas* c : {&high, &low, &cameraCanvas})
        MakeImage(c->gameObject(), c->gameObject().name + "Image");

    Image& first = MakeImage(overlay.gameObject(), "First");
    RectTransform& nestedRect = RectTransform::CreateObject("Nested", &overlay.gameObject());
    Canvas& nested = *nestedRect.gameObject().AddComponent<Canvas>();
    Image& inNested = MakeImage(nestedRect.gameObject(), "InNested");
    RectTransform& popupRect = RectTransform::CreateObject("Popup", &overlay.gameObject());
    Canvas& popup = *popupRect.gameObject().AddComponent<Canvas>();
    // Without the override Popup would share Overlay's list as Nested does; with it, order 10
    // competes with the root canvases and lands above High's 5.
    popup.SetOverrideSorting(true);
    popup.SetSortingOrder(10);
    Image& inPopup = MakeImage(popupRect.gameObject(), "InPopup");
    Image& last = MakeImage(overlay.gameObject(), "Last");
    Step();

    const auto& lists = CurrentDrawLists();
    // Stops the test on a wrong count, since the loop below indexes the five-element `orders` by
    // the list's position.
    ASSERT_EQ(lists.size(), 5u);
    // Camera canvases first; overlays above them whatever their order, then by sorting order.
    const int orders[] = {0, -1, 0, 5, 10};
    for (std::size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i].sortingOrder, orders[i]) << i;
    // renderOrder is the index of the list a canvas draws into, not its sorting order; that is why
    // Overlay and Nested both report 2.
    EXPECT_EQ(cameraCanvas.renderOrder(), 0);
    EXPECT_EQ(low.renderOrder(), 1);
    EXPECT_EQ(overlay.renderOrder(), 2);
    EXPECT_EQ(nested.renderOrder(), 2);
    EXPECT_EQ(popup.renderOrder(), 4);

    // The overlay list paints First, InNested, Last in hierarchy order; same white sprite → one batch.
    EXPECT_EQ(first.depth(), 0);
    // Depth counts through a whole draw list, not one canvas: InNested takes 1 between Overlay's
    // own two images, and InPopup starts again at 0 in its separate list.
    EXPECT_EQ(inNested.depth(), 1);
    EXPECT_EQ(last.depth(), 2);
    EXPECT_EQ(inPopup.depth(), 0);
    ASSERT_EQ(lists[2].commands.size(), 1u);
    // Three quads of 4 vertices and 6 indices each make 12 and 18.
    EXPECT_EQ(lists[2].commands[0].vertices.size(), 12u);
    EXPECT_EQ(lists[2].commands[0].indices.size(), 18u);
    // Sharing a draw list does not merge the canvases' graphics: Overlay holds First and Last, and
    // InNested stays registered with Nested.
    ASSERT_EQ(overlay.graphics().size(), 2u);
    EXPECT_EQ(overlay.graphics()[1].Get(), &last);
    ASSERT_EQ(nested.graphics().size(), 1u);
    EXPECT_EQ(nested.graphics()[0].Get(), &inNested);

    // Screen placement: a centred 100×100 image on the 1080×1920 overlay.
    const DrawVertex& v0 = lists[4].commands[0].vertices[0];
    // The overlay's centre is (540, 960); minus half of 100 on both axes gives (490, 910).
    ExpectNear(v0.position, {490, 910}, "first vertex of the popup image");

    // A disabled graphic is no longer drawn and has no depth.
    first.SetEnabled(false);
    // Depths are handed out again during the frame, so the remaining images close the gap:
    // InNested moves from 1 to 0.
    Step();
    EXPECT_EQ(first.depth(), -1);
    EXPECT_EQ(inNested.depth(), 0);
}

// A frame no one draws keeps what raycasts need (depths, the canvases' graphics) and leaves the lists to the
// first ask, which builds them as a drawn frame would.
TEST_F(CoreDrawLists, FramesNoOneDrawsKeepDepthsAndBuildTheListsWhenAsked)
{
    Canvas& overlay = MakeCanvas("Overlay", 0);
    Image& first = MakeImage(overlay.gameObject(), "First");
    Image& second = MakeImage(overlay.gameObject(), "Second", {50, 50});
    Application::SetFramesDrawn(false);
    Step();
    EXPECT_EQ(first.depth(), 0);
    EXPECT_EQ(second.depth(), 1);
    ASSERT_EQ(overlay.graphics().size(), 2u);
    // Read after a later undrawn update, they are that update's.
    first.SetEnabled(false);
    Step();
    EXPECT_EQ(first.depth(), -1);
    EXPECT_EQ(second.depth(), 0);
    ASSERT_EQ(overlay.graphics().size(), 1u);
    // First returns to its old place in the hierarchy, ahead of Second, and not to the end.
    first.SetEnabled(true);
    Step();
    EXPECT_EQ(first.depth(), 0);

    // Changes geometry in an undrawn frame, so lists built on request must pick up the new
    // position and not an earlier one.
    second.rectTransform().SetAnchoredPosition({200, 0});
    Step();
    // Taken as a copy, because a drawn frame follows; a reference could end up comparing the new
    // lists with themselves.
    const std::vector<DrawList> asked = CurrentDrawLists();
    Application::SetFramesDrawn(true);
    Step();
    const std::vector<DrawList>& drawn = CurrentDrawLists();
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(asked[0].commands.size(), 1u);
    ASSERT_EQ(drawn[0].commands.size(), 1u);
    const auto& askedVertices = asked[0].commands[0].vertices;
    const auto& drawnVertices = drawn[0].commands[0].vertices;
    // Two images of 4 vertices in one batch, so index 4 is the first vertex of Second.
    ASSERT_EQ(askedVertices.size(), 8u);
    ASSERT_EQ(drawnVertices.size(), 8u);
    for (std::size_t i = 0; i < drawnVertices.size(); ++i)
        EXPECT_EQ(askedVertices[i].position, drawnVertices[i].position) << i;
    // The moved image's left edge: 200 right of the centred 1080-wide overlay's middle, minus half its size.
    ExpectNear(askedVertices[4].position, {540 + 200 - 25, 960 - 25}, "moved image, first vertex");
}

using CoreCanvasGroup = UiTest;

// Starts with both groups at alpha 0.5 and changes one setting at a time; each check builds on the
// state left by the one before.
TEST_F(CoreCanvasGroup, ValuesCombineUpToIgnoreParentGroupsAndReachDrawnAlpha)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = RectTransform::CreateObject("Outer", &canvas.gameObject());
    RectTransform& inner = RectTransform::CreateObject("Inner", &outer.gameObject());
    Image& image = MakeImage(inner.gameObject(), "Image");
    CanvasGroup& outerGroup = *outer.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& innerGroup = *inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    // The renderer's alpha is separate from the groups': GetAlpha must not include it, but the
    // drawn vertex must. With both groups that is 0.25 from GetAlpha and 0.25 × 0.8 = 0.2 in the
    // vertex.
    image.canvasRenderer().SetAlpha(0.8f);
    outerGroup.SetInteractable(false);

    struct Expect
    {
        float alpha;
        bool interactable;
        bool blocks;
    };
    // Queries the groups before stepping, as they answer from current settings, then runs a frame
    // to see the alpha that reaches the first vertex.
    auto check = [&](Expect _e, const char* _what)
    {
        EXPECT_NEAR(CanvasGroup::GetAlpha(image.gameObject()), _e.alpha, kEps) << _what;
        EXPECT_EQ(CanvasGroup::IsInteractable(image.gameObject()), _e.interactable) << _what;
        EXPECT_EQ(CanvasGroup::BlocksRaycasts(image.gameObject()), _e.blocks) << _what;
        Step();
        const DrawVertex& v = CurrentDrawLists().at(0).commands.at(0).vertices.at(0);
        EXPECT_NEAR(v.color.a, _e.alpha * 0.8f, kEps) << _what;
    };
    check({0.25f, false, true}, "both groups");
    innerGroup.SetIgnoreParentGroups(true);
    // Ignoring parents drops everything from Outer, its alpha as well as its interactable = false,
    // so alpha is Inner's 0.5 and interaction is back on.
    check({0.5f, true, true}, "inner ignores the outer group");
    innerGroup.SetIgnoreParentGroups(false);
    innerGroup.SetBlocksRaycasts(false);
    // One group in the chain that says no is enough: Outer still blocks rays, Inner does not, and
    // the result is false.
    check({0.25f, false, false}, "inner lets rays through");
    innerGroup.SetEnabled(false);
    // A disabled group counts as absent: Inner's alpha and its blocksRaycasts = false both drop
    // out, leaving Outer's 0.5 and its interactable = false.
    check({0.5f, false, true}, "inner disabled");
    outerGroup.SetAlpha(0.0f);
    Step();
    EXPECT_TRUE(CurrentDrawLists().at(0).commands.empty()) << "fully transparent graphics emit nothing";
    EXPECT_EQ(image.depth(), 0) << "but keep their depth for rays";
}

// Records which objects hear of a group change: the group's own object first, then its active
// child. The inactive child and the sibling outside the group must stay silent.
TEST_F(CoreCanvasGroup, ChangesNotifyActiveDescendantsOnly)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& group = RectTransform::CreateObject("Group", &canvas.gameObject());
    RectTransform& child = RectTransform::CreateObject("Child", &group.gameObject());
    RectTransform& hidden = RectTransform::CreateObject("Hidden", &group.gameObject());
    RectTransform& sibling = RectTransform::CreateObject("Sibling", &canvas.gameObject());
    for (RectTransform* rt : {&group, &child, &hidden, &sibling})
        rt->gameObject().AddComponent<CanvasHookRecorder>();
    hidden.gameObject().SetActive(false);
    CanvasGroup& cg = *group.gameObject().AddComponent<CanvasGroup>();
    auto& journal = CanvasHookRecorder::Journal();
    const std::vector<std::string> expected{"Group:CanvasGroupChanged", "Child:CanvasGroupChanged"};

    struct Change
    {
        const char* name;
        std::function<void()> act;
        bool notifies;
    };
    // Rows run in order on the same group; "same value again" proves silence only because the row
    // before it already set interactable to false.
    const Change changes[] = {
        {"interactable", [&] { cg.SetInteractable(false); }, true},
        {"same value again", [&] { cg.SetInteractable(false); }, false},
        {"blocksRaycasts", [&] { cg.SetBlocksRaycasts(false); }, true},
        {"ignoreParentGroups", [&] { cg.SetIgnoreParentGroups(true); }, true},
        {"alpha", [&] { cg.SetAlpha(0.3f); }, true},
        {"disable", [&] { cg.SetEnabled(false); }, true},
        {"enable", [&] { cg.SetEnabled(true); }, true},
    };
    for (const Change& change : changes)
    {
        // The recorders share one journal, so entries from setup or the previous change must go
        // before the next one is made.
        journal.clear();
        change.act();
        EXPECT_EQ(journal, change.notifies ? expected : std::vector<std::string>{}) << change.name;
    }
}

using CoreMask = UiTest;

// Nests one mask in another, with images inside, outside and free of them, and checks the clip on
// each command, the depths and the raycasts.
TEST_F(CoreMask, ClipRectsIntersectDownTheTreeAndCullOutsiders)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = RectTransform::CreateObject("Viewport", &canvas.gameObject());
    viewport.SetSizeDelta({400, 200}); // screen 340..740 × 860..1060
    viewport.gameObject().AddComponent<RectMask2D>();
    Image& inViewport = MakeImage(viewport.gameObject(), "InViewport", {100, 100}, {0, 0});
    RectTransform& inner = RectTransform::CreateObject("Inner", &viewport.gameObject());
    inner.SetSizeDelta({200, 400});
    inner.SetAnchoredPosition({200, 0}); // screen 640..840 × 760..1160
    inner.gameObject().AddComponent<RectMask2D>();
    Image& inInner = MakeImage(inner.gameObject(), "InInner", {50, 50});
    // Centred at screen x 540 + 400 = 940, so it spans 915..965, well past the viewport's right
    // edge at 740.
    Image& outside = MakeImage(viewport.gameObject(), "Outside", {50, 50}, {400, 0});
    Image& unclipped = MakeImage(canvas.gameObject(), "Unclipped");
    Step();

    const auto& commands = CurrentDrawLists().at(0).commands;
    // One command for each clip in force: viewport, intersection and none. The images cannot share
    // a batch across different clips, and Outside adds nothing.
    ASSERT_EQ(commands.size(), 3u);
    ASSERT_TRUE(commands[0].clip.has_value());
    ExpectRect(*commands[0].clip, {340, 860, 400, 200}, "viewport clip");
    ASSERT_TRUE(commands[1].clip.has_value());
    // x 640..840 meets 340..740 in 640..740, and y 760..1160 meets 860..1060 in 860..1060, hence
    // 100×200.
    ExpectRect(*commands[1].clip, {640, 860, 100, 200}, "viewport ∩ inner");
    EXPECT_FALSE(commands[2].clip.has_value());
    EXPECT_EQ(inViewport.depth(), 0);
    EXPECT_EQ(inInner.depth(), 1);
    // A culled image also uses up no depth, so Unclipped is 2 and not 3.
    EXPECT_EQ(outside.depth(), -1) << "wholly outside its mask";
    EXPECT_EQ(unclipped.depth(), 2);

    // Rays follow the masks too.
    EXPECT_TRUE(inInner.Raycast({700, 960}, nullptr));
    EXPECT_FALSE(inInner.Raycast({760, 960}, nullptr)) << "inside the inner mask, outside the viewport";
}

} // namespace
} // namespace CoreUi
