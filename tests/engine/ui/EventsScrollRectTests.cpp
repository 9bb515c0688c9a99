// The scroll view's table over the stock scroll view.
#include "support/ScrollRectTable.h"

namespace EventsTest
{
namespace
{

INSTANTIATE_TEST_SUITE_P(Engine, ScrollRectTable, ::testing::Values(kStockScrollRect),
                         TestSupport::CaseName());
INSTANTIATE_TEST_SUITE_P(Engine, ScrollRectClampTable,
                         ::testing::Combine(::testing::Values(kStockScrollRect),
                                            ::testing::ValuesIn(kClampCases)),
                         ClampCaseName{});

} // namespace
} // namespace EventsTest
