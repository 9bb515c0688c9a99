/*
 * Checks the computed stage columns: levels bought, levels required and the chapter's current
 * stage. The tests set levels and indexes on the rows or add floors, then read the formulas again,
 * which must follow each change at once. One test runs over all the chapters as shipped.
 */
#include "support/HotelDbTest.h"

namespace
{

using StageFormulasTest = HotelDbTest;

// A floor has one level fewer to buy than it has rows, so the tests subtract one from this.
int LevelRows(const DB_CentralAirport::Ptr& _floor)
{
    return static_cast<int>(_floor->Incremental()->size());
}

TEST_F(StageFormulasTest, StageLevelsSumTheBoughtLevelsOfItsFloors)
{
    const auto stage = StageOf(DB_Chapter::E_Chapter1(), 1);
    const auto floor = FloorOf(stage);
    // A level of -1 counts as 0 and must not lower the sum. The last case is the floor's highest
    // level, where bought equals required.
    const struct
    {
        int Level;
        int Expected;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {9, 9}, {LevelRows(floor) - 1, LevelRows(floor) - 1}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Level);
        floor->SetCurrentIncrementalLevel(test.Level);
        EXPECT_EQ(stage->CurrentIncrementalLevel(), test.Expected);
        EXPECT_EQ(stage->RequiredIncrementalLevel(), LevelRows(floor) - 1);
    }

    // A second floor with three level rows adds its levels and its two to buy.
    const auto second = Made(DB_CentralAirport::NewEntity(*stage, [](DB_CentralAirport& _row)
                                                          { _row.SetCurrentIncrementalLevel(2); }));
    for (int i = 0; i < 3; ++i)
        Made(DB_Incremental::NewEntity(*second));
    floor->SetCurrentIncrementalLevel(4);
    // 4 from the first floor and 2 from the second. Its three rows add 3 - 1 = 2 to the
    // requirement.
    EXPECT_EQ(stage->CurrentIncrementalLevel(), 6);
    EXPECT_EQ(stage->RequiredIncrementalLevel(), LevelRows(floor) - 1 + 2);
    // A floor without level rows needs nothing.
    Made(DB_CentralAirport::NewEntity(*stage));
    // Taking one from zero rows would give -1 and lower the total, so the unchanged sum shows that
    // such a floor counts as 0.
    EXPECT_EQ(stage->RequiredIncrementalLevel(), LevelRows(floor) - 1 + 2);
}

TEST_F(StageFormulasTest, ShippedStagesStartAtZeroAndCompleteWithEveryLevelBought)
{
    for (const auto& chapter : DB_Chapter::FindEntities())
        for (const auto& stage : chapter->FillStage())
        {
            SCOPED_TRACE(chapter->name() + " " + stage->name());
            EXPECT_EQ(stage->CurrentIncrementalLevel(), 0);
            int required = 0;
            for (const auto& floor : stage->FillCentralAirport())
                required += LevelRows(floor) - 1;
            EXPECT_EQ(stage->RequiredIncrementalLevel(), required);
            EXPECT_GT(required, 0);
        }
}

TEST_F(StageFormulasTest, ChapterCurrentStageIsThePlayersStageInTheCurrentChapterOnly)
{
    const auto first = DB_Chapter::E_Chapter1();
    const auto second = DB_Chapter::E_Chapter2();
    // Both chapters see the same index, but only the one the player is in may answer. The first
    // does so until the chapter index becomes 1, then the second does and the first returns null.
    Progress().SetCurrentStageIndex(2);
    EXPECT_EQ(first->CurrentStage().ToRow(), Db::RowPtr(StageOf(first, 2)));
    EXPECT_EQ(second->CurrentStage().ToRow(), nullptr);
    Progress().SetCurrentChapterIndex(1);
    Progress().SetCurrentStageIndex(4);
    EXPECT_EQ(first->CurrentStage().ToRow(), nullptr);
    EXPECT_EQ(second->CurrentStage().ToRow(), Db::RowPtr(StageOf(second, 4)));
}

} // namespace
