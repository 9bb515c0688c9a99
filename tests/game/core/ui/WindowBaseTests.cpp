/*
 * Drives a popup and a screen through shows, taps and hides in game time, then checks visibility,
 * haptic ticks, safe-area anchors and instance lookup. Each test starts with BuildWindows, which
 * loads the "Windows" scene; Popup(), Screen() and Manager() dereference the live instance, so
 * they may be called only after it. Waits let the popup's close delay run, and taps at fixed
 * points or on named objects act as the player's input. The two parameterised suites keep their
 * inputs and expected results in case structs. Haptics history, screen safe area and log lines are
 * shared state, so tests clear or set them after building the windows.
 */
#include "WindowTestScene.h"
#include "support/CaseName.h"

#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/Haptics.h>
#include <engine/ui/RectTransform.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using eVisibility = QF::UI::Core::Components::Element::UIElement::eVisibility;
using Engine::eHapticPreset;

// Counts the Light entries in the whole haptics history, so the result covers everything since the
// last ClearHistory. Other presets add nothing.
std::size_t LightTicks()
{
    std::size_t light = 0;
    for (const eHapticPreset preset : Engine::Haptics::History())
        light += preset == eHapticPreset::Light ? 1 : 0;
    return light;
}

// ---- closing a popup, in game time

struct CloseCase
{
    const char* name;
    // Seconds, copied to the popup's closeButtonDelay. Zero or less means the background may close
    // the popup from the start.
    float delay;
    // Copied to isCloseable. When false, no length of wait may let a background tap close the
    // popup.
    bool closeable;
    // Passed as the last argument of Show, and also the expected playing state of the close
    // button's toggle feedback once the button appears.
    bool animatedShow;
};

using TestSupport::PrintTo;

// WindowTestScene already derives from the test base, so only WithParamInterface is added here;
// TestWithParam would bring in a second one.
class PopupCloseTest : public WindowTestScene, public ::testing::WithParamInterface<CloseCase>
{
};

// Taps the background twice, once at 0.25 s and once after the delay has run out. The first tap
// may close only a popup without delay, the second any closeable one, and each close must give
// exactly one Light tick.
TEST_P(PopupCloseTest, TheBackgroundClosesOnlyOnceTheCloseButtonIsShown)
{
    const CloseCase& c = GetParam();
    BuildWindows({c.delay, c.closeable});
    // Cleared after the build and before the show, so that LightTicks counts only what this
    // opening causes.
    Engine::Haptics::ClearHistory();
    Popup().Show({}, {}, c.animatedShow);
    // Half of the 0.5 s delay: late enough for the NoDelay case to be closeable, too early for the
    // others.
    TapDriver::WaitSeconds(0.25);

    // With delay 0 and closeable true this is true. With delay 0.5 the second operand fails, and
    // NotCloseable already fails on the first.
    const bool closesEarly = c.closeable && c.delay <= 0.0f;
    // Read before the tap, because the tap hides the popup in the early case.
    EXPECT_EQ(Popup().buttonClose->IsVisible(), closesEarly) << "before the delay";
    m_Tap.Tap(BackgroundPoint());
    EXPECT_EQ(Popup().IsVisible(), !closesEarly) << "a background tap at 0.25 s";
    // A tap that is refused must stay silent, so the tick count tells a real close from an ignored
    // tap.
    EXPECT_EQ(LightTicks(), closesEarly ? 1u : 0u);
    // The early case ends here: its popup is closed, and the steps below need an open one.
    if (closesEarly)
    {
        EXPECT_FALSE(Popup().Container->activeSelf()) << "closed without animation";
        return;
    }

    // The delay runs out: the button comes, animated only after an animated show.
    ASSERT_TRUE(TapDriver::WaitUntil([] { return Popup().buttonClose->IsVisible(); }, 30) || !c.closeable);
    // For a popup that is not closeable the wait above uses up its whole limit and the assertion
    // still passes through its second operand. There is then no button to check.
    if (c.closeable)
    {
        // Only a lower bound, so the button may come somewhat later than the delay but not before
        // it.
        EXPECT_GE(Engine::Time::time(), c.delay);
        // Checked directly after the wait ends, while the feedback started by the button's
        // appearance would still be playing.
        EXPECT_EQ(Popup().buttonClose->FbToggle->IsPlaying(), c.animatedShow);
    }
    TapDriver::WaitSeconds(0.3);
    m_Tap.Tap(BackgroundPoint());
    EXPECT_EQ(Popup().IsVisible(), !c.closeable);
    // The total since ClearHistory: the refused first tap added nothing, so one close gives 1 and
    // not 2.
    EXPECT_EQ(LightTicks(), c.closeable ? 1u : 0u);
    if (c.closeable)
    {
        EXPECT_FALSE(Popup().Container->activeSelf()) << "closed without animation";
    }
}

