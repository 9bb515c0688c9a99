/*
 * Checks a component that collects the content size fitters below it when it is enabled and
 * rebuilds their layout at the end of that frame. Each test switches the prepared holder on, which
 * starts the search and the delayed rebuild, and uses Step to reach the end of the frame. The size
 * of the column then tells whether the rebuild took place.
 */
#include "support/LayoutTest.h"

#include "core/ui/Layout/Group/UILayoutGroupVertical.h"
#include "core/ui/Layout/UIContentSizeFitter.h"
#include "game/helpers/UIDynamicContentSizeUpdater.h"

#include <engine/ui/LayoutRebuilder.h>

namespace
{

using Engine::Vector2;
using Engine::UI::LayoutRebuilder;
using Engine::UI::RectTransform;
using QF::Core::UI::Components::Layout::LayoutBuildSettings;
using QF::Core::UI::Components::Layout::UIContentSizeFitter;
using QF::Core::UI::Components::Layout::Group::UILayoutGroupVertical;
using QF::Game::Helpers::UIDynamicContentSizeUpdater;

constexpr LayoutBuildSettings kNoHooks{false, false, false, false, false};

// A holder, switched off while it is built, with a fitted column of two 80 × 30 children (preferred size
// 80 × 60) and a second, inactive fitter. No hook of the column marks its layout, so only the updater's
// rebuild can fit it.
class DynamicContentSizeUpdaterTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        holder = &MakeRect("Holder", {600, 600});
        // Switched off before any component is added, so the updater is first enabled when a test
        // activates the holder, with both fitters already in place.
        holder->gameObject().SetActive(false);
        content = &MakeRect("Content", {300, 300}, &holder->gameObject());
        auto* group = content->gameObject().AddComponent<UILayoutGroupVertical>();
        group->LayoutBuildSettings = kNoHooks;
        // The group leaves the children's own sizes alone, so the column prefers the widest child
        // across and the sum down: 80 wide and 30 + 30 = 60 high.
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        MakeRect("First", {80, 30}, &content->gameObject());
        MakeRect("Second", {80, 30}, &content->gameObject());
        fitted = AddFitter(*content);
        auto& hidden = MakeRect("Hidden", {100, 100}, &holder->gameObject());
        // Inactive in its own right, so it stays hidden when the holder is switched on.
        hidden.gameObject().SetActive(false);
        hiddenFitter = AddFitter(hidden);
        updater = holder->gameObject().AddComponent<UIDynamicContentSizeUpdater>();
    }

    static UIContentSizeFitter* AddFitter(RectTransform& _rect)
    {
        auto* fitter = _rect.gameObject().AddComponent<UIContentSizeFitter>();
        fitter->LayoutBuildSettings = kNoHooks;
        fitter->SetHorizontalFit(UIContentSizeFitter::FitMode::PreferredSize);
        fitter->SetVerticalFit(UIContentSizeFitter::FitMode::PreferredSize);
        return fitter;
    }

    RectTransform* holder = nullptr;
    RectTransform* content = nullptr;
    UIContentSizeFitter* fitted = nullptr;
    UIContentSizeFitter* hiddenFitter = nullptr;
    UIDynamicContentSizeUpdater* updater = nullptr;
};

TEST_F(DynamicContentSizeUpdaterTest, RebuildsEveryFitterAtTheEndOfTheFrame)
{
    holder->gameObject().SetActive(true);
    ASSERT_EQ(updater->contentSizeFitters.size(), 2u) << "inactive fitters are found too";
    EXPECT_EQ(updater->contentSizeFitters[0].Get(), fitted);
    EXPECT_EQ(updater->contentSizeFitters[1].Get(), hiddenFitter);
    // With nothing queued in the rebuilder, the change of size after Step can only come from the
    // updater.
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
    EXPECT_EQ(content->rect().size(), Vector2(300, 300));

    Step();
    EXPECT_EQ(content->rect().size(), Vector2(80, 60));
    // The routine ends after its one rebuild instead of waiting for further frames.
    EXPECT_EQ(updater->RoutineCount(), 0u);
}

TEST_F(DynamicContentSizeUpdaterTest, DisabledBeforeTheEndOfTheFrameRebuildsNothing)
{
    holder->gameObject().SetActive(true);
    // Enabling has already scheduled the rebuild, so this shows that disabling in the same frame
    // cancels it.
    updater->SetEnabled(false);
    Step();
    EXPECT_EQ(content->rect().size(), Vector2(300, 300));
}

TEST_F(DynamicContentSizeUpdaterTest, EveryEnableLooksForTheFittersAgain)
{
    holder->gameObject().SetActive(true);
    Step();
    AddFitter(MakeRect("Later", {10, 10}, &holder->gameObject()));
    EXPECT_EQ(updater->contentSizeFitters.size(), 2u);
    updater->SetEnabled(false);
    updater->SetEnabled(true);
    // The list is replaced, not extended: two earlier fitters and the new one make 3, while
    // appending to the old list would give 5.
    EXPECT_EQ(updater->contentSizeFitters.size(), 3u);
}

} // namespace
