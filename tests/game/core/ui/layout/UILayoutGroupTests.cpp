/*
 * Checks how the row and column groups measure themselves, place their children, choose which
 * children count, and queue themselves for a new layout. The first tests build a group, run a
 * layout and compare totals and positions with hand-computed numbers. The later ones watch the
 * shared rebuild queue: a hook on a group may add a mark, and the next step drains it. The last
 * two use a probe child that changes its group from inside a running rebuild, where the mark has
 * to wait for the next frame.
 */
#include "support/CaseName.h"
#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"

#include <engine/ui/CanvasUpdateRegistry.h>
#include <engine/ui/LayoutElement.h>
#include <engine/ui/LayoutRebuilder.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::Vector2;
using Engine::UI::eTextAnchor;
using Engine::UI::LayoutElement;
using Engine::UI::LayoutRebuilder;
using Engine::UI::RectOffset;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::Group::UILayoutGroup;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupHorizontal;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;

constexpr float kEps = 1e-3f;

// Puts a layout element with explicit minimum and preferred sizes on the rect and leaves its
// flexible sizes at their defaults. A size of −1 adds nothing to the group's total: the reversed
// column passes −1 as minimum height and expects 20 + 2·10 + 0 = 40.
LayoutElement& AddSizes(RectTransform& _rect, float _minWidth, float _preferredWidth, float _minHeight,
                        float _preferredHeight)
{
    auto* element = _rect.gameObject().AddComponent<LayoutElement>();
    element->SetMinWidth(_minWidth);
    element->SetPreferredWidth(_preferredWidth);
    element->SetMinHeight(_minHeight);
    element->SetPreferredHeight(_preferredHeight);
    return *element;
}

// ---- Totals of an empty group ----------------------------------------------------------------------------

class LayoutGroupTest : public LayoutTest
{
};

// The same expectations hold for both orientations: 5 + 7 = 12 across and 11 + 13 = 24 down for
// both the minimum and the preferred size, and nothing flexible. The 300 × 300 of the rects does
// not enter the totals.
TEST_F(LayoutGroupTest, EmptyGroupsReportOnlyTheirPadding)
{
    // Padding 5 + 7 across, 11 + 13 down; spacing and the even spread have nothing to act on.
    std::vector<UILayoutGroup*> groups;
    auto& row = MakeRect("Row", {300, 300});
    auto* horizontal = row.gameObject().AddComponent<UILayoutGroupHorizontal>();
    horizontal->m_FitItems = true;
    // With no children, a plain count of children − 1 gives −1 gaps, and a spacing of 10 would
    // then pull the total down from 12 to 2. The totals below catch that.
    horizontal->SetSpacing(10);
    groups.push_back(horizontal);
    auto& column = MakeRect("Column", {300, 300});
    auto* vertical = column.gameObject().AddComponent<UILayoutGroupVertical>();
    vertical->m_FitItems = true;
    vertical->SetSpacing(10);
    groups.push_back(vertical);

    for (UILayoutGroup* group : groups)
    {
        group->SetPadding({5, 7, 11, 13});
        // Rebuilds this group on the spot instead of going through a frame step, so the totals can
        // be read right after it.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
        // Both groups run through the same checks, so the name tells in a failure message which
        // one broke.
        const std::string name = group->gameObject().name;
        EXPECT_TRUE(group->rectChildren().empty()) << name;
        EXPECT_FLOAT_EQ(group->minWidth(), 12) << name;
        EXPECT_FLOAT_EQ(group->preferredWidth(), 12) << name;
        EXPECT_FLOAT_EQ(group->flexibleWidth(), 0) << name;
        EXPECT_FLOAT_EQ(group->minHeight(), 24) << name;
        EXPECT_FLOAT_EQ(group->preferredHeight(), 24) << name;
        EXPECT_FLOAT_EQ(group->flexibleHeight(), 0) << name;
    }
}

// ---- Packing along the row -------------------------------------------------------------------------------

