/*
 * Tests the slider's value rules and the ways to change it: setters, arrow keys and mouse drags,
 * along with the fill and handle that show the value and a group that drives two sliders. A helper
 * builds the slider with its fill and optional handle at a known screen position, so that pointer
 * positions can be worked out from normalised values. Each value the slider reports is recorded in
 * a list, and tests compare that list as well as the final value, which catches extra or missing
 * callbacks. Pointer and key helpers step a frame after each input change, because that is when
 * the input is processed.
 */
#include "UiComponentsTestSupport.h"

#include "core/ui/Slider/UISlider.h"
#include "core/ui/Slider/UISliderGroup.h"

#include <gtest/gtest.h>

#include <ostream>

namespace UiComponentsTest
{
namespace
{

using TestSupport::PrintTo;

using QF::UI::Core::Components::Slider::UISlider;
using QF::UI::Core::Components::Slider::UISliderGroup;
using Direction = UISlider::Direction;

// The slider's screen rect: x 60..460, y 500..540; its fill and handle areas stretch over it, the handle is
// 40 wide and centred on its anchor.
constexpr float kLeft = 60;
constexpr float kWidth = 400;
constexpr float kMiddleY = 520;

// Screen x for a share of the slider's width, counted from the left edge: 0.25 gives 60 + 400 ×
// 0.25 = 160, and 0.75 gives 360. For a right-to-left slider the value is one minus this share.
constexpr float ScreenX(float _normalized)
{
    return kLeft + kWidth * _normalized;
}

// With anchors on the parent's corners and no size of its own added, the rect equals its parent's
// and follows it when that changes.
void Stretch(Engine::UI::RectTransform& _rect)
{
    _rect.SetAnchors({0, 0}, {1, 1});
    _rect.SetPivot({0.5f, 0.5f});
    _rect.SetSizeDelta({0, 0});
    _rect.SetAnchoredPosition({0, 0});
}

class SliderTest : public UiComponentsFixture
{
protected:
    // Defaults for a plain 0..1 slider. Tests name just the fields that differ, and designated
    // initialisers must follow the order of declaration, so reordering these fields breaks the
    // callers.
    struct Options
    {
        Direction direction = Direction::LeftToRight;
        bool filledImage = false;
        bool handle = true;
        float minValue = 0;
        float maxValue = 1;
        bool wholeNumbers = false;
        float value = 0;
    };

    UISlider& MakeSlider(const Options& _options)
    {
        UISlider& slider = MakeElement<UISlider>(
            canvas, "Slider",
            [&](UISlider& _s)
            {
                auto& rect = *_s.GetComponent<Engine::UI::RectTransform>();
                rect.SetAnchoredPosition({kLeft, 500});
                rect.SetSizeDelta({kWidth, 40});
                Engine::GameObject& container = *_s.Container;
                Stretch(*container.GetComponent<Engine::UI::RectTransform>());

                // The fill gets an area of its own as parent because the slider places the fill by
                // anchors, which are shares of the parent's rect.
                auto& fillArea = MakeRect("FillArea", &container, 0, 0, 0, 0);
                Stretch(fillArea);
                Engine::GameObject& fill = MakeImage("Fill", &fillArea.gameObject(), 0, 0, 0, 0);
                auto& fillRect = *fill.GetComponent<Engine::UI::RectTransform>();
                // No size beyond the anchors, so moving them alone sets how much of the area the
                // fill covers.
                fillRect.SetSizeDelta({0, 0});
                if (_options.filledImage)
                {
                    auto& image = *fill.GetComponent<Engine::UI::Image>();
                    image.SetType(Engine::UI::eImageType::Filled);
                    image.SetFillMethod(Engine::UI::eFillMethod::Horizontal);
                }
                _s.SetFillRect(&fillRect);

                // Left out for tests that want the pointer measured along the fill instead.
                if (_options.handle)
                {
                    auto& handleArea = MakeRect("HandleArea", &container, 0, 0, 0, 0);
                    Stretch(handleArea);
                    auto& handle = *MakeImage("Handle", &handleArea.gameObject(), 0, 0, 0, 0)
                                        .GetComponent<Engine::UI::RectTransform>();
                    handle.SetPivot({0.5f, 0.5f});
                    // Adds 40 px of width around the anchor and no extra height. At value 0.5 the
                    // anchor is at x 260, so the handle covers 240..280.
                    handle.SetSizeDelta({40, 0});
                    _s.SetHandleRect(&handle);
                }
                _s.SetDirection(_options.direction);
                _s.SetMinValue(_options.minValue);
                _s.SetMaxValue(_options.maxValue);
                _s.SetWholeNumbers(_options.wholeNumbers);
                // Set after the range and the whole-number flag, so that the starting value is
                // held against the final limits and not against the previous ones.
                _s.SetValueWithoutNotify(_options.value);
            });
        slider.Show(false);
        // Connected once the slider is built and shown, so the list starts empty and holds just
        // what the test itself causes.
        m_Connections += slider.onValueChanged().Connect([this](float _value) { changes.push_back(_value); });
        return slider;
    }