// The first two cases differ only in animatedShow, which ties the button's feedback to the kind of
// show. The other two change the delay and the closeable flag.
INSTANTIATE_TEST_SUITE_P(
    Popups, PopupCloseTest,
    ::testing::Values(
        CloseCase{.name = "HalfASecondAnimated", .delay = 0.5f, .closeable = true, .animatedShow = true},
        CloseCase{.name = "HalfASecondInstant", .delay = 0.5f, .closeable = true, .animatedShow = false},
        CloseCase{.name = "NoDelay", .delay = 0.0f, .closeable = true, .animatedShow = true},
        CloseCase{.name = "NotCloseable", .delay = 0.5f, .closeable = false, .animatedShow = true}),
    TestSupport::CaseName());

TEST_F(WindowTestScene, APopupThatIsNotCloseableLeavesItsCloseButtonAlone)
{
    BuildWindows({0.5f, false});
    Popup().Show({}, {}, false);
    // Twice the 0.5 s delay, so an unlock that ran despite isCloseable being false would have
    // shown the button by now.
    TapDriver::WaitSeconds(1);
    EXPECT_FALSE(Popup().buttonClose->IsVisible());
    EXPECT_FALSE(Popup().isCloseActive);
    EXPECT_EQ(Popup().RoutineCount(), 0u) << "no unlock was started";
}

TEST_F(WindowTestScene, AShowWithinTheDelayRestartsTheUnlock)
{
    BuildWindows();
    Popup().Show({}, {}, false);
    TapDriver::WaitSeconds(0.3);
    Popup().Hide({}, {}, false);
    TapDriver::WaitSeconds(0.05);
    Popup().Show({}, {}, false);
    TapDriver::WaitSeconds(0.25); // 0.6 s after the first show, 0.25 s after the second
    EXPECT_FALSE(Popup().isCloseActive) << "the first opening's unlock no longer counts";
    // This tap must be refused, since the rest of the test needs the popup still open.
    m_Tap.Tap(BackgroundPoint());
    EXPECT_TRUE(Popup().IsVisible());
    // Brings the time since the second show to 0.55 s, just past its 0.5 s delay.
    TapDriver::WaitSeconds(0.3);
    EXPECT_TRUE(Popup().isCloseActive);
    m_Tap.Tap(BackgroundPoint());
    EXPECT_FALSE(Popup().IsVisible());
}

TEST_F(WindowTestScene, ATapOnTheContentLeavesThePopupOpenAndTheCloseButtonClosesIt)
{
    // A zero delay makes the close button available at once, so a short wait is enough before the
    // taps.
    BuildWindows({0.0f, true});
    Popup().Show({}, {}, false);
    TapDriver::Wait(2);
    // A tap that never landed would also leave the popup open, so the test stops here if TapObject
    // fails.
    ASSERT_TRUE(m_Tap.TapObject("Content"));
    EXPECT_TRUE(Popup().IsVisible()) << "the panel takes the hit, not the background";
    ASSERT_TRUE(m_Tap.TapObject("Close"));
    EXPECT_FALSE(Popup().IsVisible());
}

// ---- which windows count as open