// Three children of min 40 / preferred 100 wide and min 30 / preferred 60 high in a row 200 high with
// padding 10 left and right and spacing 5: total min width 20 + 3·40 + 2·5 = 150, preferred 20 + 3·100 + 2·5
// = 330. Anchored x = slot start + width × pivot 0.5.
struct PackingCase
{
    const char* Name;
    float width;
    // Matters only while the row has space left over and no flexible child to take it.
    eTextAnchor alignment;
    // Gives each child a flexible width of 1, so the children absorb the surplus and the alignment
    // has nothing left to shift.
    bool forceExpandWidth;
    // The expected width, the same for all three children because their sizes are equal.
    float childWidth;
    float expectedX[3];
};

using TestSupport::PrintTo;

class HorizontalPackingTest : public LayoutTest, public ::testing::WithParamInterface<PackingCase>
{
};

// The expected totals are the same in each case except for the flexible width, since they come
// from the children, padding and spacing and not from the row's width. Only the distribution of
// the width changes with the case.
TEST_P(HorizontalPackingTest, PlacesAndSizesTheChildren)
{
    const PackingCase& c = GetParam();
    auto& row = MakeRect("Row", {c.width, 200});
    auto* group = row.gameObject().AddComponent<UILayoutGroupHorizontal>();
    group->SetPadding({10, 10, 0, 0});
    group->SetSpacing(5);
    group->SetChildAlignment(c.alignment);
    // Only the width flag is set; the height flag keeps its default, which the flexible height of
    // 1 below depends on.
    group->SetChildForceExpandWidth(c.forceExpandWidth);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
    {
        // The starting 10 × 10 matches none of the expected sizes, so a group that left its
        // children's sizes alone would fail the test.
        children.push_back(&MakeRect("Child" + std::to_string(i), {10, 10}, &row.gameObject()));
        AddSizes(*children.back(), 40, 100, 30, 60);
    }
    Step();

    EXPECT_FLOAT_EQ(group->minWidth(), 150);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 330);
    // Along the row the flexible sizes add up: three children of 1 each make 3.
    EXPECT_FLOAT_EQ(group->flexibleWidth(), c.forceExpandWidth ? 3 : 0);
    // Across the row the largest child counts instead of the sum, and there is no padding above or
    // below: 30 and 60, not 90 and 180.
    EXPECT_FLOAT_EQ(group->minHeight(), 30);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 60);
    // Again the largest value and not the sum, so 1 where the width has 3.
    EXPECT_FLOAT_EQ(group->flexibleHeight(), 1) << "force-expand height makes every child flexible";
    for (int i = 0; i < 3; ++i)
    {
        const RectTransform& child = *children[static_cast<std::size_t>(i)];
        // The group pins both anchors to the parent's top left corner, so the positions below are
        // measured from there, with y negative going down.
        EXPECT_EQ(child.anchorMin(), Vector2(0, 1)) << i;
        EXPECT_EQ(child.anchorMax(), Vector2(0, 1)) << i;
        EXPECT_NEAR(child.anchoredPosition().x, c.expectedX[i], kEps) << i;
        EXPECT_NEAR(child.sizeDelta().x, c.childWidth, kEps) << i;
        // Across: the flexible child takes the whole 200 of height, top at 0, so its pivot sits 100 down.
        EXPECT_NEAR(child.sizeDelta().y, 200, kEps) << i;
        EXPECT_NEAR(child.anchoredPosition().y, -100, kEps) << i;
    }
}

