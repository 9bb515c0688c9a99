/*
 * Checks the structure window: its buttons, caption and badges in each skill state, the countdown
 * text, the side of the arrow, the rewarded reset and the description. Two tables drive
 * parameterised tests, and the rest are single scenarios. A state is set directly on the database
 * rows or reached by a real use; the test then waits for the window's periodic refresh or calls
 * its update method itself. The Bell Tower, locked until a test unlocks it, carries the table
 * cases.
 */
#include "StructureSceneTest.h"
#include "support/CaseName.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"

#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <chrono>
#include <string>

namespace
{

using namespace std::chrono_literals;

// In the table test, Running is just the row's IsUsing flag and Cooling just a cooldown record;
// neither goes through UseSkill. The running cases therefore expect the caption USE, not the
// ACTIVE that a real use writes.
enum class eSkill
{
    Ready,
    Running,
    Cooling,
};

struct WindowCase
{
    const char* Name;
    eSkill Skill;
    bool Shown;
    bool Locked = false;
    // True just for Ready; the lock plays no part, so a locked structure's button stays
    // interactable too.
    bool Usable;
    std::string Caption;
    bool Reset;
    // Needs three things at once: the skill ready, the window hidden and the structure unlocked.
    bool ReadyBadge;
    // While cooling, this badge is missing only when the window is shown and the structure
    // unlocked; a locked one keeps it even with the window open.
    bool CooldownBadge;
};

using TestSupport::PrintTo;

// The Bell Tower's window after a refresh; a cooldown has 3 min 20 s to go.
const WindowCase kWindows[] = {
    {.Name = "ReadyHidden",
     .Skill = eSkill::Ready,
     .Shown = false,
     .Usable = true,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = true,
     .CooldownBadge = false},
    {.Name = "ReadyShown",
     .Skill = eSkill::Ready,
     .Shown = true,
     .Usable = true,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "ReadyHiddenLocked",
     .Skill = eSkill::Ready,
     .Shown = false,
     .Locked = true,
     .Usable = true,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "ReadyShownLocked",
     .Skill = eSkill::Ready,
     .Shown = true,
     .Locked = true,
     .Usable = true,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "RunningHidden",
     .Skill = eSkill::Running,
     .Shown = false,
     .Usable = false,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "RunningShown",
     .Skill = eSkill::Running,
     .Shown = true,
     .Usable = false,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "RunningHiddenLocked",
     .Skill = eSkill::Running,
     .Shown = false,
     .Locked = true,
     .Usable = false,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "RunningShownLocked",
     .Skill = eSkill::Running,
     .Shown = true,
     .Locked = true,
     .Usable = false,
     .Caption = "USE",
     .Reset = false,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "CoolingHidden",
     .Skill = eSkill::Cooling,
     .Shown = false,
     .Usable = false,
     .Caption = "03:20",
     .Reset = true,
     .ReadyBadge = false,
     .CooldownBadge = true},
    {.Name = "CoolingShown",
     .Skill = eSkill::Cooling,
     .Shown = true,
     .Usable = false,
     .Caption = "03:20",
     .Reset = true,
     .ReadyBadge = false,
     .CooldownBadge = false},
    {.Name = "CoolingHiddenLocked",
     .Skill = eSkill::Cooling,
     .Shown = false,
     .Locked = true,
     .Usable = false,
     .Caption = "03:20",
     .Reset = true,
     .ReadyBadge = false,
     .CooldownBadge = true},
    {.Name = "CoolingShownLocked",
     .Skill = eSkill::Cooling,
     .Shown = true,
     .Locked = true,
     .Usable = false,
     .Caption = "03:20",
     .Reset = true,
     .ReadyBadge = false,
     .CooldownBadge = true},
};

class StructureWindowTest : public StructureSceneTest
{
protected:
    static Structure& Bell() { return StructureNamed("Bell Tower"); }
    static UIStructureWindow& Window() { return *Bell().structureWindow; }
    // A cooldown record ending `_in` from now.
    static void CoolFor(std::chrono::seconds _in)
    {
        // Written straight into the player's progress, without a use. A negative _in puts the end
        // before the start, which a countdown case uses for a cooldown already over.
        const auto record = DB_ActiveStructureBoost::NewEntity(*DB_PlayerProgress::E_Default());
        record->SetRelatedStructure(RowOf(Bell()));
        record->SetStartTime(Now());
        record->SetEndTime(Now().AddSeconds(static_cast<double>(_in.count())));
    }
    // Past the window's next refresh.
    static void Refresh() { RunSeconds(1.05); }
};

class StructureWindowStateTest : public StructureWindowTest, public ::testing::WithParamInterface<WindowCase>
{
};

TEST_P(StructureWindowStateTest, ButtonsCaptionAndBadgesFollowTheSkill)
{
    const WindowCase& test = GetParam();
    if (!test.Locked)
        Unlock(Bell());
    if (test.Skill == eSkill::Running)
        RowOf(Bell()).SetIsUsing(true);
    if (test.Skill == eSkill::Cooling)
        CoolFor(3min + 20s);
    if (test.Shown)
        Window().Show(true);
    Refresh();

    EXPECT_EQ(Window().activeBtn->interactable(), test.Usable);
    // The cooling cases still expect 03:20 after the 63 frames of Refresh, so the time left
    // follows the clock of LocalNow, not the frames run.
    EXPECT_EQ(Window().buttonText->text(), test.Caption);
    EXPECT_EQ(Window().freeBtn->gameObject().activeSelf(), test.Reset);
    EXPECT_EQ(Window().structureActiveAlert->IsVisible(), test.ReadyBadge);
    EXPECT_EQ(Window().structureDeActiveAlert->IsVisible(), test.CooldownBadge);
    EXPECT_EQ(Window().IsVisible(), test.Shown) << "the loop runs whether shown or hidden";
}

INSTANTIATE_TEST_SUITE_P(States, StructureWindowStateTest, ::testing::ValuesIn(kWindows),
                         TestSupport::CaseName());

struct CountdownCase
{
    const char* Name;
    std::chrono::seconds Left;
    std::string Caption;
};

// The minutes are what remains after whole hours: 65 min 30 s is 1 h 5 min 30 s and reads 05:30.
// With nothing or less than nothing left the cooldown counts as over, and the caption is USE.
const CountdownCase kCountdowns[] = {
    {.Name = "WholeHoursAreNotShown", .Left = 65min + 30s, .Caption = "05:30"},
    {.Name = "TwoDigitsEach", .Left = 9min + 5s, .Caption = "09:05"},
    {.Name = "EndedNow", .Left = 0s, .Caption = "USE"},
    {.Name = "EndedBefore", .Left = -5s, .Caption = "USE"},
};

class StructureCountdownTest : public StructureWindowTest, public ::testing::WithParamInterface<CountdownCase>
{
};

TEST_P(StructureCountdownTest, TheCaptionCountsTheMinutesPartAndTheSeconds)
{
    Unlock(Bell());
    CoolFor(GetParam().Left);
    Window().UpdateButtonText();
    EXPECT_EQ(Window().buttonText->text(), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(Countdowns, StructureCountdownTest, ::testing::ValuesIn(kCountdowns),
                         TestSupport::CaseName());

TEST_F(StructureWindowTest, TheArrowSideFollowsTheWindowsWorldX)
{
    auto& rect = *Window().GetComponent<Engine::UI::RectTransform>();
    const auto placeAt = [&](float _x)
    {
        // Moves the whole structure by the gap between the wanted x and the window's present one,
        // and the window goes with it. With the window at x = 2, a target of -0.01 is a step of
        // -2.01.
        const Engine::Vector3 at = rect.transform().position();
        Bell().transform().SetPosition(Bell().transform().position() + Engine::Vector3{_x - at.x, 0, 0});
        Window().SetBubbleArrowPos();
    };
    const Engine::Vector2 size = rect.rect().size();
    placeAt(-0.01f);
    EXPECT_FLOAT_EQ(rect.pivot().x, 0.13f);
    EXPECT_FLOAT_EQ(rect.pivot().y, 0.0f);
    // The arrow stands at the pivot's x, measured from the rectangle's centre: 0.13 - 0.5 = -0.37
    // of the width, so -37 for a width of 100. With the pivot at 0.87 it is +37.
    EXPECT_NEAR(Window().bubbleArrow->transform().localPosition.x, size.x * 0.13f - size.x * 0.5f, 1e-3f);
    EXPECT_NEAR(Window().bubbleArrow->transform().localPosition.y, -size.y * 0.5f, 1e-3f);
    // Zero already counts with the positive side: the pivot jumps from 0.13 to 0.87 between -0.01
    // and 0.
    placeAt(0.0f);
    EXPECT_FLOAT_EQ(rect.pivot().x, 0.87f);
    EXPECT_NEAR(Window().bubbleArrow->transform().localPosition.x, size.x * 0.87f - size.x * 0.5f, 1e-3f);
}

TEST_F(StructureWindowTest, UsingHidesTheWindowAndTheRewardedResetReadsReadyAtTheNextRefresh)
{
    Unlock(Bell());
    // With no length the skill ends inside the press, so the cooldown is active as soon as Press
    // returns.
    RowOf(Bell()).SetSkillDuration(0);
    QF::Game::ObjectPicker::Instance()->SelectObject(
        Bell().container->GetComponent<QF::Game::SelectableObject>());
    RunFrames(2);
    ASSERT_TRUE(Window().IsVisible()) << "a selection shows the window";
    Window().activeBtn->Press();
    EXPECT_FALSE(Window().IsVisible()) << "the use clears the selection";
    EXPECT_TRUE(Manager().IsCooldownActive(RowOf(Bell())));
    Refresh();
    EXPECT_EQ(Window().buttonText->text(), "10:00");
    EXPECT_TRUE(Window().freeBtn->gameObject().activeSelf());

    AdsEarn(false);
    Window().OnClickFreeBtn();
    RunFrames(2);
    // Two frames have passed since the click, so a reward granted late would show up here.
    EXPECT_TRUE(Manager().IsCooldownActive(RowOf(Bell()))) << "no reward, no reset";
    AdsEarn(true);
    // With ads off the reward is granted inside the click: the cooldown is gone before a frame has
    // run, while the caption waits for the window's loop.
    Window().OnClickFreeBtn();
    EXPECT_FALSE(Manager().IsCooldownActive(RowOf(Bell())));
    EXPECT_EQ(Window().buttonText->text(), "10:00") << "until the next refresh";
    Refresh();
    EXPECT_EQ(Window().buttonText->text(), "USE");
    EXPECT_TRUE(Window().activeBtn->interactable());
    EXPECT_FALSE(Window().freeBtn->gameObject().activeSelf());
}

TEST_F(StructureWindowTest, TheDescriptionFollowsTheTypeAndTheChosenWorker)
{
    Window().UpdateIcon();
    EXPECT_EQ(Window().infoText->text(), "Collect All Tips");
    // Collecting tips involves no worker type, so there is none to select; the cart's speed boost
    // has one.
    EXPECT_FALSE(Window().selectBtn->interactable());
    UIStructureWindow& cart = *StructureNamed("Espresso Cart").structureWindow;
    cart.UpdateIcon();
    EXPECT_EQ(cart.infoText->text(), "Staff speed boost 30s");
    EXPECT_TRUE(cart.selectBtn->interactable());
    EXPECT_EQ(cart.infoIcon->sprite(), DB_PlaneType::E_PlaneType1_3()->DefaultIcon().Path);
    // The upgrade doubles the length shown: 7.5 s becomes 15s. The half second also shows that the
    // doubling comes before any rounding to whole seconds, as 7 or 8 would give 14 or 16.
    RowOf(StructureNamed("Espresso Cart")).SetHasUpgrade(true);
    RowOf(StructureNamed("Espresso Cart")).SetSkillDuration(7.5f);
    cart.UpdateIcon();
    EXPECT_EQ(cart.infoText->text(), "Staff speed boost 15s");
}

} // namespace