TEST_F(WindowTestScene, AWindowCountsAsOpenFromItsShowStartToItsHideStart)
{
    // The windows passed to IsAnyScreenVisible are left out of the check. Popups and screens both
    // count, as the steps with Popup() and Screen() show.
    BuildWindows();
    EXPECT_FALSE(Manager().IsAnyScreenVisible());
    Popup().Show({}, {}, true);
    EXPECT_TRUE(Manager().IsAnyScreenVisible()) << "from the start of an animated show";
    EXPECT_FALSE(Manager().IsAnyScreenVisible({&Popup()})) << "the only open window is excepted";
    // With a second window open, excepting the popup alone no longer empties the set; both have to
    // be excepted.
    Screen().Show({}, {}, true);
    EXPECT_TRUE(Manager().IsAnyScreenVisible({&Popup()}));
    EXPECT_FALSE(Manager().IsAnyScreenVisible({&Popup(), &Screen()}));
    TapDriver::WaitSeconds(0.5);
    Popup().Hide({}, {}, true);
    Screen().Hide({}, {}, true);
    EXPECT_FALSE(Manager().IsAnyScreenVisible()) << "from the start of an animated hide";
    // The container stays active while the window no longer counts as open, so the container's
    // state cannot stand in for IsVisible during an animated hide.
    EXPECT_TRUE(Popup().Container->activeSelf()) << "still animating out";
}

// ---- the safe area

struct SafeAreaCase
{
    const char* name;
    // Left, bottom, width and height in pixels, measured from the bottom-left. {0, 34, 540, 886}
    // ends at 34 + 886 = 920, which leaves 40 px free at the top of 960.
    Engine::ScreenArea device;
    // Pixels added above the device area's bottom edge: 34 + 168 = 202, so the lower anchor
    // becomes 202 / 960.
    float banner;
    // An axis that is off spans the full 0 to 1 and ignores the device area; for the vertical axis
    // the banner is ignored too.
    bool horizontal, vertical;
    // Limits as fractions of the screen. The tighter edge wins: with a range of 0.01 to 0.99 and a
    // device area from 20 to 520 px, the anchors are 20 / 540 ≈ 0.037 and 520 / 540 ≈ 0.963.
    Engine::Vector2 horizontalRange, verticalRange;
    Engine::Vector2 anchorMin, anchorMax;
};

class SafeAreaTest : public WindowTestScene, public ::testing::WithParamInterface<SafeAreaCase>
{
};

// On the 540x960 screen; expected anchors are the edges in pixels over the screen's size.
TEST_P(SafeAreaTest, TheAnchorsFollowTheDeviceAreaTheBandAndTheRanges)
{
    const SafeAreaCase& c = GetParam();
    BuildWindows();
    Engine::Screen::SetSafeArea(c.device);
    QF::UI::Core::Components::UISafeArea& area = *Popup().safeArea;
    area.SetHorizontal(c.horizontal);
    area.SetVertical(c.vertical);
    area.SetHorizontalRange(c.horizontalRange);
    area.SetVerticalRange(c.verticalRange);
    area.SetBannerHeight(c.banner);
    // Called after the last setter, so the anchors read below reflect the complete set of inputs.
    area.UpdateSafeArea();
    const Engine::UI::RectTransform& rect = area.rectTransform();
    EXPECT_NEAR(rect.anchorMin().x, c.anchorMin.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMin().y, c.anchorMin.y, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().x, c.anchorMax.x, 1e-6f);
    EXPECT_NEAR(rect.anchorMax().y, c.anchorMax.y, 1e-6f);
}