// Each x is the slot start plus half the child's width. For the squeezed row, (240 − 150) / (330 −
// 150) = 0.5 gives width 70 and centres 10 + 35 = 45, 85 + 35 = 120 and 160 + 35 = 195. In the row
// of 100 the last child covers 100 to 140, so the content runs past the row's edge instead of
// shrinking below its minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, HorizontalPackingTest,
    ::testing::Values(
        // Surplus 70 with nothing flexible: packed at the alignment, each child at its preferred 100.
        PackingCase{"PreferredFitsAtTheLeft", 400, eTextAnchor::UpperLeft, false, 100, {60, 165, 270}},
        // Start 10 + 70 × 0.5 = 45.
        PackingCase{"PreferredFitsCentred", 400, eTextAnchor::MiddleCenter, false, 100, {95, 200, 305}},
        // 240 is halfway from 150 to 330: each child 40 + 60 × 0.5 = 70, slots at 10, 85, 160.
        PackingCase{"SqueezedBetweenMinAndPreferred", 240, eTextAnchor::UpperLeft, false, 70, {45, 120, 195}},
        // Below the minimum every child keeps its minimum 40: slots at 10, 55, 100.
        PackingCase{"BelowMinimumKeepsMinimum", 100, eTextAnchor::UpperLeft, false, 40, {30, 75, 120}},
        // Flexible 1 each: the surplus 70 is shared, 100 + 70 / 3 each, slots at 10, 138.33, 266.67.
        PackingCase{"SurplusSharedByFlexible",
                    400,
                    eTextAnchor::UpperLeft,
                    true,
                    100 + 70.0f / 3,
                    {10 + (100 + 70.0f / 3) / 2, 200, 400 - 10 - (100 + 70.0f / 3) / 2}}),
    TestSupport::CaseName());

// Reversal changes which child gets which slot, not the slots: child 2 gets 20, child 1 gets 80
// and child 0 gets 140.
TEST_F(LayoutGroupTest, ReversedColumnStacksFromTheLastChild)
{
    // Height 400, padding top 20, spacing 10, children preferred 50 high: the last child takes the top slot
    // at 20, then 80 and 140; y = −slot − 50 × 0.5.
    auto& column = MakeRect("Column", {300, 400});
    auto* group = column.gameObject().AddComponent<UILayoutGroupVertical>();
    group->SetPadding({0, 0, 20, 0});
    group->SetSpacing(10);
    // The column has 400 − 190 = 210 to spare. With force-expand on, the children would share it
    // and no longer be 50 high.
    group->SetChildForceExpandHeight(false);
    group->SetReverseArrangement(true);
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i)
    {
        children.push_back(&MakeRect("Child" + std::to_string(i), {10, 10}, &column.gameObject()));
        // Only the preferred sizes are given, so the minimum total consists of padding and spacing
        // alone.
        AddSizes(*children.back(), -1, 80, -1, 50);
    }
    Step();

    EXPECT_FLOAT_EQ(group->minHeight(), 40);
    // Padding 20 + 3·50 + 2·10 = 190.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 190);
    // −20 − 25 = −45, and each further slot lies 50 + 10 = 60 lower.
    EXPECT_NEAR(children[2]->anchoredPosition().y, -45, kEps);
    EXPECT_NEAR(children[1]->anchoredPosition().y, -105, kEps);
    EXPECT_NEAR(children[0]->anchoredPosition().y, -165, kEps);
    for (const RectTransform* child : children)
        EXPECT_NEAR(child->sizeDelta().y, 50, kEps);
}

// ---- Which children take part ----------------------------------------------------------------------------

struct IgnoreCase
{
    const char* Name;
    // Inactive children are left out whatever their layout elements say.
    bool active = true;
    // False creates a plain object without a rect, which a layout group cannot place.
    bool isRect = true;
    // An empty list means no layout element at all, and such a child takes part.
    std::vector<bool> ignorers{}; // one layout element per entry, with this ignoreLayout
    bool takesPart;
};

class LayoutGroupChildrenTest : public LayoutTest, public ::testing::WithParamInterface<IgnoreCase>
{
};

