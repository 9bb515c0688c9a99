/*
 * Checks how the elevator manager picks places for characters: an elevator point by height from a
 * list of ranges, and a waiting point by distance from a list with busy flags. The first tests
 * compare the lists filled from the chapter scene with the chapter's layout and stages. The later
 * ones put small lists of their own in place to pin down ties, bounds and running out. A failed
 * search returns null and logs a warning, which the tests count by its exact text.
 */
#include "game/characters/CharacterSceneTest.h"

#include "game/kit/ChapterLayout.h"
#include "support/CaseName.h"

#include <engine/Transform.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Engine::Vector3;
using WaitingPointData = QF::Game::Components::Elevator::ElevatorManager::WaitingPointData;

class ElevatorManagerTest : public CharacterSceneTest
{
protected:
    static Engine::GameObject& At(const std::string& _name, Vector3 _position)
    {
        Engine::GameObject& object = *Engine::GameObject::Create(_name);
        object.transform().SetPosition(_position);
        return object;
    }
    // Relies on a new entry starting out not busy. Entries are shared, because the manager hands
    // out the list's own entry and not a copy.
    static std::shared_ptr<WaitingPointData> Free(Engine::GameObject& _point)
    {
        return std::make_shared<WaitingPointData>(&_point);
    }
    // Counts every captured warning with exactly this text, so repeated failures add up within a
    // test.
    int Warnings(const std::string& _text) const
    {
        return static_cast<int>(std::ranges::count_if(
            m_Log.Lines, [&](const auto& _line)
            { return _line.first == Engine::LogType::Warning && _line.second == _text; }));
    }
};

TEST_F(ElevatorManagerTest, TheChapterSceneGivesEveryFloorItsRangeAndElevatorPoint)
{
    const auto layout = QF::Game::Kit::ChapterLayout::Load(QF::Game::Kit::ChapterLayout::PathOf("Chapter1"));
    const auto& list = Elevator().m_ElevatorDataList;
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(list.size(), layout.Floors.size());
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const auto& floor = layout.Floors[i];
        SCOPED_TRACE(floor.Name);
        EXPECT_EQ(list[i].m_FloorRange, floor.ElevatorRange);
        ASSERT_TRUE(list[i].m_ElevatorPoint);
        EXPECT_EQ(list[i].m_ElevatorPoint->name, "ElevatorPoint");
        EXPECT_EQ(list[i].m_ElevatorPoint->transform().parent()->gameObject().name, floor.Name);
        // The layout gives the point relative to its floor, so it is converted before it is
        // compared with the world position.
        EXPECT_EQ(list[i].m_ElevatorPoint->transform().position(),
                  floor.ToWorld(floor.ElevatorPoint.Position));
    }

    LoadChapter(1);
    EXPECT_EQ(
        Elevator().m_ElevatorDataList.size(),
        QF::Game::Kit::ChapterLayout::Load(QF::Game::Kit::ChapterLayout::PathOf("Chapter2")).Floors.size())
        << "the next chapter's floors replace them";
}

TEST_F(ElevatorManagerTest, SetWaitingPointsListsEveryStagesPointsInOrderAllFree)
{
    // A leftover entry that SetWaitingPoints has to drop. If it appended instead, the list would
    // hold 13 entries and not 12.
    Elevator().m_WaitingPointDataList.push_back(Free(At("Old", {})));
    Elevator().SetWaitingPoints();
    std::vector<Engine::GameObject*> expected;
    for (const auto& stage : Chapter().m_ListStageController)
        for (const auto& point : stage->m_WaitingPoints)
            expected.push_back(point.Get());
    // Pins the number, so that a chapter without waiting points cannot pass by comparing two empty
    // lists.
    ASSERT_EQ(expected.size(), 12u);
    ASSERT_EQ(Elevator().m_WaitingPointDataList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(Elevator().m_WaitingPointDataList[i]->m_WaitingPoint.Get(), expected[i]);
        EXPECT_FALSE(Elevator().m_WaitingPointDataList[i]->m_IsBusy);
    }
}

