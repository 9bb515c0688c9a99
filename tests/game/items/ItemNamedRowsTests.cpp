/*
 * Pins the names, order and links of rows that code reaches through fixed accessors, together with
 * enum numbers that must stay the same. The enum checks run at compile time; the tests then
 * compare what each accessor returns with a table of expected values written out here. Renaming or
 * reordering rows in the data, or pointing an accessor at another row, therefore fails here and
 * not somewhere in the game. For boosts and equipment slots the row count is checked too, so a new
 * row there needs a new case.
 */
#include "support/GameWorldTest.h"

#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemType.h>
#include <DB_MainCharacterEquipment.h>
#include <eBoostEffectType.h>
#include <eEffectType.h>
#include <eVaultItemEffectType.h>

#include <memory>
#include <string_view>
#include <vector>

namespace
{

// The numbers are stored in saves and sent to analytics: they must not move.
static_assert(static_cast<int>(eBoostEffectType::OneTime) == 0);
// A member inserted ahead of a pinned one would shift the numbers that follow implicitly, and the
// build would stop here.
static_assert(static_cast<int>(eBoostEffectType::TimeBased) == 1);
static_assert(static_cast<int>(eBoostEffectType::Forever) == 2);
static_assert(static_cast<int>(eEffectType::Multiply) == 0);
static_assert(static_cast<int>(eEffectType::Chance) == 1);
static_assert(static_cast<int>(eEffectType::Currency) == 2);
// The jump from 2 to 5 is deliberate in reading these checks: the numbers between are not pinned
// here, just the members that are listed.
static_assert(static_cast<int>(eEffectType::Hours) == 5);
static_assert(static_cast<int>(eVaultItemEffectType::TipChance) == 0);
static_assert(static_cast<int>(eVaultItemEffectType::CashBoostRate) == 1);
static_assert(static_cast<int>(eVaultItemEffectType::CashBoostDuration) == 5);
// Pinning a later member such as this one also catches an insertion among the unlisted members
// before it, if their numbers are implicit.
static_assert(static_cast<int>(eVaultItemEffectType::StageStartCash) == 10);
static_assert(static_cast<int>(eVaultItemEffectType::WorkerWorkSpeed) == 12);

// Pairs an expected name with the row that an accessor returned. The pointer is to the common row
// base, so one helper can check rows of different tables.
struct NamedRow
{
    std::string_view Name;
    std::shared_ptr<Db::TableRow> Row;
};

// An ASSERT leaves only this function, so a missing row ends the check of its own table while the
// caller goes on with the next one.
void ExpectNamedRows(std::string_view _table, const std::vector<NamedRow>& _rows, bool _inRowOrder)
{
    for (std::size_t i = 0; i < _rows.size(); ++i)
    {
        // The helper is shared, so its line alone would not tell which table and row failed; the
        // trace adds both.
        SCOPED_TRACE(testing::Message() << _table << " \"" << _rows[i].Name << "\"");
        ASSERT_NE(_rows[i].Row, nullptr);
        EXPECT_EQ(_rows[i].Row->Name(), _rows[i].Name);
        // Here the position in the list is the expected row index: Epic stands third and must have
        // index 2. Without the flag, the order of the list means nothing.
        if (_inRowOrder)
        {
            EXPECT_EQ(_rows[i].Row->Index(), static_cast<int>(i));
        }
    }
}

using ItemNamedRowsTest = GameWorldTest;

// A wrong accessor can still return a valid row, so the name is compared as well as the pointer.
TEST_F(ItemNamedRowsTest, AccessorsFindTheirRows)
{
    // Passed without row order, like the two tables after it: these kinds are told apart by row,
    // and their position may change.
    ExpectNamedRows("BoostType",
                    {{"CashProfit", DB_BoostType::E_CashProfit()},
                     {"PlaneSpeed", DB_BoostType::E_PlaneSpeed()},
                     {"Investor", DB_BoostType::E_Investor()},
                     {"TipRate", DB_BoostType::E_TipRate()},
                     {"TipChance", DB_BoostType::E_TipChance()},
                     {"CollectAllTip", DB_BoostType::E_CollectAllTip()}},
                    false);
    ExpectNamedRows("CharacterItemType",
                    {{"Tool", DB_CharacterItemType::E_Tool()},
                     {"Body", DB_CharacterItemType::E_Body()},
                     {"Head", DB_CharacterItemType::E_Head()},
                     {"Plane", DB_CharacterItemType::E_Plane()}},
                    false);
    ExpectNamedRows("CharacterItemBuffType",
                    {{"DoubleCash", DB_CharacterItemBuffType::E_DoubleCash()},
                     {"WalkSpeed", DB_CharacterItemBuffType::E_WalkSpeed()},
                     {"ClickWalkSpeed", DB_CharacterItemBuffType::E_ClickWalkSpeed()},
                     {"WorkSpeed", DB_CharacterItemBuffType::E_WorkSpeed()}},
                    false);
    // The row index is the rarity's rank in every rarity-ordered list.
    ExpectNamedRows("CharacterItemRarity",
                    {{"Common", DB_CharacterItemRarity::E_Common()},
                     {"Rare", DB_CharacterItemRarity::E_Rare()},
                     {"Epic", DB_CharacterItemRarity::E_Epic()},
                     {"Legendary", DB_CharacterItemRarity::E_Legendary()},
                     {"Ultimate", DB_CharacterItemRarity::E_Ultimate()},
                     {"Mythic", DB_CharacterItemRarity::E_Mythic()}},
                    true);
}

// Compares each boost's type, effect kind and multiplier with its name. "Boost x5", for example,
// must be a timed cash boost with a base multiplier of 5.
TEST_F(ItemNamedRowsTest, BoostsActOnWhatTheirNamesSay)
{
    struct Case
    {
        std::string_view Name;
        // What the accessor returned; its name is compared with Name, so a swapped accessor fails
        // even when both boosts have the same effect.
        DB_Boost::Ptr Boost;
        DB_BoostType::Ptr Type;
        eBoostEffectType Kind;
        // The base value without vault upgrades. 1 is the neutral factor, used by the investor
        // boost, which acts once and multiplies nothing.
        float Multiplier;
    };
    // Designated initializers keep the type, kind and multiplier readable, and they must follow
    // the order of the fields above.
    const Case cases[] = {
        {.Name = "AdBoost",
         .Boost = DB_Boost::E_AdBoost(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 2},
        {.Name = "Boost x2",
         .Boost = DB_Boost::E_Boostx2(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 2},
        {.Name = "Boost x5",
         .Boost = DB_Boost::E_Boostx5(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 5},
        {.Name = "All Profit x2",
         .Boost = DB_Boost::E_AllProfitx2(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::Forever,
         .Multiplier = 2},
        {.Name = "Investor",
         .Boost = DB_Boost::E_Investor(),
         .Type = DB_BoostType::E_Investor(),
         .Kind = eBoostEffectType::OneTime,
         .Multiplier = 1},
        {.Name = "Plane Speed x2",
         .Boost = DB_Boost::E_PlaneSpeedx2(),
         .Type = DB_BoostType::E_PlaneSpeed(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 2},
        {.Name = "Plane Speed x3",
         .Boost = DB_Boost::E_PlaneSpeedx3(),
         .Type = DB_BoostType::E_PlaneSpeed(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 3},
        {.Name = "Plane Speed x2 Forever",
         .Boost = DB_Boost::E_PlaneSpeedx2Forever(),
         .Type = DB_BoostType::E_PlaneSpeed(),
         .Kind = eBoostEffectType::Forever,
         .Multiplier = 2},
        {.Name = "Tip Rate x2",
         .Boost = DB_Boost::E_TipRatex2(),
         .Type = DB_BoostType::E_TipRate(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 2},
        {.Name = "Tip Rate x3",
         .Boost = DB_Boost::E_TipRatex3(),
         .Type = DB_BoostType::E_TipRate(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 3},
        {.Name = "Tip Chance x2",
         .Boost = DB_Boost::E_TipChancex2(),
         .Type = DB_BoostType::E_TipChance(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 2},
        {.Name = "Tip Chance x3",
         .Boost = DB_Boost::E_TipChancex3(),
         .Type = DB_BoostType::E_TipChance(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 3},
        {.Name = "AdBoost Offer x3",
         .Boost = DB_Boost::E_AdBoostOfferx3(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 3},
        {.Name = "AdBoost Offer x4",
         .Boost = DB_Boost::E_AdBoostOfferx4(),
         .Type = DB_BoostType::E_CashProfit(),
         .Kind = eBoostEffectType::TimeBased,
         .Multiplier = 4},
    };
    // Fourteen cases for fourteen rows: a boost added to the data without a case here stops the
    // test before the loop, so it cannot go unchecked.
    ASSERT_EQ(DB_Boost::CountEntities(), static_cast<int>(std::size(cases)));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Boost, nullptr);
        EXPECT_EQ(c.Boost->name(), c.Name);
        // Stops before the next line reads an id through the link. The expected type comes from an
        // accessor that AccessorsFindTheirRows tests for null.
        ASSERT_NE(c.Boost->BoostType(), nullptr);
        EXPECT_EQ(c.Boost->BoostType()->Id(), c.Type->Id());
        EXPECT_EQ(c.Boost->BoostEffectType(), c.Kind);
        EXPECT_FLOAT_EQ(c.Boost->BaseMultiplier(), c.Multiplier);
        // Only a timed boost has minutes to add; the shop shows "Forever" for a duration of 0.
        if (c.Kind == eBoostEffectType::TimeBased)
        {
            // A timed boost with no minutes would end as soon as it started.
            EXPECT_GT(c.Boost->BaseDuration(), 0.0f);
        }
        else
        {
            // Compared exactly, because 0 is a marker here and not a measured value; a tiny
            // remainder would already count as a duration.
            EXPECT_EQ(c.Boost->BaseDuration(), 0.0f);
        }
    }
}

// Checks the slots in one pass for order, allowed kind and an empty start.
TEST_F(ItemNamedRowsTest, EquipmentSlotsTakeTheirKinds)
{
    struct Case
    {
        std::string_view Name;
        DB_MainCharacterEquipment::Ptr Slot;
        // Both tool slots name the same kind, so the kind alone does not identify a slot; the name
        // and the index do.
        DB_CharacterItemType::Ptr Allowed;
    };
    // Row order matters: a tool goes to the first free tool slot, so the left hand fills first.
    const Case cases[] = {
        {"Head", DB_MainCharacterEquipment::E_Head(), DB_CharacterItemType::E_Head()},
        {"Body", DB_MainCharacterEquipment::E_Body(), DB_CharacterItemType::E_Body()},
        {"Tool_Left", DB_MainCharacterEquipment::E_Tool_Left(), DB_CharacterItemType::E_Tool()},
        {"Tool_Right", DB_MainCharacterEquipment::E_Tool_Right(), DB_CharacterItemType::E_Tool()},
    };
    // A fifth slot would also add to the cash-profit sum that the best equipment may reach, so it
    // must not appear unnoticed.
    ASSERT_EQ(DB_MainCharacterEquipment::CountEntities(), 4);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Slot, nullptr);
        // The array index is the expected row index, which puts Tool_Left at 2 and Tool_Right at
        // 3.
        EXPECT_EQ(c.Slot->Index(), static_cast<int>(i));
        ASSERT_NE(c.Slot->AllowedType(), nullptr);
        // Compares ids, so two pointers to the same kind count as equal even if they are different
        // objects.
        EXPECT_EQ(c.Slot->AllowedType()->Id(), c.Allowed->Id());
        // A slot refers to an inventory row, and the inventory ships empty, so a filled slot would
        // have nothing to refer to.
        EXPECT_EQ(c.Slot->EquippedCharacterItem(), nullptr);
    }
}

} // namespace