// A child is left out only if it has at least one layout element and all of them ask to be
// ignored; a single one that does not ask keeps it in. The title speaks of ignorers, but the
// active state and the kind of object are checked here as well.
TEST_P(LayoutGroupChildrenTest, TakesPartUnlessEveryIgnorerAsks)
{
    const IgnoreCase& c = GetParam();
    auto& column = MakeRect("Column", {300, 600});
    auto* group = column.gameObject().AddComponent<UILayoutGroupVertical>();
    auto& first = MakeRect("First", {50, 50}, &column.gameObject());
    // The subject is created between First and Last, so the list of names checks the order of the
    // children as well as who is in it.
    Engine::GameObject* subject = c.isRect ? &MakeRect("Subject", {50, 50}, &column.gameObject()).gameObject()
                                           : Engine::GameObject::Create("Subject", &column.gameObject());
    for (const bool ignore : c.ignorers)
        subject->AddComponent<LayoutElement>()->SetIgnoreLayout(ignore);
    // Done before the step, so the group first gathers its children with the subject already in
    // its final state.
    subject->SetActive(c.active);
    auto& last = MakeRect("Last", {50, 50}, &column.gameObject());
    Step();

    std::vector<std::string> names;
    // The group's child list is read after the step because the layout pass is what gathers it.
    for (const auto& child : group->rectChildren())
        names.push_back(child->gameObject().name);
    const std::vector<std::string> expected = c.takesPart
                                                  ? std::vector<std::string>{"First", "Subject", "Last"}
                                                  : std::vector<std::string>{"First", "Last"};
    EXPECT_EQ(names, expected);
    // The two neighbours must land in different slots whether or not the subject lies between
    // them.
    EXPECT_NE(first.anchoredPosition().y, last.anchoredPosition().y);
}

// The deciding pair is {true, false} against {true, true}: the first keeps the child, the second
// drops it. A rule of "any one asks" would fail the first of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupChildrenTest,
    ::testing::Values(IgnoreCase{.Name = "PlainRect", .takesPart = true},
                      IgnoreCase{.Name = "InactiveInTheHierarchy", .active = false, .takesPart = false},
                      IgnoreCase{.Name = "NotARect", .isRect = false, .takesPart = false},
                      IgnoreCase{.Name = "OneIgnorerAsks", .ignorers = {true}, .takesPart = false},
                      IgnoreCase{.Name = "OneIgnorerDoesNotAsk", .ignorers = {false}, .takesPart = true},
                      IgnoreCase{.Name = "OneAsksOneDoesNot", .ignorers = {true, false}, .takesPart = true},
                      IgnoreCase{.Name = "BothAsk", .ignorers = {true, true}, .takesPart = false}),
    TestSupport::CaseName());

// ---- Which hooks mark the layout dirty ------------------------------------------------------------------

enum class eHook
{
    Enabled,
    Disabled,
    AnimationApplied,
    ChildrenChanged,
    // The two resize hooks share one flag and differ in the group they act on: the root column
    // here, the nested row below.
    RootResized,
    NonRootResized,
    // Property changes have no flag of their own, so they mark even with all flags cleared.
    PropertyChanged,
    // Counterpart of the hook above: it assigns the value the property already has.
    PropertyUnchanged,
};

enum class eFlags
{
    Defaults,
    AllCleared,
    OnlyThisSet, // every flag cleared but the one of the hook
};

struct DirtyCase
{
    const char* Name;
    eHook hook;
    eFlags flags;
    // Counts roots and not groups, so a mark on the inner row that climbs to the outer column
    // still gives 1.
    std::size_t marks; // layout roots queued by the hook
};

// Outer (a root column) holds Inner (a row, not a root) with two children; every mark of Inner reaches the
// queue through Outer, the topmost group.
class LayoutGroupDirtyTest : public LayoutTest, public ::testing::WithParamInterface<DirtyCase>
{
protected:
    // Runs the base set-up first, then builds the nested groups and lets them settle.
    void SetUp() override
    {
        LayoutTest::SetUp();
        outer = &MakeRect("Outer", {600, 600});
        outerGroup = outer->gameObject().AddComponent<UILayoutGroupVertical>();
        // With size control off the outer column leaves Inner at its own 400 × 200.
        outerGroup->SetChildControlWidth(false);
        outerGroup->SetChildControlHeight(false);
        inner = &MakeRect("Inner", {400, 200}, &outer->gameObject());
        innerGroup = inner->gameObject().AddComponent<UILayoutGroupHorizontal>();
        MakeRect("A", {50, 50}, &inner->gameObject());
        MakeRect("B", {50, 50}, &inner->gameObject());
        // Building the groups queues marks too. This step drains them, so the test counts just
        // those of its own hook.
        Step();
    }