TEST_F(ElevatorManagerTest, WaitingPointsGoNearestFirstTheFirstListedOnATieUntilNoneIsLeft)
{
    // Two points 1 from the worker, one listed later 1.5 away; a busy one right beside it.
    Engine::GameObject& worker = At("Worker", {0.0f, 0.0f, 0.0f});
    Engine::GameObject& right = At("Right", {1.0f, 0.0f, 0.0f});
    Engine::GameObject& left = At("Left", {-1.0f, 0.0f, 0.0f});
    Engine::GameObject& above = At("Above", {0.0f, 1.5f, 0.0f});
    auto busy = Free(At("Busy", {0.1f, 0.0f, 0.0f}));
    busy->m_IsBusy = true;
    // The farthest free point is listed before the nearer ones, so picking by list order would
    // fail. Right comes before Left, which settles their tie at distance 1. The busy point is
    // nearest at 0.1 and has to be passed over.
    Elevator().m_WaitingPointDataList = {busy, Free(above), Free(right), Free(left)};

    const auto first = Elevator().GetWaitingPoint(worker.transform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_WaitingPoint.Get(), &right) << "the tie goes to the one listed first";
    // The search itself marks the point as taken, which is why the same call from the same place
    // gives the next one.
    EXPECT_TRUE(first->m_IsBusy);
    const auto second = Elevator().GetWaitingPoint(worker.transform());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_WaitingPoint.Get(), &left);
    const auto third = Elevator().GetWaitingPoint(worker.transform());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_WaitingPoint.Get(), &above) << "3D distance: the point above is 1.5 away";
    EXPECT_EQ(Warnings("All waiting points are busy."), 0);

    EXPECT_EQ(Elevator().GetWaitingPoint(worker.transform()), nullptr);
    EXPECT_EQ(Warnings("All waiting points are busy."), 1);
    // Clearing the flag on the returned entry is all it takes to free the point, as the list holds
    // the same entry.
    second->m_IsBusy = false;
    EXPECT_EQ(Elevator().GetWaitingPoint(worker.transform()), second) << "a freed point is handed out again";
}

struct RangeCase
{
    const char* Name;
    float Height;
    int Expected; // index of the point, -1 for none
};

using TestSupport::PrintTo;

class ElevatorRangeTest : public ElevatorManagerTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(ElevatorRangeTest, TheFirstRangeHoldingTheHeightGivesThePoint)
{
    std::vector<Engine::GameObject*> points = {&At("Low", {}), &At("Wide", {}), &At("High", {})};
    // The ranges overlap: 2.5 lies in Low and Wide and gives Low, the first listed. High lies
    // wholly inside Wide, so it is never returned; 5.5 fits both and gives Wide.
    Elevator().m_ElevatorDataList = {
        {{0.0f, 3.0f}, points[0]}, {{2.0f, 8.0f}, points[1]}, {{5.0f, 6.0f}, points[2]}};
    Engine::GameObject* found = Elevator().GetElevatorPoint(GetParam().Height);
    EXPECT_EQ(found,
              GetParam().Expected < 0 ? nullptr : points[static_cast<std::size_t>(GetParam().Expected)]);
    // Matches the message with the height in fmt's default float format. A height that finds a
    // point must log nothing.
    EXPECT_EQ(Warnings(fmt::format("No elevator point found for valueY: {0}", GetParam().Height)),
              GetParam().Expected < 0 ? 1 : 0);
}

// Both bounds belong to a range. The height 3 shows it for the upper one: it also lies in Wide, so
// leaving it out of Low would give index 1 and not 0.
INSTANTIATE_TEST_SUITE_P(Heights, ElevatorRangeTest,
                         ::testing::Values(RangeCase{"LowestBoundIncluded", 0.0f, 0},
                                           RangeCase{"OverlapGoesToTheFirstListed", 2.5f, 0},
                                           RangeCase{"HighestBoundIncluded", 3.0f, 0},
                                           RangeCase{"InsideALaterRangeOnly", 5.5f, 1},
                                           RangeCase{"Below", -0.5f, -1}, RangeCase{"Above", 8.5f, -1}),
                         TestSupport::CaseName());

TEST_F(ElevatorManagerTest, TheWarningNamesTheHeight)
{
    // With an empty list the search has nothing to compare and ends like a height outside every
    // range.
    Elevator().m_ElevatorDataList.clear();
    EXPECT_EQ(Elevator().GetElevatorPoint(7.5f), nullptr);
    EXPECT_EQ(Warnings("No elevator point found for valueY: 7.5"), 1);
}

} // namespace