    // Leaves the button held down. A following DragTo then counts as a drag, and Release must be
    // given the same button to end it.
    void Press(Engine::Vector2 _at, int _button = 0)
    {
        input->MouseMove(_at);
        input->MouseButton(_button, true);
        FakeInput::Step();
    }
    void DragTo(Engine::Vector2 _at)
    {
        input->MouseMove(_at);
        FakeInput::Step();
    }
    void Release(int _button = 0)
    {
        input->MouseButton(_button, false);
        FakeInput::Step();
    }
    // Key down and key up fall in separate frames, so the slider sees one complete key press.
    void Tap(int _key)
    {
        input->Key(_key, true);
        FakeInput::Step();
        input->Key(_key, false);
        FakeInput::Step();
    }

    std::vector<float> changes;
    Engine::Connections m_Connections;
};

// An input for a 0..10 whole-number slider and the value it must hold afterwards.
struct WholeCase
{
    const char* name;
    float input;
    float held;
};

class SliderWholeNumbers : public SliderTest, public ::testing::WithParamInterface<WholeCase>
{
};

TEST_P(SliderWholeNumbers, RoundHalvesToTheEvenNeighbourAndClamp)
{
    UISlider& slider = MakeSlider({.maxValue = 10, .wholeNumbers = true, .value = 5});
    // The slider starts at 5, which is none of the expected results, so a call that did nothing
    // would fail in each case. The exact halves 2.5 and 3.5 go to 2 and 4, the even neighbours,
    // while -1 and 12 end at the limits 0 and 10.
    slider.SetValue(GetParam().input);
    EXPECT_FLOAT_EQ(slider.value(), GetParam().held);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), GetParam().held / 10.0f);
    EXPECT_FLOAT_EQ(slider.stepSize(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(UISlider, SliderWholeNumbers,
                         ::testing::Values(WholeCase{"TwoAndAHalfToTwo", 2.5f, 2},
                                           WholeCase{"ThreeAndAHalfToFour", 3.5f, 4},
                                           WholeCase{"SevenPointSixToEight", 7.6f, 8},
                                           WholeCase{"BelowTheMinimum", -1, 0},
                                           WholeCase{"AboveTheMaximum", 12, 10}),
                         TestSupport::CaseName());

struct NormalizedCase
{
    const char* name;
    float minValue, maxValue, value;
    float normalized;
};

class SliderNormalized : public SliderTest, public ::testing::WithParamInterface<NormalizedCase>
{
};

TEST_P(SliderNormalized, IsTheShareOfTheRange)
{
    const NormalizedCase& c = GetParam();
    UISlider& slider = MakeSlider({.minValue = c.minValue, .maxValue = c.maxValue, .value = c.value});
    // The distance from the minimum divided by the range: (3 - 2) / (4 - 2) = 0.5. When minimum
    // and maximum are equal there is no range to divide by, and the result must be 0.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(
    UISlider, SliderNormalized,
    ::testing::Values(
        NormalizedCase{.name = "MinEqualsMax", .minValue = 0, .maxValue = 0, .value = 0, .normalized = 0},
        NormalizedCase{
            .name = "MinEqualsMaxAtFive", .minValue = 5, .maxValue = 5, .value = 5, .normalized = 0},
        NormalizedCase{.name = "Middle", .minValue = 2, .maxValue = 4, .value = 3, .normalized = 0.5f},
        NormalizedCase{
            .name = "AQuarter", .minValue = 0, .maxValue = 10, .value = 2.5f, .normalized = 0.25f}),
    TestSupport::CaseName());

TEST_F(SliderTest, RangeChangesClampTheValueAndRaiseTheCallback)
{
    UISlider& slider = MakeSlider({.value = 0.3f});
    // The value 0.3 now lies below the range and is lifted to the new minimum, which counts as a
    // change and is reported.
    slider.SetMinValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    // The range is now 0.5..0.4, upside down. The maximum has the last word, so the value drops to
    // 0.4 and is reported again.
    slider.SetMaxValue(0.4f);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f) << "a maximum below the minimum wins";
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.4f}));

    changes.clear();
    // Widening the range back to 0..1 leaves 0.4 inside it, so nothing is reported.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    EXPECT_TRUE(changes.empty()) << "the value did not move";
    // A share above 1 is cut to the end of the range, so the value becomes 1 and is reported once;
    // the silent change to 0.2 after it adds nothing to the list.
    slider.SetNormalizedValue(1.5f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{1.0f}));
}