    // Overwrites all five flags in each mode: all on for the defaults, otherwise all off, with the
    // hook's own flag switched back on for the last mode.
    static void Apply(UILayoutGroup& _group, eHook _hook, eFlags _flags)
    {
        auto& s = _group.LayoutBuildSettings;
        const bool on = _flags == eFlags::Defaults;
        s = {on, on, on, on, on};
        // The flags are complete for the other two modes, so only the single-flag mode goes on to
        // the switch.
        if (_flags != eFlags::OnlyThisSet)
            return;
        switch (_hook)
        {
        case eHook::Enabled:
            s.OnEnabled = true;
            break;
        case eHook::Disabled:
            s.OnDisabled = true;
            break;
        case eHook::AnimationApplied:
            s.OnAnimationApplied = true;
            break;
        case eHook::ChildrenChanged:
            s.OnChildrenChanged = true;
            break;
        case eHook::RootResized:
        case eHook::NonRootResized:
            s.OnRectResized = true;
            break;
        // No flag belongs to these, so all five stay cleared.
        case eHook::PropertyChanged:
        case eHook::PropertyUnchanged:
            break;
        }
    }

    RectTransform* outer = nullptr;
    RectTransform* inner = nullptr;
    UILayoutGroupVertical* outerGroup = nullptr;
    UILayoutGroupHorizontal* innerGroup = nullptr;
};

// Sets the flags, brings the group into the state its hook needs, checks that the queue is empty,
// fires the hook once and counts the marks before any further step can drain them.
TEST_P(LayoutGroupDirtyTest, MarksOnlyWhenItsFlagAllows)
{
    const DirtyCase& c = GetParam();
    // Just the root resize acts on the outer column; the other hooks act on the inner row. The
    // cast gives both branches a common type.
    UILayoutGroup& subject =
        c.hook == eHook::RootResized ? static_cast<UILayoutGroup&>(*outerGroup) : *innerGroup;
    // Guards the set-up: if the inner row were a root, or the outer column were not, the resize
    // cases would test the wrong rule.
    ASSERT_EQ(c.hook == eHook::RootResized, subject.isRootLayoutGroup());
    Apply(subject, c.hook, c.flags);
    // A group can only be enabled after it was disabled. With the default flags the disabling
    // queues a mark of its own, so it is drained here before the count starts.
    if (c.hook == eHook::Enabled)
    {
        subject.SetEnabled(false);
        Step();
    }
    // A leftover mark would be counted as the hook's, so the test stops here if there is one.
    ASSERT_EQ(LayoutRebuilder::PendingCount(), 0u);

    switch (c.hook)
    {
    case eHook::Enabled:
        subject.SetEnabled(true);
        break;
    case eHook::Disabled:
        subject.SetEnabled(false);
        break;
    case eHook::AnimationApplied:
        Engine::UI::UIBehaviour::SendAnimationApplied(subject.gameObject());
        break;
    case eHook::ChildrenChanged:
        MakeRect("Added", {50, 50}, &subject.gameObject());
        break;
    case eHook::RootResized:
    case eHook::NonRootResized:
        // Widens the rect by 30 so that its size really changes.
        subject.rectTransform().SetSizeDelta(subject.rectTransform().sizeDelta() + Vector2(30, 0));
        break;
    case eHook::PropertyChanged:
        // Goes through the inner row's own pointer, as the subject is held by its general base
        // type; for this hook both are the same group.
        innerGroup->SetSpacing(innerGroup->spacing() + 4);
        break;
    case eHook::PropertyUnchanged:
        innerGroup->SetSpacing(innerGroup->spacing());
        break;
    }
    // Read without a step in between, because a step would empty the queue.
    EXPECT_EQ(LayoutRebuilder::PendingCount(), c.marks);
}

