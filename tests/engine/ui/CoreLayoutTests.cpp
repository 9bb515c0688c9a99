/*
 * Checks the order, extent and timing of layout passes: small recording components write their
 * calls to one shared journal, which is then compared with an expected list. The CoreLayout
 * fixture builds a nested tree, runs a frame to flush what construction queued, then empties the
 * journal so that a test sees only its own calls. Tests either rebuild at once or mark a rect and
 * call Step to run the queued work. A parameterised suite reuses the recorder as a plain value
 * source to check how several elements on one object combine into one size.
 */
#include "support/CaseName.h"
#include "support/CoreTestSupport.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <functional>

namespace CoreUi
{
namespace
{

// One list for the whole process, so entries survive from test to test unless cleared before the
// stretch that is compared.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Test-only layout parts that write every call to the journal.
class RecordingElement : public UIBehaviour, public ILayoutElement
{
public:
    // -1 means no opinion: the property then falls to another element on the same object, or to 0
    // when none has a value.
    float sizes[6] = {-1, -1, -1,
                      -1, -1, -1}; // min, preferred, flexible width; min, preferred, flexible height
    int priority = 0;

    void CalculateLayoutInputHorizontal() override { Record("CalcH"); }
    void CalculateLayoutInputVertical() override { Record("CalcV"); }
    float minWidth() const override { return sizes[0]; }
    float preferredWidth() const override { return sizes[1]; }
    float flexibleWidth() const override { return sizes[2]; }
    float minHeight() const override { return sizes[3]; }
    float preferredHeight() const override { return sizes[4]; }
    float flexibleHeight() const override { return sizes[5]; }
    int layoutPriority() const override { return priority; }

protected:
    void Record(const char* _what) { Journal().push_back(gameObject().name + ":" + _what); }
};

class RecordingGroup : public RecordingElement, public ILayoutGroup
{
public:
    // Lets a test run code in the middle of the horizontal control pass. It is checked before use
    // because calling an empty std::function throws.
    std::function<void()> onSetHorizontal;
    void SetLayoutHorizontal() override
    {
        Record("SetH");
        if (onSetHorizontal)
            onSetHorizontal();
    }
    void SetLayoutVertical() override { Record("SetV"); }
};

// Not an ILayoutElement, so it adds no Calc entries; Root:CalcH in the expected lists comes from
// the group alone.
class RecordingFitter : public UIBehaviour, public ILayoutSelfController
{
public:
    void SetLayoutHorizontal() override { Journal().push_back(gameObject().name + ":FitH"); }
    void SetLayoutVertical() override { Journal().push_back(gameObject().name + ":FitV"); }
};

class CoreLayout : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        MakeCanvas();
        // Root (group, then a self-fitter added after it) ─ A (group) ─ A1, A2 ; Root ─ B
        root = &RectTransform::CreateObject("Root");
        // The group is added before the fitter so that component order alone would put SetH first;
        // FitH coming first then proves that self-controllers run ahead of groups.
        rootGroup = root->gameObject().AddComponent<RecordingGroup>();
        root->gameObject().AddComponent<RecordingFitter>();
        a = &RectTransform::CreateObject("A", &root->gameObject());
        a->gameObject().AddComponent<RecordingGroup>();
        a1 = &RectTransform::CreateObject("A1", &a->gameObject());
        a1->gameObject().AddComponent<RecordingElement>();
        a2 = &RectTransform::CreateObject("A2", &a->gameObject());
        a2->gameObject().AddComponent<RecordingElement>();
        b = &RectTransform::CreateObject("B", &root->gameObject());
        b->gameObject().AddComponent<RecordingElement>();
        Step();
        Journal().clear();
    }

    RectTransform* root = nullptr;
    RecordingGroup* rootGroup = nullptr;
    RectTransform *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr;
};

// Widths are settled for the whole tree before heights are calculated, so a height may depend on
// the final width. Sizes are gathered from the leaves up because a group needs its children's
// sizes; control runs from the root down because a parent sizes A before A sizes its own children.
// A1, A2 and B are plain elements and get no Set call.
const std::vector<std::string> kFullRebuild = {
    "A1:CalcH",  "A2:CalcH",  "A:CalcH", "B:CalcH", "Root:CalcH", // horizontal sizes, children first
    "Root:FitH", "Root:SetH", "A:SetH", // horizontal control, top-down, fitter first
    "A1:CalcV",  "A2:CalcV",  "A:CalcV", "B:CalcV", "Root:CalcV", "Root:FitV", "Root:SetV", "A:SetV",
};

