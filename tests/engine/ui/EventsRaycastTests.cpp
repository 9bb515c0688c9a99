/*
 * Checks which objects a point on the screen hits, in what order, and how enter and press events
 * travel up the hierarchy from the object hit. Overlapping images give several hits at one point;
 * HitsAt lays out the scene, asks the event system for the hits and returns their names, topmost
 * first. Most ordering and filtering rules are table rows whose setup function changes the scene
 * before the query. Separate tests cover canvases of equal sorting, a fake world raycaster mixed
 * with canvases, and the events that real pointer input produces.
 */
#include "support/CaseName.h"
#include "support/EventsTestSupport.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectMask2D.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>

namespace EventsTest
{
namespace
{

using Engine::GameObject;
using Engine::UI::RaycastResult;

// Two overlapping images on the canvas, "back" (with a child) first: 0..300 and 100..400 on both axes.
class EventsRaycastTest : public EventsFixture
{
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        // The child sits at 150,150 inside "back", so it covers 150..250 on the screen. The point
        // 220,220 used by many tests lies in all three images, and 50,50 in "back" alone.
        back = &MakeImage("back", canvas, 0, 0, 300, 300);
        backChild = &MakeImage("backChild", back, 150, 150, 100, 100);
        front = &MakeImage("front", canvas, 100, 100, 300, 300);
    }

    // A second root canvas with a raycaster and one image over the whole screen.
    GameObject& AddCanvas(const std::string& _name, int _sortingOrder, bool _withRaycaster = true)
    {
        GameObject& root = Engine::UI::RectTransform::CreateObject(_name).gameObject();
        root.AddComponent<Engine::UI::Canvas>()->SetSortingOrder(_sortingOrder);
        // A canvas without a raycaster still gets its full-screen image, which shows that being
        // drawn isn't enough to be hit.
        if (_withRaycaster)
            root.AddComponent<Engine::UI::GraphicRaycaster>();
        // Hits carry the image's name, so the canvas "popup" shows up as "popupImage" in the
        // results.
        MakeImage(_name + "Image", &root, 0, 0, 540, 960);
        return root;
    }

    // "front" to 320..620, clear of "back".
    void MoveFrontAside()
    {
        front->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({320, 320});
    }

    std::vector<std::string> HitsAt(Vector2 _point)
    {
        // Changes made since the last frame need a layout pass before the raycast can see them.
        FakeInput::Step();
        // The pointer data is made by hand and goes straight to the raycast, so the query sends no
        // enter or press events.
        Engine::UI::PointerEventData pointer(eventSystem);
        pointer.position = _point;
        std::vector<RaycastResult> results;
        eventSystem->RaycastAll(pointer, results);
        std::vector<std::string> names;
        for (const RaycastResult& hit : results)
            names.push_back(hit.gameObject->name);
        return names;
    }

