/*
 * Checks the shipped item, loot-box, vault and boost rows against the assumptions that game logic
 * and popups make about them; no test here changes a row. Typically a test walks a whole table,
 * traces the row's name so that a failure tells which row broke the rule, and follows its links
 * into other tables. ASSERT guards what the next lines dereference or would pass over unnoticed,
 * such as a null link or an empty table, while EXPECT lets the walk go on and report further rows.
 * The tests keep no state of their own, so their order does not matter.
 */
#include "support/GameWorldTest.h"

#include <DB_Boost.h>
#include <DB_BoostOfferPopup.h>
#include <DB_BoostType.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemRarityUpgrade.h>
#include <DB_CharacterItemType.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_LootBox.h>
#include <DB_LootBoxContent.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace
{

using ItemDesignDataTest = GameWorldTest;

// Counts the places where a text takes its value. "Tips +{0} %" gives 1, "{0} of {0}" gives 2, and
// a text with only "{1}" gives 0.
int CountPlaceholders(std::string_view _format)
{
    // The search resumes 3 characters on, the length of "{0}", so a match is not found twice and
    // the loop ends at npos.
    int count = 0;
    for (auto at = _format.find("{0}"); at != std::string_view::npos; at = _format.find("{0}", at + 3))
        ++count;
    return count;
}

// The rarity an item or blueprint counts by in loot-box draws.
bool HasRarity(const DB_CharacterItem& _item, const DB_CharacterItemRarity& _rarity)
{
    // The null test comes first, so an item without a rarity belongs to no rarity instead of being
    // dereferenced.
    return _item.CharacterItemRarity() && _item.CharacterItemRarity()->Id() == _rarity.Id();
}

// The level columns turn experience into a level by these steps, so the tests ask for a start at 0
// and strictly rising thresholds.
TEST_F(ItemDesignDataTest, RarityStepsRiseFromZeroWithProfitFractions)
{
    ASSERT_EQ(DB_CharacterItemRarity::CountEntities(), 6);
    for (const auto& rarity : DB_CharacterItemRarity::FindEntities())
    {
        SCOPED_TRACE(rarity->name());
        // An empty list would read as +100 % profit for every item of the rarity.
        const auto steps = rarity->CharacterItemRarityUpgrade();
        // Both ASSERTs come before front(), which needs a list that is present and not empty. Two
        // steps are the least that allow one level-up.
        ASSERT_TRUE(steps.has_value());
        ASSERT_GE(steps->size(), 2u);
        // A new item has 0 experience and has to reach the first step at once.
        EXPECT_EQ(steps->front()->XP(), 0);
        for (std::size_t i = 0; i < steps->size(); ++i)
        {
            EXPECT_GT((*steps)[i]->ProfitMultiplier(), 0.0f);
            EXPECT_LT((*steps)[i]->ProfitMultiplier(), 1.0f);
            if (i > 0)
            {
                // Equal thresholds would make a level that is skipped as soon as it is reached.
                // The profit may stay level between two steps but must not fall, or a level-up
                // would cost income.
                EXPECT_GT((*steps)[i]->XP(), (*steps)[i - 1]->XP());
                EXPECT_GE((*steps)[i]->ProfitMultiplier(), (*steps)[i - 1]->ProfitMultiplier());
            }
        }
    }
    // Higher rarities reach more levels.
    const auto rarities = DB_CharacterItemRarity::FindEntities();
    // Compares neighbours in row order, which is the rarity rank, and starts at 1 because each
    // pass looks back one row.
    for (std::size_t i = 1; i < rarities.size(); ++i)
        EXPECT_GT(rarities[i]->FillCharacterItemRarityUpgrade().size(),
                  rarities[i - 1]->FillCharacterItemRarityUpgrade().size());
}

TEST_F(ItemDesignDataTest, BestEquipmentAddsAtMostAllProfitOnce)
{
    // The cash-profit factor adds 1 only while the summed bonus is at most 1, so a sum above 1 would
    // lower income: the best item of every slot at its top level stays within 1.
    float sum = 0.0f;
    // Walks the slots and not the item kinds: two slots take tools, so the best tool counts twice.
    // Best fractions of 0.2 in all four slots would give 0.8.
    for (const auto& slot : DB_MainCharacterEquipment::FindEntities())
    {
        float best = 0.0f;
        for (const auto& item : DB_CharacterItem::FindEntities())
            if (Db::SameRow(item->CharacterItemType(), slot->AllowedType()))
                best = std::max(
                    best,
                    item->CharacterItemRarity()->FillCharacterItemRarityUpgrade().back()->ProfitMultiplier());
        // A slot that no item fits keeps 0 and fails here, since it could otherwise make the sum
        // look harmlessly small.
        EXPECT_GT(best, 0.0f) << slot->name();
        sum += best;
    }
    // The small margin absorbs float rounding from adding fractions, so a total meant to be
    // exactly 1 still passes.
    EXPECT_LE(sum, 1.0f + 1e-6f);
}

TEST_F(ItemDesignDataTest, EveryItemHasARarityAndASlotForItsKind)
{
    const auto slots = DB_MainCharacterEquipment::FindEntities();
    for (const auto& item : DB_CharacterItem::FindEntities())
    {
        SCOPED_TRACE(item->name());
        EXPECT_NE(item->CharacterItemRarity(), nullptr);
        // An item whose kind no slot allows could be owned but never worn, so the kind must be
        // present and match at least one slot.
        ASSERT_NE(item->CharacterItemType(), nullptr);
        EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                                [&](const auto& _slot)
                                { return Db::SameRow(_slot->AllowedType(), item->CharacterItemType()); }));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "icon/cap" gives 0, while "ui/icon/cap" gives npos.
        EXPECT_EQ(item->DefaultIcon().Path.rfind("icon/", 0), 0u);
        // An item without buffs passes, as both loops then have nothing to check. A buff that is
        // listed needs a kind and a positive value.
        for (const auto& buff : item->FillCharacterItemCharacterBuffs())
        {
            EXPECT_NE(buff->BuffType(), nullptr);
            EXPECT_GT(buff->BuffValue(), 0.0f);
        }
        for (const auto& buff : item->FillCharacterItemWorkerBuffs())
        {
            EXPECT_NE(buff->BuffType(), nullptr);
            EXPECT_GT(buff->BuffValue(), 0.0f);
        }
    }
    // The tutorial gives these two by name.
    EXPECT_NE(DB_CharacterItem::GetEntity("Balcony Watcher"), nullptr);
    EXPECT_NE(DB_CharacterItem::GetEntity("Junior Aviator Dash"), nullptr);
    // Shows that an unknown name gives null, so the two lookups above really prove that their rows
    // exist.
    EXPECT_EQ(DB_CharacterItem::GetEntity("No Such Item"), nullptr);
}

