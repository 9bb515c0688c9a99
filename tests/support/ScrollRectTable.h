/*
 * Drives a scroll view with faked touches, wheel and keys and checks where its content ends up.
 * ScrollRectFixture builds the view through the ScrollViewKind that the test parameter supplies,
 * so the same checks run on each class. A test queues input or sets a property, calls
 * FakeInput::Step to run frames, then reads the content's anchored y, the velocity or the
 * scrollbar. ScrollRectTable checks single behaviours; ScrollRectClampTable pairs each kind with
 * gestures that push towards or past an edge.
 */
#pragma once

// The scroll view's table, run over every scroll view class built on Engine::UI::ScrollRect: a test binary
// includes this from exactly one source and instantiates ScrollRectTable and ScrollRectClampTable with the
// kinds it links, e.g.
//   INSTANTIATE_TEST_SUITE_P(Engine, ScrollRectTable, ::testing::Values(kStockScrollRect),
//                            TestSupport::CaseName());
#include "support/CaseName.h"
#include "support/EventsTestSupport.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace EventsTest
{

// A scroll view class under test: its name in test names and how it is added to an object.
struct ScrollViewKind
{
    const char* name;
    Engine::UI::ScrollRect* (*add)(Engine::GameObject& _object);
};

using TestSupport::PrintTo;

template <class T> Engine::UI::ScrollRect* AddScrollView(Engine::GameObject& _object)
{
    return _object.AddComponent<T>();
}

inline constexpr ScrollViewKind kStockScrollRect{"ScrollRect", &AddScrollView<Engine::UI::ScrollRect>};

namespace
{

using Engine::eTouchPhase;
using Engine::UI::eMovementType;
using Engine::UI::InputModule;
using Engine::UI::RectTransform;
using Engine::UI::ScrollRect;

constexpr float kViewHeight = 300.0f;
constexpr float kContentHeight = 900.0f;
constexpr float kMaxScroll = kContentHeight - kViewHeight; // anchored y with the content's bottom in view
constexpr Vector2 kInView{250.0f, 550.0f};

// A vertical scrollbar: a track on the scroll view's right with a handle.
Engine::UI::Scrollbar& MakeScrollbar(Engine::GameObject& _scroll)
{
    RectTransform& track = RectTransform::CreateObject("scrollbar", &_scroll);
    track.SetAnchors({1, 0}, {1, 1});
    track.SetPivot({1, 0.5f});
    track.SetSizeDelta({20, 0});
    auto* bar = track.gameObject().AddComponent<Engine::UI::Scrollbar>();
    bar->SetDirection(Engine::UI::eScrollbarDirection::BottomToTop);
    RectTransform& handle = RectTransform::CreateObject("handle", &track.gameObject());
    handle.SetSizeDelta({0, 0});
    bar->SetHandleRect(&handle);
    return *bar;
}

// A vertical scroll view: the view is 400×300 at (50, 400) on screen; the content is top-anchored.
class ScrollRectFixture : public EventsFixture
{
protected:
    // Supplied by the derived suite because the two tables keep the kind in differently shaped
    // parameters: one is the kind itself, the other a tuple.
    virtual const ScrollViewKind& Kind() const = 0;

    void SetUp() override
    {
        EventsFixture::SetUp();
        GameObject& scroll = MakeImage("scroll", canvas, 50, 400, 400, kViewHeight);
        scrollRect = Kind().add(scroll);
        RectTransform& viewport = RectTransform::CreateObject("viewport", &scroll);
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({0, 0});
        viewport.gameObject().AddComponent<Engine::UI::RectMask2D>();
        content = &RectTransform::CreateObject("content", &viewport.gameObject());
        content->SetAnchors({0, 1}, {1, 1});
        // Anchor and pivot both sit at the top, so anchored y is 0 with the top in view and grows
        // as the content moves up, to 600 at the bottom.
        content->SetPivot({0, 1});
        content->SetSizeDelta({0, kContentHeight});
        scrollRect->SetContent(content);
        scrollRect->SetViewport(&viewport);
        scrollRect->SetHorizontal(false);
        FakeInput::Step();
    }

    using GameObject = Engine::GameObject;

    float Y() const { return content->anchoredPosition().y; }

    // A finger pressed in the view, past the drag threshold, then moved by `_dy` in `_steps` frames.
    void Drag(float _dy, int _steps = 1, bool _release = true)
    {
        Vector2 at = kInView;
        input->Touch(0, at, eTouchPhase::Began);
        FakeInput::Step();
        // These 20 units only start the drag and do not move the content: with `_dy` 120 the
        // finger ends 140 above the press, yet the content is expected at 120.
        at.y += _dy > 0 ? 20.0f : -20.0f; // the drag begins here
        input->Touch(0, at, eTouchPhase::Moved);
        FakeInput::Step();
        for (int i = 0; i < _steps; ++i)
        {
            at.y += _dy / static_cast<float>(_steps);
            input->Touch(0, at, eTouchPhase::Moved);
            FakeInput::Step();
        }
        // Leaves the finger down at its last point; the caller then sends Ended itself, as the
        // elastic and fling cases do to watch the frames after the release.
        if (!_release)
            return;
        input->Touch(0, at, eTouchPhase::Ended);
        FakeInput::Step();
    }

    ScrollRect* scrollRect = nullptr;
    RectTransform* content = nullptr;
};

class ScrollRectTable : public ScrollRectFixture, public ::testing::WithParamInterface<ScrollViewKind>
{
protected:
    const ScrollViewKind& Kind() const override { return GetParam(); }
};

TEST_P(ScrollRectTable, DragMovesTheContentWithTheFinger)
{
    // Inertia would carry the content on after the release and spoil the exact positions. The
    // second drag starts from 120, so -50 gives 70.
    scrollRect->SetInertia(false);
    Drag(120.0f, 3);
    EXPECT_NEAR(Y(), 120.0f, 0.01f);
    Drag(-50.0f, 2);
    EXPECT_NEAR(Y(), 70.0f, 0.01f);
}

TEST_P(ScrollRectTable, ElasticPullShowsTheRubberBandThenSpringsBack)
{
    // Pulled down by one view height past the top.
    Drag(-kViewHeight, 4, false);
    // For a pull as long as the view is high, the band shows the share f / (1 + f) of it, f being
    // kRubberBandFactor; a factor of 1 would show half, 150 of 300.
    const float rubber =
        -kViewHeight * (ScrollRect::kRubberBandFactor / (1.0f + ScrollRect::kRubberBandFactor));
    EXPECT_NEAR(Y(), rubber, 0.01f);
    EXPECT_NEAR(ScrollRect::RubberDelta(-kViewHeight, kViewHeight), rubber, 0.001f);

    // The same point where the drag stopped: 550 - 20 - 300 = 230. It is only queued here and the
    // loop's first Step handles it, so the path includes the release frame.
    input->Touch(0, {kInView.x, kInView.y - 20.0f - kViewHeight}, eTouchPhase::Ended);
    // The release velocity carries it a little further, then the spring pulls it back without passing the
    // edge.
    std::vector<float> path;
    for (int frame = 0; frame < 60; ++frame)
    {
        FakeInput::Step();
        path.push_back(Y());
    }
    // The turning point has to come within the first ten frames, and from there the path may not
    // fall again: a swing back would break the sort order, and passing the edge would exceed 0.
    const auto lowest = std::min_element(path.begin(), path.end());
    EXPECT_LT(lowest - path.begin(), 10);
    EXPECT_TRUE(std::is_sorted(lowest, path.end()));
    EXPECT_LE(*std::max_element(path.begin(), path.end()), 0.0f);
    EXPECT_NEAR(path.back(), 0.0f, 0.5f);
    EXPECT_EQ(scrollRect->velocity().y, 0.0f);
}

// Breaks a cycle: ClampCase names the suite in its gesture, and the suite's parameter tuple holds
// a ClampCase.
class ScrollRectClampTable;

using TestSupport::PrintTo;

struct ClampCase
{
    const char* name;
    std::function<void(ScrollRectClampTable&)> gesture;
};

class ScrollRectClampTable : public ScrollRectFixture,
                             public ::testing::WithParamInterface<std::tuple<ScrollViewKind, ClampCase>>
{
public:
    // Public because the gesture lambdas in kClampCases are not members and cannot reach the
    // protected Drag.
    void DragBy(float _dy, int _steps) { Drag(_dy, _steps); }
    void Flick(float _dy)
    {
        Drag(_dy, 2, false);
        // Repeats the end point that Drag computed, its offset of 20 included, so the two must
        // change together. No frame runs here; the release is handled in the test's checked loop.
        input->Touch(0, {kInView.x, kInView.y + (_dy > 0 ? 20.0f : -20.0f) + _dy}, eTouchPhase::Ended);
    }
    void WheelBy(Vector2 _delta, int _frames)
    {
        input->MouseMove(kInView);
        for (int i = 0; i < _frames; ++i)
        {
            input->Wheel(_delta);
            FakeInput::Step();
        }
    }

protected:
    const ScrollViewKind& Kind() const override { return std::get<0>(GetParam()); }
};

struct ClampCaseName
{
    std::string operator()(const ::testing::TestParamInfo<ScrollRectClampTable::ParamType>& _info) const
    {
        return std::string(std::get<0>(_info.param).name) + "_" + std::get<1>(_info.param).name;
    }
};

// The content starts at y 0, so any pull down is already past the top. The 1200 drag asks for
// twice the range of 600, while the fling's 500 stops 100 short and leaves the rest to the speed
// at release.
const ClampCase kClampCases[] = {
    {"DragPastTheTop", [](ScrollRectClampTable& _t) { _t.DragBy(-400, 4); }},
    {"DragPastTheBottom", [](ScrollRectClampTable& _t) { _t.DragBy(1200, 6); }},
    {"FlingPastTheBottom", [](ScrollRectClampTable& _t) { _t.Flick(500); }},
    {"WheelPastTheTop",
     [](ScrollRectClampTable& _t) {
         _t.WheelBy({0, 40}, 5);
     }},
    {"WheelPastTheBottom",
     [](ScrollRectClampTable& _t) {
         _t.WheelBy({0, -200}, 5);
     }},
};

TEST_P(ScrollRectClampTable, ContentNeverLeavesTheRange)
{
    Engine::UI::Scrollbar& bar = MakeScrollbar(scrollRect->gameObject());
    scrollRect->SetVerticalScrollbar(&bar);
    scrollRect->SetMovementType(eMovementType::Clamped);
    std::get<1>(GetParam()).gesture(*this);
    for (int frame = 0; frame < 90; ++frame)
    {
        // Checked before the step, so frame 0 sees what the gesture left behind, and for the fling
        // the state before its release.
        ASSERT_GE(Y(), -0.001f) << "frame " << frame;
        ASSERT_LE(Y(), kMaxScroll + 0.001f) << "frame " << frame;
        // The content never shows an overshoot, so the scrollbar never shrinks for one.
        ASSERT_NEAR(bar.size(), kViewHeight / kContentHeight, 1e-4f) << "frame " << frame;
        FakeInput::Step();
    }
}

TEST_P(ScrollRectTable, InertiaDecaysByTheRatePerSecondAndStops)
{
    // A huge content keeps both edges far away, so that only the decay slows the motion.
    content->SetSizeDelta({0, 100000});
    content->SetAnchoredPosition({0, 50000});
    FakeInput::Step();
    scrollRect->SetVelocity({0, 400});
    // 60 frames make one second, so the velocity has been multiplied by the rate once.
    FakeInput::Step(60);
    EXPECT_NEAR(scrollRect->velocity().y, 400.0f * ScrollRect::kDefaultDecelerationRate, 1.0f);
    EXPECT_GT(Y(), 50000.0f + 100.0f);
    FakeInput::Step(180);
    // Decay alone only shrinks the speed; an exact zero needs a cut-off for small values.
    EXPECT_EQ(scrollRect->velocity().y, 0.0f);
    const float stopped = Y();
    FakeInput::Step(10);
    EXPECT_EQ(Y(), stopped);
}

TEST_P(ScrollRectTable, WheelOnAVerticalViewTakesTheLargerComponent)
{
    scrollRect->SetScrollSensitivity(10.0f);
    content->SetAnchoredPosition({0, 300});
    FakeInput::Step();
    input->MouseMove(kInView);
    input->Wheel({0, 1}); // one notch up: the content moves down
    FakeInput::Step();
    EXPECT_NEAR(Y(), 290.0f, 0.01f);
    // The component of larger size wins, and -4 sideways acts like four notches up: 290 - 4 * 10 =
    // 250.
    input->Wheel({-4, 1}); // a sideways swipe counts on the vertical axis
    FakeInput::Step();
    EXPECT_NEAR(Y(), 250.0f, 0.01f);
}

TEST_P(ScrollRectTable, NormalizedPositionMapsTheRange)
{
    std::vector<float> reported;
    auto listener = scrollRect->onValueChanged().Connect([&](Vector2 _p) { reported.push_back(_p.y); });
    scrollRect->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Y(), kMaxScroll, 0.01f);
    scrollRect->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), kMaxScroll * 0.5f, 0.01f);
    EXPECT_NEAR(scrollRect->verticalNormalizedPosition(), 0.5f, 1e-4f);
    FakeInput::Step();
    // Two sets before the frame give one report, carrying the last value.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported.front(), 0.5f, 1e-4f);
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
}