    GameObject* back = nullptr;
    GameObject* backChild = nullptr;
    GameObject* front = nullptr;
};

// Declared ahead because the case struct and the fixture refer to each other: setup takes the
// fixture, and the fixture's parameter is the case.
class EventsRaycastOrderTest;

struct RaycastCase
{
    const char* name;
    // May be empty, in which case the scene stays as SetUp built it.
    std::function<void(EventsRaycastOrderTest&)> setup;
    Vector2 point;
    std::vector<std::string> expected{};
};

using TestSupport::PrintTo;

class EventsRaycastOrderTest : public EventsRaycastTest, public ::testing::WithParamInterface<RaycastCase>
{
public:
    // The setup lambdas are not members and can't reach the protected fixture, so these public
    // wrappers open up what they need.
    GameObject& Back() { return *back; }
    GameObject& Front() { return *front; }
    GameObject& Canvas() { return *canvas; }
    GameObject& OtherCanvas(const std::string& _name, int _order, bool _raycaster = true)
    {
        return AddCanvas(_name, _order, _raycaster);
    }
    static GameObject& Image(const std::string& _name, GameObject* _parent, float _x, float _y, float _w,
                             float _h)
    {
        return MakeImage(_name, _parent, _x, _y, _w, _h);
    }
};

// At 300,50 the point lies on the right edge of "back", which is already outside, and below
// "front", which starts at y 100, so nothing is hit.
const RaycastCase kRaycastCases[] = {
    {.name = "LaterInHierarchyIsOnTop",
     .setup = nullptr,
     .point = {220, 220},
     .expected = {"front", "backChild", "back"}},
    {.name = "OnlyWhatContainsThePoint", .setup = nullptr, .point = {50, 50}, .expected = {"back"}},
    {.name = "RectEdgesMinInclusiveMaxExclusive", .setup = nullptr, .point = {300, 50}},
    {.name = "RaycastTargetOffIsSkipped",
     .setup = [](EventsRaycastOrderTest& _t)
     { _t.Front().GetComponent<Engine::UI::Image>()->SetRaycastTarget(false); },
     .point = {220, 220},
     .expected = {"backChild", "back"}},
    {.name = "InactiveObjectIsSkipped",
     .setup = [](EventsRaycastOrderTest& _t) { _t.Front().SetActive(false); },
     .point = {220, 220},
     .expected = {"backChild", "back"}},
    {.name = "CanvasGroupThatDoesNotBlockLetsThrough",
     .setup = [](EventsRaycastOrderTest& _t)
     { _t.Back().AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false); },
     .point = {220, 220},
     .expected = {"front"}},
    {.name = "IgnoreParentGroupsStopsTheWalk",
     .setup =
         [](EventsRaycastOrderTest& _t)
     {
         // The group on "back" would take its child out as well, but the child's own group ignores
         // the groups above it, so "backChild" remains and "back" is gone.
         _t.Back().AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
         _t.Back()
             .FindChild("backChild")
             ->AddComponent<Engine::UI::CanvasGroup>()
             ->SetIgnoreParentGroups(true);
     },
     .point = {220, 220},
     .expected = {"front", "backChild"}},
    {.name = "RectMaskClipsChildrenOutsideIt",
     .setup =
         [](EventsRaycastOrderTest& _t)
     {
         _t.Back().AddComponent<Engine::UI::RectMask2D>();
         // The point 350,25 is inside this image and beyond the mask. "front" starts at y 100, so
         // it can't supply a hit that would hide a failure.
         _t.Image("overhang", &_t.Back(), 250, 0, 200, 50); // 250..450 across, the mask ends at 300
     },
     .point = {350, 25}},
    {.name = "HigherSortingCanvasWinsOverHierarchy",
     .setup =
         [](EventsRaycastOrderTest& _t)
     {
         _t.OtherCanvas("popup", 5);
         // Moving the main canvas last would put it on top if the hierarchy decided, so only the
         // sorting order can explain "popupImage" coming first.
         _t.Canvas().transform().SetAsLastSibling();
     },
     .point = {220, 220},
     .expected = {"popupImage", "front", "backChild", "back"}},
    {.name = "LowerSortingCanvasComesLast",
     .setup = [](EventsRaycastOrderTest& _t) { _t.OtherCanvas("under", -1); },
     .point = {220, 220},
     .expected = {"front", "backChild", "back", "underImage"}},
    {.name = "CanvasWithoutRaycasterTakesNoHits",
     .setup = [](EventsRaycastOrderTest& _t) { _t.OtherCanvas("bare", 5, false); },
     .point = {220, 220},
     .expected = {"front", "backChild", "back"}},
};

