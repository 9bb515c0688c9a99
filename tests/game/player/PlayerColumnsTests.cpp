#include "support/GameWorldTest.h"

#include "core/utilities/LocalNow.h"

#include <DB_CurrencyBalance.h>
#include <DB_PlayerLevel.h>
#include <DB_PlayerProgress.h>

#include <chrono>
#include <string>

namespace
{

using PlayerColumnsTest = GameWorldTest;

DB_PlayerProgress& Progress()
{
    return *DB_PlayerProgress::E_Default();
}

// With the device clock set before the first start the day counts backwards, in whole days.
TEST_F(PlayerColumnsTest, CurrentDayBeforeTheFirstLoginCountsBackwards)
{
    using std::chrono::hours;
    using std::chrono::minutes;
    const struct
    {
        minutes Before;
        int Day;
    } cases[] = {{hours(23) + minutes(59), 0}, {hours(24), -1}, {hours(36), -1}, {hours(48), -2}};
    const Db::DateTime now = QF::Core::Utilities::LocalNow();
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Before.count());
        Progress().SetFirstLoginTime(now.AddMinutes(static_cast<double>(test.Before.count())));
        EXPECT_EQ(Progress().CurrentDay(), test.Day);
    }
}

// A rise to level L pays what the row at index L - 2 stores, the row of the level just left, also when
// one addition passes several levels.
TEST_F(PlayerColumnsTest, ALevelUpPaysTheRowOfTheLevelJustBelow)
{
    const int last = DB_PlayerLevel::CountEntities();
    const auto xp = [](int _level) { return DB_PlayerLevel::GetEntity(_level - 1)->XP(); };
    const struct
    {
        int From, To;
    } cases[] = {{1, 2}, {3, 5}, {last - 1, last}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.To);
        const auto star = DB_CurrencyBalance::E_Star();
        star->SetAmount(xp(test.From));
        ASSERT_EQ(Progress().CurrentPlayerLevel(), test.From);
        star->SetAmount(xp(test.To) + 1);
        const int level = Progress().CurrentPlayerLevel();
        ASSERT_EQ(level, test.To);
        const auto paying = DB_PlayerLevel::GetEntity(level - 2);
        EXPECT_EQ(paying->name(), "Level " + std::to_string(test.To - 1));
        EXPECT_FALSE(paying->FillRewards().empty());
    }
}

} // namespace