TEST_F(CoreLayout, FourPassesInOrderOnANestedTree)
{
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    EXPECT_EQ(Journal(), kFullRebuild);
}

TEST_F(CoreLayout, MarksWalkUpToTheTopmostGroupAndRebuildOncePerFrame)
{
    // The three marks all climb to Root through enabled groups, A1 by way of A, so they share one
    // queue entry.
    LayoutRebuilder::MarkLayoutForRebuild(*a1);
    LayoutRebuilder::MarkLayoutForRebuild(*b);
    LayoutRebuilder::MarkLayoutForRebuild(*a);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    EXPECT_TRUE(Journal().empty()) << "nothing runs before the canvas update";
    Step();
    EXPECT_EQ(Journal(), kFullRebuild);
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());

    // Without an active group above, the rect is its own root: only A's subtree.
    rootGroup->SetEnabled(false);
    Journal().clear();
    // Root still has its enabled fitter, but a self-controller is not a group, so the climb from
    // A1 ends at A and no Root entry appears.
    LayoutRebuilder::MarkLayoutForRebuild(*a1);
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A1:CalcH", "A2:CalcH", "A:CalcH", "A:SetH", "A1:CalcV",
                                                   "A2:CalcV", "A:CalcV", "A:SetV"}));

    // A rect with no controller and no group above asks for nothing.
    Journal().clear();
    LayoutRebuilder::MarkLayoutForRebuild(*b);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
}

TEST_F(CoreLayout, InactiveObjectsAndDisabledComponentsTakeNoPart)
{
    // A2 drops out as an inactive object, while B stays active with its only layout component
    // disabled. Four of the 16 entries go, CalcH and CalcV for each, and the rest keep their
    // order.
    a2->gameObject().SetActive(false);
    b->GetComponent<RecordingElement>()->SetEnabled(false);
    Journal().clear();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"A1:CalcH", "A:CalcH", "Root:CalcH", "Root:FitH",
                                                   "Root:SetH", "A:SetH", "A1:CalcV", "A:CalcV", "Root:CalcV",
                                                   "Root:FitV", "Root:SetV", "A:SetV"}));
}

TEST_F(CoreLayout, MarkingDuringTheLayoutStageIsRefused)
{
    bool rebuilding = false;
    // Runs inside Root's own SetH. The mark on A1 would climb back to Root and queue the very
    // rebuild that is running, so accepting it could repeat layout frame after frame.
    rootGroup->onSetHorizontal = [&]
    {
        rebuilding = CanvasUpdateRegistry::IsRebuildingLayout();
        LayoutRebuilder::MarkLayoutForRebuild(*a1);
    };
    LayoutRebuilder::MarkLayoutForRebuild(*root);
    Step();
    EXPECT_TRUE(rebuilding);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty()) << "the refused mark does not carry over";
}

// Writes its stage calls to the journal.
class StagedElement : public UIBehaviour, public ICanvasElement
{
public:
    // The stage value indexes the name table directly, so the names must stay in enumerator order.
    // The suffix shows which registry flag was up during the call, +L for layout or +G for
    // graphics.
    void Rebuild(eCanvasUpdate _stage) override
    {
        static const char* const kNames[] = {"Prelayout", "Layout", "PostLayout", "PreRender",
                                             "LatePreRender"};
        Journal().push_back(kNames[static_cast<int>(_stage)] +
                            std::string(CanvasUpdateRegistry::IsRebuildingLayout() ? "+L" : "") +
                            std::string(CanvasUpdateRegistry::IsRebuildingGraphics() ? "+G" : ""));
    }
    void LayoutComplete() override { Journal().push_back("LayoutComplete"); }
    void GraphicUpdateComplete() override { Journal().push_back("GraphicUpdateComplete"); }
};

