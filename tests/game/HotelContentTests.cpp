/*
 * Checks the shipped hotel content against the rules the game relies on, then checks that player
 * progress survives a save and reload. ForEachStage() visits the stages of the chapters found and
 * passes on their position, where 0 is the lobby; the content tests put their rules in the
 * callback. Two further tests look at which columns the save slots hold and at a full round trip.
 * Chapters hold stages, stages hold floors and workers, and floors hold slots and upgrade levels.
 */
#include "support/HotelDbTest.h"

#include <DB_Airport.h>
#include <DB_CompleteReward.h>
#include <DB_Currency.h>
#include <DB_MileStoneRewards.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <db/Schema.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>

namespace
{

using HotelContentTest = HotelDbTest;

// The full list of types: a slot of another type fails, and so does a type here that no slot uses.
const std::set<std::string> kStationTypes = {"Reception", "Room", "Restaurant", "Bar",
                                             "Solarium",  "Gym",  "Cafe",       "Cinema",
                                             "Sauna",     "Yoga", "Arcade",     "Suite"};

// The station type of a slot: its name without the trailing number.
std::string TypeOfSlot(const std::string& _name)
{
    auto end = _name.end();
    // "Room12" gives "Room", while "Reception" stays whole; a name of digits alone ends up empty.
    // The cast is needed because isdigit is undefined for negative char values.
    while (end != _name.begin() && std::isdigit(static_cast<unsigned char>(*(end - 1))))
        --end;
    return {_name.begin(), end};
}

// The index starts again at 0 in each chapter. A fatal assertion inside the callback leaves just
// that call, so the remaining stages are still checked.
template <class TCall> void ForEachStage(TCall _call)
{
    for (const auto& chapter : DB_Chapter::FindEntities())
    {
        const auto stages = chapter->FillStage();
        for (std::size_t i = 0; i < stages.size(); ++i)
        {
            // Names the chapter and stage in the message of a failure inside the callback.
            SCOPED_TRACE(chapter->name() + " " + stages[i]->name());
            _call(*chapter, static_cast<int>(i), stages[i]);
        }
    }
}

TEST_F(HotelContentTest, BothChaptersOpenWithTheLobbyAndItsReception)
{
    for (const auto& chapter : {DB_Chapter::E_Chapter1(), DB_Chapter::E_Chapter2()})
    {
        ASSERT_NE(chapter, nullptr);
        SCOPED_TRACE(chapter->name());
        EXPECT_GE(chapter->FillStage().size(), 4u);
        EXPECT_EQ(chapter->SceneName(), chapter->name());
        EXPECT_GT(chapter->BaseCustomerCount(), 0);
        EXPECT_GE(chapter->RateValue(), 0.0f);
        EXPECT_LE(chapter->RateValue(), 5.0f);
    }
    EXPECT_EQ(StageOf(DB_Chapter::E_Chapter1(), 1)->name(), "Stage2") << "the story's stage";

    ForEachStage(
        [](const DB_Chapter&, int _index, const DB_Stage::Ptr& _stage)
        {
            // The first stage of a chapter is the one open from the start, so the expectations
            // below are turned round for the others.
            const bool lobby = _index == 0;
            EXPECT_EQ(_stage->IsLocked(), !lobby);
            EXPECT_TRUE(_stage->IsFirstStart());
            const auto floors = _stage->FillCentralAirport();
            // Fatal, because front() is taken next; the same goes for the slots and workers below.
            ASSERT_FALSE(floors.empty());
            const auto& floor = floors.front();
            EXPECT_EQ(floor->IsLocked(), !lobby);
            // Level 0 belongs to a floor already owned, -1 to one not yet bought.
            EXPECT_EQ(floor->CurrentIncrementalLevel(), lobby ? 0 : -1);
            EXPECT_EQ(floor->CanUpgradeNextStage(), !lobby) << "buying a stage's floor moves the player on";
            const auto slots = floor->FillAirport();
            ASSERT_FALSE(slots.empty());
            // Comparing two truth values checks both directions: the lobby must begin with the
            // Reception, and no other stage may.
            EXPECT_EQ(slots.front()->name() == "Reception", lobby);
            for (const auto& slot : slots)
            {
                // Of the slots on a stage's first floor, just the lobby's first is open and set up
                // at the start.
                const bool open = lobby && slot == slots.front();
                EXPECT_EQ(slot->IsLocked(), !open) << slot->name();
                EXPECT_EQ(slot->IsPackSpawned(), open) << slot->name();
            }
            const auto workers = _stage->FillPlane();
            ASSERT_FALSE(workers.empty());
            EXPECT_EQ(
                std::count_if(workers.begin(), workers.end(), [](const auto& _w) { return !_w->IsLocked(); }),
                lobby ? 1 : 0);
        });
}

TEST_F(HotelContentTest, FloorLevelsCostMoreEachTimeAndEndOnAMilestone)
{
    const auto star = DB_Currency::E_Star();
    ForEachStage(
        [&star](const DB_Chapter&, int _index, const DB_Stage::Ptr& _stage)
        {
            const auto floor = FloorOf(_stage);
            const auto levels = floor->FillIncremental();
            ASSERT_GE(levels.size(), 50u);
            ASSERT_LE(levels.size(), 100u);
            // Both directions again: the first level is free in the lobby and must cost something
            // elsewhere.
            EXPECT_EQ(levels.front()->Cost() == 0, _index == 0)
                << "the lobby is owned, every other floor is bought";
            EXPECT_EQ(_stage->UnlockCost(), levels.front()->Cost());
            EXPECT_TRUE(levels.back()->IsMileStone());
            int milestones = 0;
            for (std::size_t k = 0; k < levels.size(); ++k)
            {
                SCOPED_TRACE(levels[k]->name());
                EXPECT_EQ(levels[k]->name(), "Level " + std::to_string(k + 1));
                EXPECT_GT(levels[k]->PricePerMil(), 0);
                // Prices may stay level from one step to the next; costs, checked below, must
                // really rise.
                if (k > 0)
                {
                    EXPECT_GE(levels[k]->PricePerMil(), levels[k - 1]->PricePerMil());
                }
                // Starts at the third level. The first level's cost is the price of the floor
                // itself, so the second is not measured against it.
                if (k > 1)
                {
                    EXPECT_GT(levels[k]->Cost(), levels[k - 1]->Cost());
                }
                const auto rewards = levels[k]->FillMileStoneRewards();
                // An ordinary level must bring no rewards and open no slot, so the rest of the
                // loop is for milestones.
                if (!levels[k]->IsMileStone())
                {
                    EXPECT_TRUE(rewards.empty());
                    EXPECT_EQ(levels[k]->UnlockAirport(), nullptr);
                    continue;
                }
                ++milestones;
                EXPECT_GE(rewards.size(), 1u);
                EXPECT_LE(rewards.size(), 3u);
                // Rows are compared by identity through SameRow, and one matching reward among the
                // one to three is enough.
                EXPECT_TRUE(
                    std::any_of(rewards.begin(), rewards.end(),
                                [&star](const auto& _reward)
                                { return Db::SameRow(Db::RowOf(_reward->Reward().get()), star.get()); }))
                    << "every milestone pays experience";
                for (const auto& reward : rewards)
                    EXPECT_GT(reward->Amount(), 0);
            }
            EXPECT_LE(milestones, 10) << "two star groups of five";
        });
}

TEST_F(HotelContentTest, EverySlotButTheFirstOpensWithAMilestoneOfItsFloor)
{
    // Gathered over all the stages visited, for the comparison at the end.
    std::set<std::string> types;
    ForEachStage(
        [&types](const DB_Chapter&, int, const DB_Stage::Ptr& _stage)
        {
            const auto floor = FloorOf(_stage);
            const auto slots = floor->FillAirport();
            // New for each stage, so a slot name may recur on another stage's floor but not on the
            // same one.
            std::set<std::string> names;
            for (const auto& slot : slots)
            {
                EXPECT_TRUE(names.insert(slot->name()).second) << slot->name() << " twice on the floor";
                const std::string type = TypeOfSlot(slot->name());
                EXPECT_EQ(kStationTypes.count(type), 1u) << slot->name();
                types.insert(type);
                // Follows the relation backwards: the levels whose UnlockAirport is this slot.
                Db::TypedRowList<DB_Incremental> openers;
                slot->FillRelatedIncrementalListUsingUnlockAirportRelation(openers);
                // The first slot needs no opener and the others have exactly one, so a floor with
                // five slots has four opening levels. Two levels opening the same slot would fail
                // too.
                EXPECT_EQ(openers.size(), slot == slots.front() ? 0u : 1u) << slot->name();
                // The opener must be a level of the slot's own floor; otherwise progress on one
                // floor would open a slot on another.
                for (const auto& level : openers)
                    EXPECT_EQ(level->CentralAirport(), floor) << slot->name();
            }
        });
    EXPECT_EQ(types, kStationTypes);
}

TEST_F(HotelContentTest, FloorNamesAreUniqueAndWorkersHaveTypesAndFloorsOfTheirStage)
{
    // Floor names, unlike slot names, must be unique across the whole database.
    std::set<std::string> floorNames;
    DB_CentralAirport::ForEachEntity(
        [&floorNames](DB_CentralAirport& _floor)
        { EXPECT_TRUE(floorNames.insert(_floor.name()).second) << _floor.name(); });
    EXPECT_EQ(DB_PlaneType::CountEntities(), 12);
    DB_PlaneType::ForEachEntity(
        [](DB_PlaneType& _type)
        {
            EXPECT_FALSE(_type.ShowName().empty()) << _type.name();
            EXPECT_GT(_type.BaseSpeed(), 0.0f) << _type.name();
            // The extra speed is a temporary addend, so it is 0 in freshly loaded data.
            EXPECT_EQ(_type.ExtraSpeed(), 0.0f) << _type.name();
        });
    ForEachStage(
        [](const DB_Chapter&, int, const DB_Stage::Ptr& _stage)
        {
            for (const auto& worker : _stage->FillPlane())
            {
                EXPECT_NE(worker->Type(), nullptr) << worker->name();
                // Fatal, because the next line reads the floor's stage.
                ASSERT_NE(worker->CentralAirport(), nullptr) << worker->name();
                // Catches a worker assigned to a floor of some other stage.
                EXPECT_EQ(worker->CentralAirport()->Stage(), _stage) << worker->name();
                EXPECT_FALSE(worker->IsPackSpawned()) << worker->name();
                EXPECT_GT(worker->CurrentSpeed(), 0.0f) << worker->name();
            }
            const auto rewards = _stage->FillCompleteReward();
            EXPECT_FALSE(rewards.empty());
            for (const auto& reward : rewards)
            {
                EXPECT_NE(reward->Reward(), nullptr);
                EXPECT_GT(reward->Amount(), 0);
            }
        });
}

using Columns = std::set<std::pair<std::string, std::string>>;

// An unknown slot gives an empty set. The test below would notice, as it expects entries in both
// slots.
Columns SlotColumns(std::string_view _slot)
{
    Columns columns;
    if (const Db::SlotSchema* slot = Db::GameDatabase::Instance().Schema().FindSlot(_slot))
        for (const auto& table : slot->Tables)
            for (const auto& column : table.Columns)
                columns.emplace(table.Table, column);
    return columns;
}

// Skill addends describe only the skills running now, so they start at 0 again after a restart.
TEST_F(HotelContentTest, PlayerStateIsSavedAndOnlyDesignValuesAreRemote)
{
    // What the player changes by playing. These columns must be in the local save and must not be
    // in the remote slot, where a remote value could overwrite progress.
    const Columns state = {{"Chapter", "RateValue"},       {"Chapter", "BaseCustomerCount"},
                           {"Stage", "IsLocked"},          {"Stage", "IsFirstStart"},
                           {"CentralAirport", "IsLocked"}, {"CentralAirport", "CurrentIncrementalLevel"},
                           {"Plane", "IsLocked"},          {"Plane", "IsPackSpawned"},
                           {"Airport", "IsLocked"},        {"Airport", "IsOccupied"},
                           {"Airport", "IsPackSpawned"}};
    const Columns local = SlotColumns("Default");
    const Columns remote = SlotColumns("Remote");
    for (const auto& entry : state)
    {
        EXPECT_EQ(local.count(entry), 1u) << entry.first << "." << entry.second;
        EXPECT_EQ(remote.count(entry), 0u) << entry.first << "." << entry.second;
    }
    for (const auto& entry : Columns{{"PlaneType", "ExtraSpeed"}, {"CentralAirport", "ExtraPricePerMil"}})
    {
        EXPECT_EQ(local.count(entry), 0u) << entry.first << "." << entry.second;
        EXPECT_EQ(remote.count(entry), 0u) << entry.first << "." << entry.second;
    }
    // The design values do have to be there; this also shows that the remote set is not simply
    // empty.
    EXPECT_EQ(remote.count({"Incremental", "Cost"}), 1u);
}

TEST_F(HotelContentTest, BoughtFloorsAndOpenedSlotsComeBackFromTheSave)
{
    // The second stage starts locked with its floor at level -1, so the values set below differ
    // from the shipped ones and cannot come back by chance.
    const auto stage = StageOf(DB_Chapter::E_Chapter1(), 1);
    const auto floor = FloorOf(stage);
    stage->SetIsLocked(false);
    stage->SetIsFirstStart(false);
    floor->SetIsLocked(false);
    floor->SetCurrentIncrementalLevel(12);
    // Set on purpose although it is not saved: after the reload it must be 0 again.
    floor->SetExtraPricePerMil(3.0f);
    // Opens the second slot and leaves the third alone, so the third can show that loading opens
    // nothing extra.
    const auto slot = floor->FillAirport()[1];
    slot->SetIsPackSpawned(true);
    slot->SetIsLocked(false);
    const auto worker = stage->FillPlane().front();
    worker->SetIsLocked(false);
    DB_Chapter::E_Chapter1()->SetBaseCustomerCount(11);
    DB_Chapter::E_Chapter1()->SetRateValue(4.5f);

    const auto bytes = Db::GameDatabase::Instance().SaveSlot("Default");
    // Puts the shipped values back, so what is found afterwards can have come only from the saved
    // bytes. The rows are looked up again below instead of using the earlier pointers.
    Reload();
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes, {"Remote"}));

    const auto loadedStage = StageOf(DB_Chapter::E_Chapter1(), 1);
    const auto loadedFloor = FloorOf(loadedStage);
    EXPECT_FALSE(loadedStage->IsLocked());
    EXPECT_FALSE(loadedStage->IsFirstStart());
    EXPECT_FALSE(loadedFloor->IsLocked());
    EXPECT_EQ(loadedFloor->CurrentIncrementalLevel(), 12);
    EXPECT_EQ(loadedFloor->ExtraPricePerMil(), 0.0f);
    EXPECT_FALSE(loadedFloor->FillAirport()[1]->IsLocked());
    EXPECT_TRUE(loadedFloor->FillAirport()[1]->IsPackSpawned());
    EXPECT_TRUE(loadedFloor->FillAirport()[2]->IsLocked());
    EXPECT_FALSE(loadedStage->FillPlane().front()->IsLocked());
    EXPECT_EQ(DB_Chapter::E_Chapter1()->BaseCustomerCount(), 11);
    EXPECT_FLOAT_EQ(DB_Chapter::E_Chapter1()->RateValue(), 4.5f);
    // The price is that of level 12 alone: the addend of 3 set before saving must not be part of
    // it.
    EXPECT_EQ(PriceOf(*loadedFloor), LevelOf(loadedFloor, 12)->PricePerMil());
}

} // namespace