// Each case after the first changes the device area, banner, ranges or axis switches, so a failing
// name points to the input that is handled wrongly.
INSTANTIATE_TEST_SUITE_P(Notches, SafeAreaTest,
                         ::testing::Values(SafeAreaCase{.name = "WholeScreen",
                                                        .device = {0, 0, 540, 960},
                                                        .banner = 0,
                                                        .horizontal = true,
                                                        .vertical = true,
                                                        .horizontalRange = {0, 1},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {0, 0},
                                                        .anchorMax = {1, 1}},
                                           // A 40 px notch at the top and a 34 px home bar at the bottom.
                                           SafeAreaCase{.name = "Notch",
                                                        .device = {0, 34, 540, 886},
                                                        .banner = 0,
                                                        .horizontal = true,
                                                        .vertical = true,
                                                        .horizontalRange = {0, 1},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {0, 34.0f / 960},
                                                        .anchorMax = {1, 920.0f / 960}},
                                           SafeAreaCase{.name = "NotchAndBanner",
                                                        .device = {0, 34, 540, 886},
                                                        .banner = 168,
                                                        .horizontal = true,
                                                        .vertical = true,
                                                        .horizontalRange = {0, 1},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {0, 202.0f / 960},
                                                        .anchorMax = {1, 920.0f / 960}},
                                           SafeAreaCase{.name = "RangesInsideTheScreen",
                                                        .device = {0, 0, 540, 960},
                                                        .banner = 0,
                                                        .horizontal = true,
                                                        .vertical = true,
                                                        .horizontalRange = {0.1f, 0.9f},
                                                        .verticalRange = {0.05f, 0.8f},
                                                        .anchorMin = {0.1f, 0.05f},
                                                        .anchorMax = {0.9f, 0.8f}},
                                           SafeAreaCase{.name = "RangesLooserThanTheNotch",
                                                        .device = {20, 34, 500, 886},
                                                        .banner = 0,
                                                        .horizontal = true,
                                                        .vertical = true,
                                                        .horizontalRange = {0.01f, 0.99f},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {20.0f / 540, 34.0f / 960},
                                                        .anchorMax = {520.0f / 540, 920.0f / 960}},
                                           SafeAreaCase{.name = "VerticalOffIgnoresTheBand",
                                                        .device = {0, 34, 540, 886},
                                                        .banner = 168,
                                                        .horizontal = true,
                                                        .vertical = false,
                                                        .horizontalRange = {0, 1},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {0, 0},
                                                        .anchorMax = {1, 1}},
                                           SafeAreaCase{.name = "HorizontalOff",
                                                        .device = {20, 34, 500, 886},
                                                        .banner = 0,
                                                        .horizontal = false,
                                                        .vertical = true,
                                                        .horizontalRange = {0, 1},
                                                        .verticalRange = {0, 1},
                                                        .anchorMin = {0, 34.0f / 960},
                                                        .anchorMax = {1, 920.0f / 960}}),
                         TestSupport::CaseName());

TEST_F(WindowTestScene, AScreenWithoutSafeAreaLogsAtEveryUpdateAndStillOpens)
{
    BuildWindows();
    Screen().SafeArea = nullptr;
    // Drops lines logged while the scene was built; the count below must cover this one Show only.
    m_Log.Lines.clear();
    Screen().Show({}, {}, false);
    EXPECT_TRUE(Screen().IsVisible());
    // Has to hold before Lines[0] is read, which is why it is an ASSERT.
    ASSERT_EQ(m_Log.Lines.size(), 1u);
    EXPECT_EQ(m_Log.Lines[0].second, " SafeArea is null for TestScreen. Cannot update safe area.");
}

// ---- instances

TEST_F(WindowTestScene, InstanceFindsTheLiveWindowAndANewOneAfterAReload)
{
    BuildWindows();
    TestPopup* first = TestPopup::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(TestPopup::HasInstance());
    EXPECT_EQ(TestPopup::TryGetInstance(), first);
    EXPECT_EQ(TestPopup::Current(), first);

    // Unloading is asynchronous, so the window counts as gone only once isDone reports true. From
    // then on first points to a destroyed object and must not be dereferenced.
    auto unload = Engine::SceneManager::UnloadSceneAsync("Windows");
    ASSERT_TRUE(TapDriver::WaitUntil([&] { return unload->isDone(); }, 10));
    EXPECT_EQ(TestPopup::TryGetInstance(), nullptr) << "a destroyed window counts as absent";
    // Instance does not create a window when none is alive, so callers have to expect null.
    EXPECT_EQ(TestPopup::Instance(), nullptr);
    BuildWindows();
    // The new window is not compared with first, because a new object may reuse the old one's
    // address.
    EXPECT_NE(TestPopup::Instance(), nullptr);
    EXPECT_EQ(TestPopup::Instance(), &Popup());
}

} // namespace
