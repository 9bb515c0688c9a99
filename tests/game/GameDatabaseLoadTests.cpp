/*
 * Checks two known rows of the loaded game database: the default currency's id and the cash
 * balance's name.
 */
#include "support/GameWorldTest.h"

#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>

namespace
{

TEST_F(GameWorldTest, ShippedAssetLoadsWithItsNamedRows)
{
    EXPECT_EQ(DB_Currency::MetaDefault()->Id().ToString(), "jk3xBPIfI0KcpH7qAIKAIw");
    ASSERT_NE(DB_CurrencyBalance::E_Cash(), nullptr);
    EXPECT_EQ(DB_CurrencyBalance::E_Cash()->name(), "Cash");
}

} // namespace
