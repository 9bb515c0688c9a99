/*
 * Holds the shipped currency and balance rows to the rules that tie them together: a balance
 * shares its currency's name, price-only currencies carry no balance, and amounts start at fixed
 * values under a very large cap. The tests only read rows through the generated table classes and
 * share no state of their own. Expected names and start amounts are spelled out here, so a change
 * to those rows has to be repeated in this code.
 */
#include "support/GameWorldTest.h"

#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>

#include <string>

namespace
{

using CurrencyTablesTest = GameWorldTest;

// The wallet finds a balance by its currency's name and the currency again by the balance's own name.
TEST_F(CurrencyTablesTest, EveryBalanceIsNamedLikeItsCurrencyAndHoldsItAlone)
{
    // insert reports false for a name already present, which exposes a second balance of one
    // currency. The same set then serves as the complete list of held currencies compared after
    // the loop.
    std::set<std::string> held;
    for (const auto& balance : DB_CurrencyBalance::FindEntities())
    {
        SCOPED_TRACE(balance->name());
        const auto currency = balance->Currency();
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->name(), balance->name());
        EXPECT_EQ(DB_Currency::GetEntity(balance->name()), currency);
        EXPECT_TRUE(held.insert(currency->name()).second) << "two balances of one currency";
    }
    EXPECT_EQ(held, (std::set<std::string>{"Cash", "Gem", "SkipIt", "Star"}));
}

TEST_F(CurrencyTablesTest, PriceOnlyCurrenciesHaveNoBalance)
{
    for (const auto& currency : {DB_Currency::E_RealMoney(), DB_Currency::E_AdWatch()})
    {
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(DB_CurrencyBalance::GetEntity(currency->name()), nullptr) << currency->name();
        // The relation must be absent altogether, an optional without a value; a present but empty
        // list would fail.
        EXPECT_FALSE(currency->RelatedCurrencyBalanceListUsingCurrencyRelation().has_value())
            << currency->name();
    }
}

// Amounts show up to the largest suffix, 10^81 ("1aw"), and beyond; nothing starts above its cap.
TEST_F(CurrencyTablesTest, BalancesAreCappedAtTenToThe84AndStartWithinTheCap)
{
    // Built from text, a 1 followed by 84 zeros, because no built-in integer type can hold it.
    const Db::BigInteger minimumCap = Db::BigInt::FromString("1" + std::string(84, '0'));
    const struct
    {
        DB_CurrencyBalance::Ptr Balance;
        Db::BigInteger Start;
    } cases[] = {
        {DB_CurrencyBalance::E_Cash(), 0},
        {DB_CurrencyBalance::E_Gem(), 50},
        {DB_CurrencyBalance::E_SkipIt(), 3},
        {DB_CurrencyBalance::E_Star(), 0},
    };
    for (const auto& test : cases)
    {
        ASSERT_NE(test.Balance, nullptr);
        SCOPED_TRACE(test.Balance->name());
        EXPECT_GE(test.Balance->MaxAmount(), minimumCap);
        EXPECT_FALSE(test.Balance->IsUnlimited());
        EXPECT_EQ(test.Balance->Amount(), test.Start);
        EXPECT_LE(test.Balance->Amount(), test.Balance->MaxAmount());
    }
}

TEST_F(CurrencyTablesTest, EveryCurrencyHasItsThreeIcons)
{
    for (const auto& currency : DB_Currency::FindEntities())
    {
        SCOPED_TRACE(currency->name());
        for (const auto& icon :
             {currency->DefaultIcon(), currency->ResourceBarIcon(), currency->ParticleImageIcon()})
            EXPECT_TRUE(icon.Path.starts_with("icon/")) << icon.Path;
    }
}

} // namespace