// Exactly one: with none the value would not appear in the text, and a second would show it twice.
TEST_F(ItemDesignDataTest, BuffKindsWriteOneValueIntoTheirText)
{
    for (const auto& kind : DB_CharacterItemBuffType::FindEntities())
        EXPECT_EQ(CountPlaceholders(kind->Description()), 1) << kind->name();
}

TEST_F(ItemDesignDataTest, BlueprintsForgeAnItemFromOwnedItems)
{
    // The loop below would pass on an empty table without checking anything.
    ASSERT_GT(DB_CharacterItemBluePrint::CountEntities(), 0);
    for (const auto& blueprint : DB_CharacterItemBluePrint::FindEntities())
    {
        SCOPED_TRACE(blueprint->name());
        const auto product = blueprint->CharacterItem();
        ASSERT_NE(product, nullptr);
        const auto required = blueprint->RequiredCharacterItems();
        ASSERT_TRUE(required.has_value());
        for (const auto& item : *required)
        {
            ASSERT_NE(item, nullptr);
            // A product among its own ingredients would have to be owned before it could be
            // forged.
            EXPECT_NE(item->Id(), product->Id());
            // Forging consumes the same kind of item and never a rarer one.
            EXPECT_TRUE(Db::SameRow(item->CharacterItemType(), product->CharacterItemType()));
            // The row index serves as rank, so ingredients of the product's own rarity are allowed
            // and only higher ones fail.
            EXPECT_LE(item->CharacterItemRarity()->Index(), product->CharacterItemRarity()->Index());
        }
    }
    // Repeats stand for copies: the rare head needs two common caps.
    const auto hat = DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint");
    ASSERT_NE(hat, nullptr);
    const auto caps = hat->FillRequiredCharacterItems();
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0]->Id(), caps[1]->Id());
}

// A draw picks a rarity by weight and then needs an item of it, so both the weights and the items
// behind them are checked.
TEST_F(ItemDesignDataTest, LootBoxesDrawFromRaritiesThatHoldItems)
{
    ASSERT_GT(DB_LootBox::CountEntities(), 0);
    for (const auto& box : DB_LootBox::FindEntities())
    {
        SCOPED_TRACE(box->name());
        EXPECT_GE(box->ItemCount(), 1);
        const auto contents = box->LootBoxContent();
        ASSERT_TRUE(contents.has_value());
        int total = 0;
        for (const auto& content : *contents)
        {
            total += content->Chance();
            ASSERT_NE(content->Reward(), nullptr);
            // Only items, blueprints and rarities are granted from a box.
            const auto rarity = std::dynamic_pointer_cast<DB_CharacterItemRarity>(content->Reward());
            // The check is narrower than what a box can grant: a row that rewards an item or
            // blueprint directly fails the cast. The null test before it makes a null here mean
            // the wrong type.
            ASSERT_NE(rarity, nullptr) << content->name();
            const auto items = DB_CharacterItem::FindEntities([&](const DB_CharacterItem& _item)
                                                              { return HasRarity(_item, *rarity); });
            // Drawing a rarity that no item has would leave the player without a reward.
            EXPECT_FALSE(items.empty()) << rarity->name();
        }
        // The detail popup shows each weight as a percentage.
        EXPECT_EQ(total, 100);
    }
}