TEST_P(ScrollRectTable, ScrollbarFollowsTheContentAndMovesIt)
{
    Engine::UI::Scrollbar& bar = MakeScrollbar(scrollRect->gameObject());
    scrollRect->SetVerticalScrollbar(&bar);
    FakeInput::Step();
    EXPECT_NEAR(bar.size(), kViewHeight / kContentHeight, 1e-4f);
    EXPECT_NEAR(bar.value(), 1.0f, 1e-4f);

    bar.SetValue(0.0f);
    EXPECT_NEAR(Y(), kMaxScroll, 0.01f);
    FakeInput::Step();
    EXPECT_NEAR(bar.handleRect()->anchorMax().y, bar.size(), 1e-4f);
}

TEST_P(ScrollRectTable, DraggingTheScrollbarHandleScrollsTheContent)
{
    Engine::UI::Scrollbar& bar = MakeScrollbar(scrollRect->gameObject());
    bar.gameObject().AddComponent<Engine::UI::Image>();
    bar.handleRect()->gameObject().AddComponent<Engine::UI::Image>();
    scrollRect->SetVerticalScrollbar(&bar);
    FakeInput::Step();
    // The track is x 430..450, y 400..700; at the top the handle covers its upper third.
    input->Touch(0, {440, 650}, eTouchPhase::Began);
    FakeInput::Step();
    input->Touch(0, {440, 500}, eTouchPhase::Moved);
    FakeInput::Step();
    // The handle is 100 high and can travel 200 on the 300 track. Moving 150 down from value 1
    // leaves 1 - 150 / 200 = 0.25, which puts the content at 600 * 0.75 = 450.
    EXPECT_NEAR(bar.value(), 0.25f, 1e-4f);
    EXPECT_NEAR(Y(), kMaxScroll * 0.75f, 0.01f);
}

