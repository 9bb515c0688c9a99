/*
 * Checks that adding or enabling a LayoutGroupHelper switches off the vertical layout group on its
 * object at once and brings it back after 0.1 s. The fixture lays out one child in a column first,
 * so that the tests have a settled position to compare with. The tests add the helper themselves,
 * because the wait starts with that call, and then let it run out or break it off.
 */
#include "support/LayoutTest.h"
#include "support/LogCapture.h"

#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Utilities/LayoutGroupHelper.h"

#include <algorithm>

namespace
{

using Engine::Vector2;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using QF::Core::UI::Utilities::LayoutGroupHelper;

// 0.1 s is 6 headless frames of 1/60 s.
constexpr int kFramesBeforeTheDelay = 5;
// The two counts bracket frame 6: the group must still be off after 5 frames and on after 7, so it
// does not matter if the wait ends on frame 6 or 7.
constexpr int kFramesAfterTheDelay = 7;

class LayoutGroupHelperTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        column = &MakeRect("Column", {300, 300});
        group = column->gameObject().AddComponent<UILayoutGroupVertical>();
        child = &MakeRect("Child", {50, 50}, &column->gameObject());
        // The group places the child during this frame, so the position has to be read after it.
        Step();
        placed = child->anchoredPosition();
    }

    RectTransform* column = nullptr;
    UILayoutGroupVertical* group = nullptr;
    RectTransform* child = nullptr;
    Vector2 placed;
};

TEST_F(LayoutGroupHelperTest, SwitchesTheGroupOffForATenthOfASecond)
{
    auto* helper = column->gameObject().AddComponent<LayoutGroupHelper>();
    EXPECT_FALSE(group->enabled()) << "disabled at once";
    // A position the group would not give: it survives only while no layout runs.
    child->SetAnchoredPosition({999, 999});
    Step(kFramesBeforeTheDelay);
    EXPECT_FALSE(group->enabled());
    EXPECT_EQ(child->anchoredPosition(), Vector2(999, 999)) << "no layout while the group is off";

    Step(kFramesAfterTheDelay - kFramesBeforeTheDelay);
    EXPECT_TRUE(group->enabled());
    EXPECT_EQ(child->anchoredPosition(), placed) << "enabling the group rebuilt its layout";
    EXPECT_EQ(helper->RoutineCount(), 0u);

    // Every enable of the helper does it again.
    helper->SetEnabled(false);
    helper->SetEnabled(true);
    EXPECT_FALSE(group->enabled());
    Step(kFramesAfterTheDelay);
    EXPECT_TRUE(group->enabled());
}

TEST_F(LayoutGroupHelperTest, HelperStoppedMidWaitLeavesTheGroupOn)
{
    auto* helper = column->gameObject().AddComponent<LayoutGroupHelper>();
    Step(2);
    ASSERT_FALSE(group->enabled());
    // Only 2 of the 6 frames have passed, so the group can be on again only because disabling the
    // helper ends the wait.
    helper->SetEnabled(false);
    EXPECT_TRUE(group->enabled());
    EXPECT_EQ(helper->RoutineCount(), 0u);
}

TEST_F(LayoutGroupHelperTest, ObjectSwitchedOffMidWaitStartsOverWhenBack)
{
    column->gameObject().AddComponent<LayoutGroupHelper>();
    Step(2);
    column->gameObject().SetActive(false);
    column->gameObject().SetActive(true);
    EXPECT_FALSE(group->enabled()) << "the new enable switched it off again";
    // Counted from the reactivation. Had the old wait gone on, 2 + 5 = 7 frames would have ended
    // it and the group would be on.
    Step(kFramesBeforeTheDelay);
    EXPECT_FALSE(group->enabled());
    Step(kFramesAfterTheDelay - kFramesBeforeTheDelay);
    EXPECT_TRUE(group->enabled());
}

TEST_F(LayoutGroupHelperTest, WithoutAGroupItLogsAnError)
{
    // Created before the helper is added, since the error is logged during AddComponent; no frame
    // is stepped here.
    QF::Tests::LogCapture log;
    auto& bare = MakeRect("Bare", {100, 100});
    auto* helper = bare.gameObject().AddComponent<LayoutGroupHelper>();
    EXPECT_EQ(helper->RoutineCount(), 0u);
    EXPECT_TRUE(std::any_of(log.Lines.begin(), log.Lines.end(),
                            [](const auto& _line)
                            {
                                return _line.first == Engine::LogType::Error &&
                                       _line.second == "LayoutGroupHelper on Bare has no layout group.";
                            }));
}

} // namespace