struct ArrowCase
{
    const char* name;
    Direction direction;
    int key;
    // Expected value after one key press. A value equal to the starting 0.3 means that the key
    // runs across the slider and must not move it.
    float after;
};

class SliderArrows : public SliderTest, public ::testing::WithParamInterface<ArrowCase>
{
};

// From 0.3 of 0..1: a step is a tenth of the range.
TEST_P(SliderArrows, StepTheValueAlongTheSlider)
{
    UISlider& slider = MakeSlider({.direction = GetParam().direction, .value = 0.3f});
    // Arrow keys go to the selected control, so without this the key press would not reach the
    // slider.
    slider.Select();
    Tap(GetParam().key);
    EXPECT_NEAR(slider.value(), GetParam().after, 1e-6f);
    // The exact comparison works because the table writes the same float literal. A key across the
    // slider must leave the list empty, not report an unchanged value.
    EXPECT_EQ(changes.size(), GetParam().after != 0.3f ? 1u : 0u);
    // An arrow along the slider changes the value and keeps the selection; one across it finds no
    // other control to move to.
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), &slider.gameObject());
}

using Engine::UI::InputModule;
INSTANTIATE_TEST_SUITE_P(UISlider, SliderArrows,
                         ::testing::Values(ArrowCase{.name = "RightOnLeftToRight",
                                                     .direction = Direction::LeftToRight,
                                                     .key = InputModule::kKeyRight,
                                                     .after = 0.4f},
                                           ArrowCase{.name = "LeftOnLeftToRight",
                                                     .direction = Direction::LeftToRight,
                                                     .key = InputModule::kKeyLeft,
                                                     .after = 0.2f},
                                           ArrowCase{.name = "RightOnRightToLeft",
                                                     .direction = Direction::RightToLeft,
                                                     .key = InputModule::kKeyRight,
                                                     .after = 0.2f},
                                           ArrowCase{.name = "LeftOnRightToLeft",
                                                     .direction = Direction::RightToLeft,
                                                     .key = InputModule::kKeyLeft,
                                                     .after = 0.4f},
                                           ArrowCase{.name = "UpOnBottomToTop",
                                                     .direction = Direction::BottomToTop,
                                                     .key = InputModule::kKeyUp,
                                                     .after = 0.4f},
                                           ArrowCase{.name = "UpOnTopToBottom",
                                                     .direction = Direction::TopToBottom,
                                                     .key = InputModule::kKeyUp,
                                                     .after = 0.2f},
                                           ArrowCase{.name = "UpOnAHorizontalSlider",
                                                     .direction = Direction::LeftToRight,
                                                     .key = InputModule::kKeyUp,
                                                     .after = 0.3f}),
                         TestSupport::CaseName());

