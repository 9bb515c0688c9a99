/*
 * Checks the shipped upgrade cards and structures as database rows, without playing them. The
 * tests walk from chapter to stage to card to target and hold each card against what its type can
 * act on. The rules for targets sit in TargetFits; the card test gathers the ids those rules need,
 * per chapter and per stage, before it calls it. Row counts are compared as well, so a type or
 * card outside the lists walked here fails a test instead of going unchecked.
 */
#include "support/GameWorldTest.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_StageUpgradeType.h>
#include <DB_Structure.h>
#include <DB_StructureType.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using StageCardsTest = GameWorldTest;

// Compares the rows themselves and not the pointers, so two handles to one row match. The entries
// must not be null; an empty list gives false.
bool Holds(const Db::RowList& _rows, const Db::TableRow& _row)
{
    for (const auto& row : _rows)
        if (*row == _row)
            return true;
    return false;
}

std::vector<DB_Chapter::Ptr> Chapters()
{
    // A chapter with cards that is missing here makes the total in
    // CardTargetsAndValuesFitTheirType fall short of the table's count.
    return {DB_Chapter::E_Chapter1(), DB_Chapter::E_Chapter2()};
}

// Whether a card of the type may name the target: the floors' and workers' computed columns and the card's
// application read the targets by kind, so a target of another table or stage makes a card that does nothing.
bool TargetFits(const std::string& _type, const Db::RowPtr& _target, const DB_Stage& _stage,
                const DB_CentralAirport& _floor, const std::set<Db::DatabaseId>& _chapterFloors,
                const std::set<Db::DatabaseId>& _workerTypes)
{
    // A floor of another stage will do as long as it is in the same chapter. The cast comes first,
    // so a row of another table whose id happens to be in the set does not pass.
    if (_type == "Profit" || _type == "WorkerWorkSpeed")
        return Db::RowAs<DB_CentralAirport>(_target) && _chapterFloors.count(_target->Id()) == 1;
    if (_type == "CustomerWorkSpeed") // only the floor's own stage counts
        return *_target == _floor;
    // The target is a kind of plane and not a single plane, so it is held against the types
    // gathered from the stage's workers.
    if (_type == "PlaneSpeed") // only the workers' own stage counts
        return Db::RowAs<DB_PlaneType>(_target) && _workerTypes.count(_target->Id()) == 1;
    // The cast is tested before the type name, so slot is dereferenced only for a row of the right
    // table. A row of the right table under another card type falls through to the tests below.
    if (const auto slot = Db::RowAs<DB_Airport>(_target); slot && _type == "AddAirport")
        return *slot->CentralAirport() == _floor;
    if (const auto structure = Db::RowAs<DB_Structure>(_target); structure && _type == "AddStructure")
        return *structure->Stage() == _stage;
    if (const auto worker = Db::RowAs<DB_Plane>(_target); worker && _type == "AddWorker")
        return *worker->Stage() == _stage;
    // Reached by a target of the wrong table and by types that have no rule above, such as
    // Overdrive.
    return false;
}

TEST_F(StageCardsTest, TypeRowsCarryTheNamesTheGameLooksUp)
{
    const std::vector<DB_StageUpgradeType::Ptr> cards = {
        DB_StageUpgradeType::E_Profit(),           DB_StageUpgradeType::E_WorkerWorkSpeed(),
        DB_StageUpgradeType::E_PlaneSpeed(),       DB_StageUpgradeType::E_AddStructure(),
        DB_StageUpgradeType::E_AddCustomer(),      DB_StageUpgradeType::E_AddWorker(),
        DB_StageUpgradeType::E_AddAirport(),       DB_StageUpgradeType::E_Overdrive(),
        DB_StageUpgradeType::E_CustomerWorkSpeed()};
    for (const auto& type : cards)
    {
        // A fatal check, because the next line dereferences the row.
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->DefaultIcon().Path.empty()) << type->name();
    }
    // A tenth type row fails here until it is added to the list above.
    EXPECT_EQ(DB_StageUpgradeType::CountEntities(), 9);

    // The names are spelled out as text because name() itself is compared below, not just whether
    // the lookup finds a row.
    const std::vector<std::pair<DB_StructureType::Ptr, std::string>> skills = {
        {DB_StructureType::E_CollectAllTip(), "CollectAllTip"},
        {DB_StructureType::E_IncreaseSpeed(), "IncreaseSpeed"},
        {DB_StructureType::E_IncreaseProfit(), "IncreaseProfit"}};
    for (const auto& [type, name] : skills)
    {
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name(), name);
        EXPECT_FALSE(type->InfoText().empty()) << name;
    }
    EXPECT_EQ(DB_StructureType::CountEntities(), 3);
}

