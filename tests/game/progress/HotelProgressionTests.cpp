#include "support/HotelDbTest.h"

#include <DB_StatsBase.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{

// A new player's way through each chapter with nothing but the shipped data: the hotel full of guests,
// no cards, boosts, items or vault. At every step the player buys the cheapest thing on offer (the next
// level of an open floor, or the floor of the next stage) once the income estimate has paid for it.
class HotelProgressionTest : public HotelDbTest
{
protected:
    static constexpr double kFirstPurchaseMinutes = 1.0;
    static constexpr double kLongestStepMinutes = 60.0;
    // The estimate draws stages at random once more than three are open; a few reads give its mean.
    static constexpr std::size_t kStagesPerGuest = 3;
    static constexpr int kReads = 4;

    struct Step
    {
        DB_CentralAirport::Ptr Floor;
        Db::BigInteger Cost;
    };

    static double IncomePerMinute(const DB_Chapter& _chapter)
    {
        const auto stages = _chapter.FillStage();
        const bool drawn = std::count_if(stages.begin(), stages.end(),
                                         [](const auto& _stage) { return !_stage->IsLocked(); }) >
                           static_cast<std::ptrdiff_t>(kStagesPerGuest);
        const int reads = drawn ? kReads : 1;
        double sum = 0.0;
        for (int read = 0; read < reads; ++read)
            sum += Db::BigInt::ToDouble(
                DB_StatsPlayer::E_Default()->OfflineEarningRewardPerMinute().ToBigInteger());
        return sum / reads;
    }

    // The cheapest purchase on offer in the chapter, or none when everything is bought.
    static std::optional<Step> CheapestStep(const DB_Chapter& _chapter)
    {
        std::optional<Step> best;
        bool lockedOffered = false;
        for (const auto& stage : _chapter.FillStage())
        {
            const auto floor = FloorOf(stage);
            const int next = floor->CurrentIncrementalLevel() + 1;
            if (floor->IsLocked() && lockedOffered)
                continue;
            lockedOffered = lockedOffered || floor->IsLocked();
            const auto levels = floor->FillIncremental();
            if (next >= static_cast<int>(levels.size()))
                continue;
            const Db::BigInteger cost = levels[static_cast<std::size_t>(next)]->Cost();
            if (!best || cost < best->Cost)
                best = Step{floor, cost};
        }
        return best;
    }

    static void Buy(const Step& _step)
    {
        const auto& floor = _step.Floor;
        if (floor->IsLocked())
        {
            floor->Stage()->SetIsLocked(false);
            if (floor->CanUpgradeNextStage())
                Progress().SetCurrentStageIndex(Progress().CurrentStageIndex() + 1);
            floor->SetIsLocked(false);
        }
        floor->SetCurrentIncrementalLevel(floor->CurrentIncrementalLevel() + 1);
    }
};

TEST_F(HotelProgressionTest, EveryChapterStartsWithinAMinuteAndNoStepTakesAboutAnHour)
{
    for (int index = 0; index < DB_Chapter::CountEntities(); ++index)
    {
        const auto chapter = DB_Chapter::GetEntity(index);
        SCOPED_TRACE(chapter->name());
        Progress().SetCurrentChapterIndex(index);
        Progress().SetCurrentStageIndex(0);
        SetGuests(chapter->BaseCustomerCount());

        const double startIncome = IncomePerMinute(*chapter);
        ASSERT_GT(startIncome, 0.0);
        const auto lobby = FloorOf(StageOf(chapter, 0));
        const auto firstFloor = FloorOf(StageOf(chapter, 1));
        EXPECT_LE(Db::BigInt::ToDouble(LevelOf(lobby, 1)->Cost()), startIncome * kFirstPurchaseMinutes);
        EXPECT_LE(Db::BigInt::ToDouble(LevelOf(firstFloor, 0)->Cost()), startIncome * kFirstPurchaseMinutes)
            << "the first floor after the lobby";
        // A chapter starts with the stage start cash and no room, so no check-in and no income, until that
        // floor is bought.
        EXPECT_GE(DB_StatsBase::E_Default()->StageStartCash(), LevelOf(firstFloor, 0)->Cost());

        int steps = 0;
        double minutes = 0.0;
        double longest = 0.0;
        while (const auto step = CheapestStep(*chapter))
        {
            const double wait = Db::BigInt::ToDouble(step->Cost) / IncomePerMinute(*chapter);
            EXPECT_LE(wait, kLongestStepMinutes)
                << step->Floor->name() << " level " << step->Floor->CurrentIncrementalLevel() + 1;
            longest = std::max(longest, wait);
            minutes += wait;
            ++steps;
            Buy(*step);
        }

        EXPECT_EQ(Progress().CurrentStageIndex(), static_cast<int>(chapter->FillStage().size()) - 1);
        for (const auto& stage : chapter->FillStage())
            EXPECT_GE(stage->CurrentIncrementalLevel(), stage->RequiredIncrementalLevel()) << stage->name();
        // Hours of income a chapter takes; it should be hours, not minutes or weeks.
        EXPECT_GT(minutes, 60.0 * 2);
        EXPECT_LT(minutes, 60.0 * 48);
        RecordProperty(chapter->name() + "Steps", steps);
        RecordProperty(chapter->name() + "Hours", std::to_string(minutes / 60.0));
        RecordProperty(chapter->name() + "LongestStepMinutes", std::to_string(longest));
    }
}

} // namespace