TEST_F(CoreLayout, CanvasUpdateStagesAndCompletionCalls)
{
    RectTransform& rt = RectTransform::CreateObject("Staged", &root->gameObject());
    StagedElement& element = *rt.gameObject().AddComponent<StagedElement>();
    // Layout and graphics keep separate queues: a second layout registration returns false, yet
    // the same element is still accepted for graphics.
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element));
    EXPECT_FALSE(CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element)) << "queued once";
    EXPECT_TRUE(CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element));
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Prelayout+L", "Layout+L", "PostLayout+L", "LayoutComplete",
                                        "PreRender+G", "LatePreRender+G", "GraphicUpdateComplete"}));

    // A destroyed element is skipped.
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(element);
    // Destroyed while still queued, so neither a rebuild stage nor a completion call may reach it.
    GameObject::Destroy(&element);
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());
}

struct PropertyCase
{
    const char* name;
    // Per element: priority, min width, preferred width, flexible width, enabled.
    struct Element
    {
        int priority;
        float min, preferred, flexible;
        bool enabled = true;
    };
    std::vector<Element> elements;
    float min, preferred, flexible;
};

using TestSupport::PrintTo;

// Min, preferred and flexible are decided separately. The highest priority that has a value wins
// and ties take the largest. In HigherPriorityWinsEvenWhenSmaller, priority 1 supplies 10 and 20,
// but its flexible -1 leaves the 5 from priority 0. Preferred is then raised to at least min: 30
// and 20 give 30, and in NegativePriorityCountsWhenAlone the missing preferred becomes 40.
const PropertyCase kPropertyCases[] = {
    {"NoElements", {}, 0, 0, 0},
    {"NoOpinions", {{0, -1, -1, -1}}, 0, 0, 0},
    {"Single", {{0, 10, 20, 1}}, 10, 20, 1},
    {"PreferredNeverBelowMin", {{0, 30, 20, -1}}, 30, 30, 0},
    {"HigherPriorityWinsEvenWhenSmaller", {{0, 50, 60, 5}, {1, 10, 20, -1}}, 10, 20, 5},
    {"EqualPriorityTakesTheLargest", {{0, 10, 30, 1}, {0, 20, 25, 2}}, 20, 30, 2},
    {"NegativePriorityCountsWhenAlone", {{-1, 40, -1, -1}, {0, -1, -1, 3}}, 40, 40, 3},
    {"DisabledElementsIgnored", {{5, 99, 99, 99, false}, {0, 1, 2, 3}}, 1, 2, 3},
};

class CoreLayoutUtility : public UiTest, public ::testing::WithParamInterface<PropertyCase>
{
};

TEST_P(CoreLayoutUtility, CombinesElementsByPriority)
{
    const PropertyCase& c = GetParam();
    RectTransform& rt = RectTransform::CreateObject("Element");
    for (const auto& e : c.elements)
    {
        auto& element = *rt.gameObject().AddComponent<RecordingElement>();
        element.priority = e.priority;
        // The same values go to both axes, width in slots 0 to 2 and height in 3 to 5, so one row
        // of expectations serves both.
        element.sizes[0] = element.sizes[3] = e.min;
        element.sizes[1] = element.sizes[4] = e.preferred;
        element.sizes[2] = element.sizes[5] = e.flexible;
        element.SetEnabled(e.enabled);
    }
    for (const eAxis axis : {eAxis::Horizontal, eAxis::Vertical})
    {
        EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(rt, axis), c.min);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(rt, axis), c.preferred);
        EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(rt, axis), c.flexible);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreLayoutUtility, ::testing::ValuesIn(kPropertyCases),
                         TestSupport::CaseName());

TEST_F(CoreLayout, LayoutElementOverridesAndMarksItsGroupDirty)
{
    // Sits beside a RecordingElement whose values are all -1, so 120 will be the only opinion on
    // A1. It writes nothing to the journal, which leaves the full list unchanged.
    LayoutElement& element = *a1->gameObject().AddComponent<LayoutElement>();
    Step();
    Journal().clear();
    element.SetPreferredWidth(120);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*a1), 120);
    // Writing the same value again must not add a second pass: the frame still yields exactly one
    // full rebuild.
    element.SetPreferredWidth(120);
    Step();
    EXPECT_EQ(Journal(), kFullRebuild);
    element.SetIgnoreLayout(true);
    EXPECT_TRUE(element.ignoreLayout());
}

} // namespace
} // namespace CoreUi