// A structure is unlocked only through its stage's AddStructure card, and a locked worker only through an
// AddWorker card: without one the chapter can never open them.
TEST_F(StageCardsTest, EveryStructureAndLockedWorkerHasACardOfItsStage)
{
    for (const auto& chapter : Chapters())
        for (const auto& stage : chapter->FillStage())
        {
            SCOPED_TRACE(chapter->name() + " " + stage->name());
            const auto cards = stage->FillStageUpgrade();
            // Type and target must match on one and the same card: an AddWorker card that lists a
            // structure does not count for the structure. The lambda refers to this stage's cards,
            // so a card of another stage cannot help either.
            auto targeted = [&](const Db::TableRow& _row, const DB_StageUpgradeType::Ptr& _type)
            {
                for (const auto& card : cards)
                    if (*card->Type() == *_type && Holds(card->FillObjects(), _row))
                        return true;
                return false;
            };
            // Structures are checked whatever their lock flag says; workers only when locked,
            // since an unlocked one needs no card to open it.
            for (const auto& structure : stage->FillStructure())
                EXPECT_TRUE(targeted(*structure, DB_StageUpgradeType::E_AddStructure())) << structure->name();
            for (const auto& worker : stage->FillPlane())
                if (worker->IsLocked())
                {
                    EXPECT_TRUE(targeted(*worker, DB_StageUpgradeType::E_AddWorker())) << worker->name();
                }
        }
}

TEST_F(StageCardsTest, CardTargetsAndValuesFitTheirType)
{
    int total = 0;
    for (const auto& chapter : Chapters())
    {
        // Gathered in a pass of its own, because a Profit card of the first stage may name a floor
        // of the last. Filled inside the loop over the cards, the set would still lack the floors
        // of later stages.
        std::set<Db::DatabaseId> chapterFloors;
        for (const auto& stage : chapter->FillStage())
            for (const auto& floor : stage->FillCentralAirport())
                chapterFloors.insert(floor->Id());
        for (const auto& stage : chapter->FillStage())
        {
            const auto cards = stage->FillStageUpgrade();
            EXPECT_GE(cards.size(), 8U) << stage->name();
            // A set, since several workers may share a type and only membership matters.
            std::set<Db::DatabaseId> workerTypes;
            for (const auto& worker : stage->FillPlane())
                workerTypes.insert(worker->Type()->Id());
            const auto floors = stage->FillCentralAirport();
            // Fatal, because front() on an empty list is undefined.
            ASSERT_FALSE(floors.empty());
            // The first floor stands for the stage: CustomerWorkSpeed and AddAirport targets have
            // to lead to it, and its base speeds are the limits for the card values below.
            const auto& floor = floors.front();
            for (const auto& card : cards)
            {
                SCOPED_TRACE(chapter->name() + " " + stage->name() + " " + card->name());
                // Runs on over both chapters and is compared with the table's count at the end.
                ++total;
                ASSERT_NE(card->Type(), nullptr);
                EXPECT_FALSE(card->IsUsed());
                EXPECT_GT(card->Cost(), 0);
                EXPECT_FALSE(card->Title().empty());
                EXPECT_NE(card->SubTitle().find("{0}"), std::string::npos);
                EXPECT_FALSE(card->DefaultIcon().Path.empty());
                const std::string type = card->Type()->name();
                const Db::RowList targets = card->FillObjects();
                // Checks both directions at once: an AddCustomer card must have no target, and a
                // card of another type at least one. As TargetFits accepts no target for
                // Overdrive, a card of that type in these chapters would fail one check or the
                // other.
                EXPECT_EQ(targets.empty(), type == "AddCustomer");
                for (const auto& target : targets)
                    EXPECT_TRUE(TargetFits(type, target, *stage, *floor, chapterFloors, workerTypes))
                        << target->GetTable()->Name() << " " << target->Name();
                // The five conditions are worked out for each card, but only the entry under the
                // card's own type counts. A Profit of exactly 1 fails, the two work speeds must
                // lie below the floor's base value, and AddCustomer is judged by its whole part:
                // 0.9 becomes 0 and fails, 1.9 becomes 1 and passes.
                const std::map<std::string, bool> valueFits = {
                    {"Profit", card->Value() > 1.0F},
                    {"WorkerWorkSpeed", card->Value() < floor->BaseWorkerWorkSpeed()},
                    {"CustomerWorkSpeed", card->Value() < floor->BaseCustomerWorkSpeed()},
                    {"PlaneSpeed", card->Value() > 0.0F},
                    {"AddCustomer", std::trunc(card->Value()) >= 1.0F}};
                const auto fits = valueFits.find(type);
                // A type without an entry, such as AddWorker, passes with whatever value it has;
                // testing for end() first keeps the missing entry from being read.
                EXPECT_TRUE(fits == valueFits.end() || fits->second) << "value " << card->Value();
            }
        }
    }
    // Equal numbers mean that the walk met the whole table; a card tied to no stage, or to a third
    // chapter, would make the table's count larger.
    EXPECT_EQ(DB_StageUpgrade::CountEntities(), total) << "every card belongs to a stage of the two chapters";
}