TEST_P(ScrollRectTable, ArrowKeysStepTheSelectedScrollbar)
{
    // Not attached to the scroll view here, so the content has no say in the value.
    Engine::UI::Scrollbar& bar = MakeScrollbar(scrollRect->gameObject());
    FakeInput::Step();
    bar.SetValue(0.5f);
    eventSystem->SetSelectedGameObject(&bar.gameObject());
    const auto tap = [&](int _key)
    {
        input->Key(_key, true);
        FakeInput::Step();
        input->Key(_key, false);
        FakeInput::Step();
        return bar.value();
    };
    EXPECT_NEAR(tap(InputModule::kKeyUp), 0.6f, 1e-5f);
    EXPECT_NEAR(tap(InputModule::kKeyDown), 0.5f, 1e-5f);
    EXPECT_NEAR(tap(InputModule::kKeyLeft), 0.5f, 1e-5f); // not its axis
    // Five steps lie 1 / (5 - 1) = 0.25 apart, which replaces the move of 0.1 seen above.
    bar.SetNumberOfSteps(5);
    EXPECT_NEAR(tap(InputModule::kKeyUp), 0.75f, 1e-5f);
    bar.SetDirection(Engine::UI::eScrollbarDirection::TopToBottom);
    EXPECT_NEAR(tap(InputModule::kKeyUp), 0.5f, 1e-5f);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), &bar.gameObject());
}