// Most flagged hooks come in threes expecting 1, 0, 1: the cleared case shows that the flag is
// needed, the single-flag case that no other flag is. The nested resize expects 0 even with its
// flag on.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupDirtyTest,
    ::testing::Values(
        DirtyCase{.Name = "EnabledDefaults", .hook = eHook::Enabled, .flags = eFlags::Defaults, .marks = 1},
        DirtyCase{
            .Name = "EnabledAllCleared", .hook = eHook::Enabled, .flags = eFlags::AllCleared, .marks = 0},
        DirtyCase{
            .Name = "EnabledOnlyItsFlag", .hook = eHook::Enabled, .flags = eFlags::OnlyThisSet, .marks = 1},
        DirtyCase{.Name = "DisabledDefaults", .hook = eHook::Disabled, .flags = eFlags::Defaults, .marks = 1},
        DirtyCase{
            .Name = "DisabledAllCleared", .hook = eHook::Disabled, .flags = eFlags::AllCleared, .marks = 0},
        DirtyCase{
            .Name = "DisabledOnlyItsFlag", .hook = eHook::Disabled, .flags = eFlags::OnlyThisSet, .marks = 1},
        DirtyCase{.Name = "AnimationAppliedDefaults",
                  .hook = eHook::AnimationApplied,
                  .flags = eFlags::Defaults,
                  .marks = 1},
        DirtyCase{.Name = "AnimationAppliedAllCleared",
                  .hook = eHook::AnimationApplied,
                  .flags = eFlags::AllCleared,
                  .marks = 0},
        DirtyCase{.Name = "AnimationAppliedOnlyItsFlag",
                  .hook = eHook::AnimationApplied,
                  .flags = eFlags::OnlyThisSet,
                  .marks = 1},
        DirtyCase{.Name = "ChildrenChangedDefaults",
                  .hook = eHook::ChildrenChanged,
                  .flags = eFlags::Defaults,
                  .marks = 1},
        DirtyCase{.Name = "ChildrenChangedAllCleared",
                  .hook = eHook::ChildrenChanged,
                  .flags = eFlags::AllCleared,
                  .marks = 0},
        DirtyCase{.Name = "ChildrenChangedOnlyItsFlag",
                  .hook = eHook::ChildrenChanged,
                  .flags = eFlags::OnlyThisSet,
                  .marks = 1},
        DirtyCase{
            .Name = "RootResizedDefaults", .hook = eHook::RootResized, .flags = eFlags::Defaults, .marks = 1},
        DirtyCase{.Name = "RootResizedAllCleared",
                  .hook = eHook::RootResized,
                  .flags = eFlags::AllCleared,
                  .marks = 0},
        DirtyCase{.Name = "RootResizedOnlyItsFlag",
                  .hook = eHook::RootResized,
                  .flags = eFlags::OnlyThisSet,
                  .marks = 1},
        // A group inside another group leaves its own resize to the parent's layout.
        DirtyCase{.Name = "NonRootResizedDefaults",
                  .hook = eHook::NonRootResized,
                  .flags = eFlags::Defaults,
                  .marks = 0},
        DirtyCase{.Name = "NonRootResizedOnlyItsFlag",
                  .hook = eHook::NonRootResized,
                  .flags = eFlags::OnlyThisSet,
                  .marks = 0},
        // A real property change always marks; setting the same value never does.
        DirtyCase{.Name = "PropertyChangedDefaults",
                  .hook = eHook::PropertyChanged,
                  .flags = eFlags::Defaults,
                  .marks = 1},
        DirtyCase{.Name = "PropertyChangedAllCleared",
                  .hook = eHook::PropertyChanged,
                  .flags = eFlags::AllCleared,
                  .marks = 1},
        DirtyCase{.Name = "PropertyUnchangedDefaults",
                  .hook = eHook::PropertyUnchanged,
                  .flags = eFlags::Defaults,
                  .marks = 0}),
    TestSupport::CaseName());