TEST_F(SliderTest, APressOffTheHandleJumpsAndADragFollowsThePointer)
{
    UISlider& slider = MakeSlider({});
    FakeInput::Step();
    // At value 0 the handle covers x 40..80, so a press at 160 misses it and the value jumps to
    // the pointer.
    Press({ScreenX(0.25f), kMiddleY});
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    // Four pixels of 400 are 0.01 of the range, so 0.25 becomes 0.26 although the pointer has
    // hardly moved.
    DragTo({ScreenX(0.25f) + 4, kMiddleY});
    EXPECT_NEAR(slider.value(), 0.26f, 1e-3f) << "a drag starts without the 10 px threshold";
    DragTo({ScreenX(0.75f), kMiddleY + 30}); // off the slider vertically: only the axis counts
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    // The pointer is now at x -40, left of the slider, and the negative share is cut to 0.
    DragTo({kLeft - 100, kMiddleY});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "clamped at the start";
    Release();
    // One report for the press and one for each of the three drags; the release adds none.
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_NEAR(slider.handleRect()->anchorMin().x, 0.0f, 1e-6f);
}

TEST_F(SliderTest, APressOnTheHandleGrabsItWhereItWasPressed)
{
    UISlider& slider = MakeSlider({.value = 0.5f});
    FakeInput::Step();
    // The handle covers 240..280 and the press lands at 270, 10 px right of its centre. That
    // distance is kept while dragging, so with the pointer at 370 the handle's centre is at 360,
    // which is 0.75.
    Press({ScreenX(0.5f) + 10, kMiddleY});
    EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "no jump";
    DragTo({ScreenX(0.75f) + 10, kMiddleY});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    Release();
}

TEST_F(SliderTest, ADragAlongTheFillOfARightToLeftSliderIsReversed)
{
    UISlider& slider = MakeSlider({.direction = Direction::RightToLeft, .handle = false});
    FakeInput::Step();
    // A fifth of the way from the left is 0.8 of the way from the right, where this slider starts.
    Press({ScreenX(0.2f), kMiddleY});
    EXPECT_NEAR(slider.value(), 0.8f, 1e-3f);
    DragTo({ScreenX(0.6f), kMiddleY});
    EXPECT_NEAR(slider.value(), 0.4f, 1e-3f);
    // The fill grows from the right edge: at value 0.4 it runs from 0.6 to 1, so its left anchor
    // moves and its right one stays.
    EXPECT_NEAR(slider.fillRect()->anchorMin().x, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 1.0f);
    Release();
}

struct RefusedDragCase
{
    const char* name;
    int mouseButton;
    bool interactable;
};

class SliderRefusedDrag : public SliderTest, public ::testing::WithParamInterface<RefusedDragCase>
{
};

TEST_P(SliderRefusedDrag, ChangesNothing)
{
    UISlider& slider = MakeSlider({});
    slider.SetInteractable(GetParam().interactable);
    FakeInput::Step();
    // The same gesture with the left button on an interactable slider would end at 0.75, so a
    // value still at 0 shows that the press was refused and the drag with it.
    Press({ScreenX(0.25f), kMiddleY}, GetParam().mouseButton);
    DragTo({ScreenX(0.75f), kMiddleY});
    Release(GetParam().mouseButton);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

INSTANTIATE_TEST_SUITE_P(UISlider, SliderRefusedDrag,
                         ::testing::Values(RefusedDragCase{"RightButton", 1, true},
                                           RefusedDragCase{"MiddleButton", 2, true},
                                           RefusedDragCase{"NotInteractable", 0, false}),
                         TestSupport::CaseName());

TEST_F(SliderTest, AFilledFillImageShowsTheValueByItsFillAmount)
{
    UISlider& slider = MakeSlider({.filledImage = true, .value = 0.3f});
    const auto* image = slider.fillRect()->GetComponent<Engine::UI::Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    // The fill amount alone carries the value here. If the anchors shrank as well, the visible
    // part would be 0.3 of 0.3, or 0.09 of the area.
    EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 1.0f) << "the fill's anchors span the area";
    slider.SetValue(0.8f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
}

TEST_F(SliderTest, AnAnimatedFillThatDisagreesRaisesTheValueAndIsPutBack)
{
    UISlider& slider = MakeSlider({.value = 0.3f});
    // Stands in for an animation that has moved the fill to 0.9 without the slider knowing.
    slider.fillRect()->SetAnchorMax({0.9f, 1});
    Engine::UI::UIBehaviour::SendAnimationApplied(slider.gameObject());
    // The report carries the slider's own value, 0.3, and not the animated 0.9. The value itself
    // has not changed; the fill is put back to match it.
    EXPECT_EQ(changes, (std::vector<float>{0.3f}));
    EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 0.3f);
}