TEST_P(ScrollRectTable, SmallContentReadsAsAnEdgeAndHidesAnAutoHideScrollbar)
{
    Engine::UI::Scrollbar& bar = MakeScrollbar(scrollRect->gameObject());
    scrollRect->SetVerticalScrollbar(&bar);
    scrollRect->SetVerticalScrollbarVisibility(Engine::UI::eScrollbarVisibility::AutoHide);
    // Shorter than the 300 view: the bar's size has to stop at 1 instead of reaching 300 / 200 =
    // 1.5.
    content->SetSizeDelta({0, 200});
    FakeInput::Step();
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.size(), 1.0f);
    const float position = scrollRect->verticalNormalizedPosition();
    EXPECT_TRUE(position == 0.0f || position == 1.0f) << position;

    content->SetSizeDelta({0, kContentHeight});
    FakeInput::Step();
    EXPECT_TRUE(bar.gameObject().activeSelf());
}

TEST_P(ScrollRectTable, DisablingStopsTheMotion)
{
    scrollRect->SetVelocity({0, 300});
    scrollRect->SetEnabled(false);
    // Read without a step in between: disabling itself must clear the velocity, not the next
    // frame.
    EXPECT_EQ(scrollRect->velocity().y, 0.0f);
    const float y = Y();
    FakeInput::Step(5);
    EXPECT_EQ(Y(), y);
}

} // namespace
} // namespace EventsTest