TEST_F(ItemDesignDataTest, VaultItemsStartLockedWithPricedSteps)
{
    ASSERT_GT(DB_VaultItem::CountEntities(), 0);
    for (const auto& item : DB_VaultItem::FindEntities())
    {
        SCOPED_TRACE(item->name());
        // A negative level means locked; 0 would already count as unlocked.
        EXPECT_LT(item->CurrentUpgradeLevel(), 0);
        EXPECT_EQ(CountPlaceholders(item->Description()), 1);
        const auto steps = item->ItemUpgrade();
        ASSERT_TRUE(steps.has_value());
        for (std::size_t i = 0; i < steps->size(); ++i)
        {
            // Costs and effects must rise strictly, so that no step costs more without giving
            // more.
            EXPECT_GT((*steps)[i]->Cost(), 0);
            if (i > 0)
            {
                EXPECT_GT((*steps)[i]->Cost(), (*steps)[i - 1]->Cost());
                EXPECT_GT((*steps)[i]->Effect(), (*steps)[i - 1]->Effect());
            }
        }
    }
    // Each effect has one item: the statistics read the first unlocked item of an effect.
    const auto items = DB_VaultItem::FindEntities();
    // Starting j after i compares each pair once and no item with itself; four items make six
    // comparisons.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            EXPECT_NE(items[i]->Effect(), items[j]->Effect())
                << items[i]->name() << " / " << items[j]->name();
}

TEST_F(ItemDesignDataTest, CashBoostsLinkTheVaultEffectsOfCashBoosts)
{
    for (const auto& boost : DB_Boost::FindEntities())
    {
        SCOPED_TRACE(boost->name());
        const bool cash = Db::SameRow(boost->BoostType(), DB_BoostType::E_CashProfit());
        const bool timed = boost->BoostEffectType() == eBoostEffectType::TimeBased;
        // Holds in both directions: a cash boost needs the link, and a boost of another type must
        // not have one. Stopping here also protects the dereferences below.
        ASSERT_EQ(boost->MultiplierVaultEffect() != nullptr, cash);
        // A cash boost that lasts forever has the multiplier link but no duration link, as it has
        // no time to extend.
        ASSERT_EQ(boost->DurationVaultEffect() != nullptr, cash && timed);
        if (cash)
        {
            EXPECT_EQ(boost->MultiplierVaultEffect()->Effect(), eVaultItemEffectType::CashBoostRate);
        }
        if (cash && timed)
        {
            EXPECT_EQ(boost->DurationVaultEffect()->Effect(), eVaultItemEffectType::CashBoostDuration);
        }
    }
}

TEST_F(ItemDesignDataTest, BoostOfferPoolHasOffersThePopupsCanShow)
{
    int active = 0;
    for (const auto& offer : DB_BoostOfferPopup::FindEntities())
    {
        SCOPED_TRACE(offer->name());
        // Stands before the skip, so even an inactive offer must point to a boost.
        ASSERT_NE(offer->Boost(), nullptr);
        if (!offer->IsActive() || offer->Chance() <= 0)
            continue;
        // Counts the offers that can really be drawn; the final check fails when the whole pool is
        // switched off or has no chance.
        ++active;
        const auto type = offer->Boost()->BoostType();
        // Investor and CollectAllTip offers would show nothing and lose the turn.
        EXPECT_FALSE(Db::SameRow(type, DB_BoostType::E_Investor()));
        EXPECT_FALSE(Db::SameRow(type, DB_BoostType::E_CollectAllTip()));
        EXPECT_EQ(offer->Boost()->BoostEffectType(), eBoostEffectType::TimeBased);
    }
    EXPECT_GT(active, 0);
    // The worker-speed tutorial step offers this row.
    const auto tutorial =
        DB_BoostOfferPopup::FindEntity([](const DB_BoostOfferPopup& _offer)
                                       { return Db::SameRow(_offer.Boost(), DB_Boost::E_PlaneSpeedx3()); });
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsActive());
}

// Rows in these tables belong to a player's progress; shipped ones would put items or boxes into a
// fresh game.
TEST_F(ItemDesignDataTest, PlayerStateTablesShipEmpty)
{
    EXPECT_EQ(DB_MainCharacterItemInventory::CountEntities(), 0);
    EXPECT_EQ(DB_MainCharacterLootBoxInventory::CountEntities(), 0);
}

} // namespace
