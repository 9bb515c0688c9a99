/*
 * Checks which fields of the structure and upgrade types belong to the saved slot, and that their
 * values come back from it. One test hands a table of types and fields to PartSlots; the other
 * fills one card, one structure and one cooldown, saves the Default slot, loads the bytes and
 * compares. After the load, the card and the structure are found again by id.
 */
#include "support/GameWorldTest.h"
#include "support/PartSlots.h"

#include <DB_ActiveStructureBoost.h>
#include <DB_Chapter.h>
#include <DB_PlaneType.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_Structure.h>
#include <db/DateTime.h>

namespace
{

using StructureSlotsTest = GameWorldTest;

TEST_F(StructureSlotsTest, DefaultHoldsThePlayerStateAndRemoteOnlyTunables)
{
    // IsUsing stays out: a skill interrupted by a restart must read as not running.
    const std::array<PartSlots::StateCase, 13> cases = {{
        {"RateSystem", {}},
        {"StageUpgradeType", {}},
        {"StructureType", {}},
        {"ActiveStructureBoost", {}, true},
        {"StageUpgrade", {"IsUsed"}},
        {"Structure", {"IsLocked", "IsPackSpawned", "EffectPlaneType", "HasUpgrade"}},
        {"FaceData", {}},
        {"NamePool", {}},
        {"QuestionPool", {}},
        {"RateBubblePool", {}},
        {"RateData", {}},
        {"QuestionButtons", {}},
        {"Rewards", {}},
    }};
    PartSlots::ExpectSlotRules(cases);
}

TEST_F(StructureSlotsTest, CardsStructuresAndCooldownsComeBackFromASave)
{
    const auto stages = DB_Chapter::E_Chapter1()->FillStage();
    // The lines below index stages[1], so the chapter must have at least two stages.
    ASSERT_GE(stages.size(), 2U);
    const auto card = stages[1]->FillStageUpgrade().front();
    const auto structure = stages[1]->FillStructure().front();
    const auto otherType = DB_PlaneType::GetEntity("PlaneType1_4");
    ASSERT_NE(otherType, nullptr);
    card->SetIsUsed(true);
    structure->SetIsLocked(false);
    structure->SetIsPackSpawned(true);
    structure->SetHasUpgrade(true);
    structure->SetEffectPlaneType(otherType);
    // Set so that the false expected after the load means something: the bytes go back into this
    // same live database, where the flag was true.
    structure->SetIsUsing(true);

    const Db::DateTime start = *Db::DateTime::FromParts(2026, 3, 1, 12, 0, 0, Db::eDateTimeKind::Local);
    const auto progress = DB_PlayerProgress::E_Default();
    // Created under the player's progress, which is where the check after the load finds it.
    const auto cooldown = DB_ActiveStructureBoost::NewEntity(*progress);
    cooldown->SetRelatedStructure(structure);
    cooldown->SetStartTime(start);
    cooldown->SetEndTime(start.AddMinutes(15));
    // The ids are taken before the load, since the checks afterwards fetch the rows anew.
    const Db::DatabaseId cooldownId = cooldown->Id(), cardId = card->Id(), structureId = structure->Id();

    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes));

    EXPECT_TRUE(DB_StageUpgrade::GetEntity(cardId)->IsUsed());
    const auto loaded = DB_Structure::GetEntity(structureId);
    EXPECT_FALSE(loaded->IsLocked());
    EXPECT_TRUE(loaded->IsPackSpawned());
    EXPECT_TRUE(loaded->HasUpgrade());
    EXPECT_EQ(loaded->EffectPlaneType()->name(), "PlaneType1_4");
    EXPECT_FALSE(loaded->IsUsing());

    const auto cooldowns = DB_PlayerProgress::E_Default()->FillActiveStructureBoost();
    // One record, not two: loading over the live database must not add a second copy of the
    // cooldown already there.
    ASSERT_EQ(cooldowns.size(), 1U);
    EXPECT_EQ(cooldowns[0]->Id(), cooldownId);
    EXPECT_EQ(cooldowns[0]->RelatedStructure()->Id(), structureId);
    EXPECT_EQ(cooldowns[0]->StartTime(), start);
    EXPECT_EQ(cooldowns[0]->EndTime(), start.AddMinutes(15));
    EXPECT_EQ(cooldowns[0]->EndTime().Kind(), Db::eDateTimeKind::Local);
}

} // namespace