TEST_P(EventsRaycastOrderTest, ListsHitsTopmostFirst)
{
    // Calling an empty std::function throws, so rows without a setup have to skip the call.
    if (GetParam().setup)
        GetParam().setup(*this);
    EXPECT_THAT(HitsAt(GetParam().point), ::testing::ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Events, EventsRaycastOrderTest, ::testing::ValuesIn(kRaycastCases),
                         TestSupport::CaseName());

TEST_F(EventsRaycastTest, CanvasesOfEqualSortingRankAsTheyAreDrawn)
{
    // Both canvases have sorting order 0. The test fixes no winner; it requires the first hit to
    // agree with the render order, whichever canvas was drawn later.
    GameObject& other = AddCanvas("other", 0);
    // The render order is read below, so a frame has to run with the new canvas first.
    FakeInput::Step();
    const bool otherDrawnLater = other.GetComponent<Engine::UI::Canvas>()->renderOrder() >
                                 canvas->GetComponent<Engine::UI::Canvas>()->renderOrder();
    const std::vector<std::string> hits = HitsAt({220, 220});
    // One full-screen image plus the three of the fixture. This is an ASSERT because front() on an
    // empty list would be undefined.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits.front() == "otherImage", otherDrawnLater);
}

// A stand-in for a world caster: one hit per object at a fixed distance.
class FakeWorldRaycaster : public Engine::UI::BaseRaycaster
{
public:
    // Filled in by the test; the objects need no shape, since the pointer position is copied into
    // the hits but not tested against them.
    std::vector<std::pair<GameObject*, float>> hits;

    void Raycast(const Engine::UI::PointerEventData& _eventData,
                 std::vector<RaycastResult>& _results) override
    {
        for (auto [object, distance] : hits)
        {
            RaycastResult hit;
            hit.gameObject = object;
            hit.module = this;
            hit.distance = distance;
            hit.screenPosition = _eventData.position;
            // Taken before the push, so it equals the hit's own place in the list, counting
            // entries that were already there.
            hit.index = static_cast<int>(_results.size());
            _results.push_back(hit);
        }
    }
};

TEST_F(EventsRaycastTest, WorldHitsComeAfterScreenCanvasesNearestFirst)
{
    GameObject* camera = GameObject::Create("camera");
    auto* world = camera->AddComponent<FakeWorldRaycaster>();
    // Listed with the far object first, so "near" can lead in the result only if the hits are
    // sorted by distance.
    world->hits = {{GameObject::Create("far"), 30.0f}, {GameObject::Create("near"), 5.0f}};
    EXPECT_THAT(HitsAt({220, 220}), ::testing::ElementsAre("front", "backChild", "back", "near", "far"));

    // The objects still exist; a disabled raycaster just adds no hits.
    world->SetEnabled(false);
    EXPECT_THAT(HitsAt({220, 220}), ::testing::ElementsAre("front", "backChild", "back"));
}

TEST_F(EventsRaycastTest, PointerEnterGoesToEveryObjectUpToTheSharedParent)
{
    // "front" would otherwise cover the points used here and take the hits in place of "back" and
    // its children.
    MoveFrontAside();
    backChild->AddComponent<PointerRecorder>();
    back->AddComponent<PointerRecorder>();
    front->AddComponent<PointerRecorder>();
    GameObject& grandChild = MakeImage("grandChild", backChild, 0, 0, 50, 50); // screen 150..200
    grandChild.AddComponent<PointerRecorder>();
    FakeInput::Step();

    // The hit is "grandChild", and its parents are entered with it, innermost first.
    input->MouseMove({175, 175});
    FakeInput::Step();
    EXPECT_THAT(Log(),
                ::testing::ElementsAre("grandChild:Enter(-1)", "backChild:Enter(-1)", "back:Enter(-1)"));
    Log().clear();

    // To the parent: only the child leaves.
    input->MouseMove({160, 210});
    FakeInput::Step();
    EXPECT_THAT(Log(), ::testing::ElementsAre("grandChild:Exit(-1)"));
    Log().clear();

    // To an unrelated object: the whole chain leaves.
    input->MouseMove({350, 350});
    FakeInput::Step();
    EXPECT_THAT(Log(), ::testing::ElementsAre("backChild:Exit(-1)", "back:Exit(-1)", "front:Enter(-1)"));
}

TEST_F(EventsRaycastTest, PressBubblesToTheNearestHandler)
{
    MoveFrontAside();
    // "back" is the nearest parent with a handler, so it gets the press and the click although the
    // finger is on its child.
    back->AddComponent<PointerRecorder>();
    FakeInput::Step();
    input->Touch(0, {175, 175}, Engine::eTouchPhase::Began); // on backChild, which handles nothing
    FakeInput::Step();
    input->Touch(0, {175, 175}, Engine::eTouchPhase::Ended);
    FakeInput::Step();
    EXPECT_THAT(Log(), ::testing::ElementsAre("back:Enter(0)", "back:Down(0)", "back:Up(0)", "back:Click(0)",
                                              "back:Exit(0)"));
}

} // namespace
} // namespace EventsTest
