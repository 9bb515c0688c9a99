// The scroll view's table over the recycling scroll view, without a data source: a plain scroll view.
#include "support/ScrollRectTable.h"

#include "core/ui/OptimizedScrollRect/UIOptimizedScrollRect.h"

namespace EventsTest
{
namespace
{

using QF::Core::UI::Components::OptimizedScrollView::UIOptimizedScrollRect;

constexpr ScrollViewKind kOptimizedScrollRect{"UIOptimizedScrollRect", &AddScrollView<UIOptimizedScrollRect>};

INSTANTIATE_TEST_SUITE_P(Optimized, ScrollRectTable, ::testing::Values(kOptimizedScrollRect),
                         TestSupport::CaseName());
INSTANTIATE_TEST_SUITE_P(Optimized, ScrollRectClampTable,
                         ::testing::Combine(::testing::Values(kOptimizedScrollRect),
                                            ::testing::ValuesIn(kClampCases)),
                         ClampCaseName{});

} // namespace
} // namespace EventsTest