// ---- Marking during a rebuild ----------------------------------------------------------------------------

// Counts the horizontal input passes it takes part in and runs `duringRebuild` once, from inside one.
class RebuildProbe final : public Engine::UI::UIBehaviour, public Engine::UI::ILayoutElement
{
public:
    // One rebuild that includes the probe adds one, as only the horizontal pass counts; the
    // vertical one does nothing.
    int passes = 0;
    // Set just before the action runs, to prove that it ran inside a layout rebuild.
    bool sawRebuild = false;
    // Optional; while it is empty the probe only counts.
    std::function<void()> duringRebuild;

    void CalculateLayoutInputHorizontal() override
    {
        ++passes;
        if (!duringRebuild)
            return;
        sawRebuild = Engine::UI::CanvasUpdateRegistry::IsRebuildingLayout();
        // The member is emptied before the action runs, so a later pass does not repeat it.
        // Otherwise each rebuild would change the spacing again and the pass counts would not
        // settle.
        std::exchange(duringRebuild, nullptr)();
    }
    void CalculateLayoutInputVertical() override {}
    // The negative sizes keep the probe from contributing a size of its own, so it only observes.
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
};

// Follows the pass count over three steps: the forced rebuild gives settled + 1, the delayed mark
// gives settled + 2, and the third step adds nothing.
TEST_F(LayoutGroupTest, DirtyDuringARebuildMarksOneFrameLater)
{
    auto& column = MakeRect("Column", {300, 300});
    auto* group = column.gameObject().AddComponent<UILayoutGroupVertical>();
    // The probe is a child of the column, so a rebuild of the column passes through it.
    auto* probe = MakeRect("Probe", {50, 50}, &column.gameObject()).gameObject().AddComponent<RebuildProbe>();
    Step();
    // Passes spent on building the scene; the later counts are relative to this.
    const int settled = probe->passes;
    ASSERT_GT(settled, 0);

    // The canvas refuses new marks while its layout queue runs, so a change made there waits a frame.
    probe->duringRebuild = [group] { group->SetSpacing(group->spacing() + 1); };
    // Queues the rebuild from inside which the probe changes the spacing.
    group->SetDirty();
    Step();
    EXPECT_TRUE(probe->sawRebuild);
    EXPECT_EQ(probe->passes, settled + 1);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u) << "not marked in the frame of the rebuild";
    // The postponed mark lives on as one waiting routine of the group.
    EXPECT_EQ(group->RoutineCount(), 1u);

    Step();
    EXPECT_EQ(probe->passes, settled + 2) << "marked, and rebuilt, in the next frame";
    EXPECT_EQ(group->RoutineCount(), 0u);
    // The action was used up in the first rebuild, so nothing queues a further one.
    Step();
    EXPECT_EQ(probe->passes, settled + 2);
}

// Disabling the group ends the waiting routine, so the change made during the rebuild does not
// lead to another pass.
TEST_F(LayoutGroupTest, DelayedMarkIsDroppedWithItsGroupDisabled)
{
    auto& column = MakeRect("Column", {300, 300});
    auto* group = column.gameObject().AddComponent<UILayoutGroupVertical>();
    auto* probe = MakeRect("Probe", {50, 50}, &column.gameObject()).gameObject().AddComponent<RebuildProbe>();
    Step();
    probe->duringRebuild = [group] { group->SetSpacing(group->spacing() + 1); };
    group->SetDirty();
    Step();
    // Without a waiting routine the rest of the test would pass without proving anything.
    ASSERT_EQ(group->RoutineCount(), 1u);

    // Otherwise disabling the group would queue a mark itself, and a pass from that could not be
    // told from one by the delayed mark.
    group->LayoutBuildSettings.OnDisabled = false;
    group->SetEnabled(false);
    EXPECT_EQ(group->RoutineCount(), 0u);
    const int passes = probe->passes;
    // The delayed mark needs one frame to take effect; the second leaves room for a late one.
    Step(2);
    EXPECT_EQ(probe->passes, passes);
}

} // namespace