TEST_F(StageCardsTest, StructuresShipLockedWithSkillsThatAct)
{
    // With an empty table the loop below would run no check and pass.
    EXPECT_GT(DB_Structure::CountEntities(), 0);
    // A failed ASSERT leaves only the lambda, so the remaining structures are still checked.
    DB_Structure::ForEachEntity(
        [](DB_Structure& _structure)
        {
            SCOPED_TRACE(_structure.name());
            EXPECT_TRUE(_structure.IsLocked());
            EXPECT_FALSE(_structure.IsPackSpawned());
            EXPECT_FALSE(_structure.IsUsing());
            EXPECT_FALSE(_structure.HasUpgrade());
            // A model is built only when both are set.
            EXPECT_FALSE(_structure.Model().Path.empty());
            EXPECT_FALSE(_structure.UpgradeModel().Path.empty());
            EXPECT_FALSE(_structure.NormalIcon().Path.empty());
            EXPECT_FALSE(_structure.UpgradeIcon().Path.empty());
            EXPECT_GT(_structure.SkillDuration(), 0.0F);
            EXPECT_GT(_structure.SkillCooldown(), 0.0F);
            const auto type = _structure.StructureType();
            ASSERT_NE(type, nullptr);
            // Only the speed and profit skills need more than the common fields; CollectAllTip has
            // no demands of its own here.
            if (*type == *DB_StructureType::E_IncreaseSpeed())
            {
                EXPECT_NE(_structure.EffectPlaneType(), nullptr);
                ASSERT_TRUE(_structure.EffectValue().has_value());
                EXPECT_GT(*_structure.EffectValue(), 0.0F);
            }
            if (*type == *DB_StructureType::E_IncreaseProfit())
            {
                EXPECT_FALSE(_structure.FillEffectFloor().empty());
                // The price is multiplied by the truncated addend: below 2 the skill gains nothing or zeroes
                // it.
                ASSERT_TRUE(_structure.EffectValue().has_value());
                EXPECT_GE(*_structure.EffectValue(), 2.0F);
                // Whole numbers only: 2.5 passes the bound above but fails here, since its
                // truncated value is 2.
                EXPECT_EQ(std::trunc(*_structure.EffectValue()), *_structure.EffectValue());
            }
        });
}

} // namespace