struct FlipCase
{
    const char* name;
    Direction to;
    Engine::Vector2 sizeDelta;
    Engine::Vector2 pivot;
};

class SliderSetDirection : public SliderTest, public ::testing::WithParamInterface<FlipCase>
{
};

// From LeftToRight, a 400×40 rect with its pivot at the bottom-left corner.
TEST_P(SliderSetDirection, FlipsTheRectLayoutWhenAsked)
{
    UISlider& slider = MakeSlider({});
    auto& rect = *slider.GetComponent<Engine::UI::RectTransform>();
    // A corner pivot makes a mirrored layout visible: reversing turns (0, 0) into (1, 0), while a
    // centred pivot would look the same before and after.
    rect.SetPivot({0, 0});
    slider.SetDirection(GetParam().to, true);
    EXPECT_EQ(slider.direction(), GetParam().to);
    // A change of axis swaps width and height, 400×40 to 40×400. Reversing mirrors the pivot along
    // the axis in use, so TopToBottom ends with (0, 1).
    EXPECT_EQ(rect.sizeDelta(), GetParam().sizeDelta);
    EXPECT_EQ(rect.pivot(), GetParam().pivot);

    // Back to the first direction without touching the layout, so a rect that was turned to 40×400
    // must stay that way.
    slider.SetDirection(Direction::LeftToRight, false);
    EXPECT_EQ(rect.sizeDelta(), GetParam().sizeDelta) << "without rect layouts only the direction changes";
}

INSTANTIATE_TEST_SUITE_P(UISlider, SliderSetDirection,
                         ::testing::Values(FlipCase{.name = "SameDirection",
                                                    .to = Direction::LeftToRight,
                                                    .sizeDelta = {kWidth, 40},
                                                    .pivot = {0, 0}},
                                           FlipCase{.name = "Reversed",
                                                    .to = Direction::RightToLeft,
                                                    .sizeDelta = {kWidth, 40},
                                                    .pivot = {1, 0}},
                                           FlipCase{.name = "OtherAxis",
                                                    .to = Direction::BottomToTop,
                                                    .sizeDelta = {40, kWidth},
                                                    .pivot = {0, 0}},
                                           FlipCase{.name = "OtherAxisReversed",
                                                    .to = Direction::TopToBottom,
                                                    .sizeDelta = {40, kWidth},
                                                    .pivot = {0, 1}}),
                         TestSupport::CaseName());

TEST_F(SliderTest, AGroupSetsTheRangeOfBothAndEachItsOwnValue)
{
    UISlider& project = MakeSlider({});
    UISlider& value = MakeSlider({});
    UISliderGroup* group = nullptr;
    Build(
        [&]
        {
            group = MakeRect("Group", canvas, 0, 0, 10, 10).gameObject().AddComponent<UISliderGroup>();
            group->projectSlider = &project;
            group->valueSlider = &value;
        });
    // The range comes before the values, because 15 and 12 lie outside the default 0..1 and would
    // be clamped. Between these two calls the minimum is above the maximum; the second call puts
    // that right.
    group->SetMinValue(10);
    group->SetMaxValue(20);
    group->SetProjectValue(15);
    group->SetValue(12);
    // The minimum is read from one slider and the maximum from the other, which shows that the
    // group passes its range to both; the values 15 and 12 stay separate.
    EXPECT_FLOAT_EQ(project.minValue(), 10);
    EXPECT_FLOAT_EQ(value.maxValue(), 20);
    EXPECT_FLOAT_EQ(project.value(), 15);
    EXPECT_FLOAT_EQ(value.value(), 12);
}

} // namespace
} // namespace UiComponentsTest
