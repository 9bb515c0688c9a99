#include "game/missions/MissionSceneTest.h"

#include "game/missions/MissionTexts.h"

#include <DB_Chapter.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace MissionTests
{
namespace
{

// The first run of digits in a text.
int NumberIn(const std::string& _title)
{
    const auto digit =
        std::find_if(_title.begin(), _title.end(), [](char _c) { return _c >= '0' && _c <= '9'; });
    return digit == _title.end() ? -1 : std::atoi(&*digit);
}

class MissionDataTest : public MissionSceneTest, public ::testing::WithParamInterface<int>
{
};

// Every floor of the chapter bought and levelled up one purchase at a time, stage by stage, with the real
// floor and station code: at each completion the title's number is what the player then sees, the floor
// window's level ("Level N" is the level bought + 1) or the place of the floor's next station still locked
// (its first station opens with the floor).
TEST_P(MissionDataTest, EveryTitlesNumberIsWhatThePlayerSeesAtCompletion)
{
    const int chapterIndex = GetParam();
    const auto chapter = DB_Chapter::GetEntity(chapterIndex);
    Progress().SetCurrentChapterIndex(chapterIndex);
    std::vector<DB_CentralAirport::Ptr> floors;
    for (const auto& stage : chapter->FillStage())
        floors.push_back(stage->FillCentralAirport().front());
    LoadMissionFloors(floors);
    ASSERT_TRUE(Manager().MissionDatas.has_value());
    const std::size_t missionCount = Manager().MissionDatas->size();
    ASSERT_GT(missionCount, 0u);

    std::vector<std::string> seen;
    Engine::Connection watch = Manager().OnMissionCompleted.Connect(
        [&](const DB_MissionData::Ptr& _mission)
        {
            const auto floor =
                std::find_if(m_Floors.begin(), m_Floors.end(),
                             [&](const FloorTests::BuiltFloor& _floor)
                             { return _floor.Floor->Stage()->Id() == _mission->Station()->Id(); });
            ASSERT_NE(floor, m_Floors.end());
            int shown = 0;
            if (_mission->MissionType()->Id() == DB_MissionType::E_Incremental()->Id())
                shown = floor->Floor->CurrentIncrementalLevel() + 1;
            else
            {
                const auto locked =
                    std::find_if(floor->Slots.begin(), floor->Slots.end(),
                                 [](const FloorTests::Station* _slot) { return _slot->IsLocked(); });
                shown = static_cast<int>(locked - floor->Slots.begin()) + 1;
            }
            const std::string title = QF::Game::Components::Missions::MissionTitle(*_mission);
            // The stage's name ("Stage2") carries digits of its own.
            std::string amount = title;
            amount.erase(amount.find(_mission->Station()->name()), _mission->Station()->name().size());
            seen.push_back(fmt::format("{0}: {1} (seen {2})", title, NumberIn(amount), shown));
            EXPECT_EQ(NumberIn(amount), shown) << title;
        });
    Cash().SetBalance(Db::BigInteger("1000000000000000000000000000000"));
    for (const FloorTests::BuiltFloor& floor : m_Floors)
    {
        ASSERT_TRUE(floor.Floor->UnlockStation()) << floor.Floor->name();
        while (floor.Levels->Increment())
            Cash().SetBalance(Db::BigInteger("1000000000000000000000000000000"));
    }

    EXPECT_EQ(seen.size(), missionCount) << "every mission completes once";
}

INSTANTIATE_TEST_SUITE_P(Chapters, MissionDataTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& _info)
                         { return fmt::format("Chapter{0}", _info.param + 1); });

} // namespace
} // namespace MissionTests
