/*
 * Drives a character's walk frame by frame and checks where it stands, whether its path agent is
 * on and how its task ends. A test places a walker with the scene fixture, starts DOMove with a
 * token source and lets RunWalk advance the frames, taking a Sample after each; the samples then
 * show the order of events within the walk. Covered are a change of floor, a height on no floor,
 * moves too short for the agent, a new walk after a finished or cancelled one, and disabling the
 * movement midway.
 */
#include "game/characters/CharacterSceneTest.h"
#include "support/CaseName.h"

#include <engine/Cancellation.h>
#include <engine/Task.h>

#include <ostream>
#include <vector>

namespace
{

using Engine::Vector3;
using QF::Game::Components::Characters::MakeTokenSource;
using QF::Game::Components::Characters::TokenSource;

// Walks end within the agent's arrival distance of the goal rather than exactly on it, so
// positions are compared with that tolerance.
constexpr float kNear = Engine::PathAgent::kArrivalDistance;
// Ends a walk that would never finish. At 1/60 s a frame it is 10 s, while 6 units at 6 a second
// take about 60 frames.
constexpr int kMaxFrames = 600;

struct Sample
{
    Vector3 Position;
    bool AgentOn = true;
};

class CharacterMovementTest : public CharacterSceneTest
{
protected:
    // Runs frames until the walk is done, sampling the walker after each one.
    static std::vector<Sample> RunWalk(const Engine::Task<void>& _walk, CharacterMovement& _movement)
    {
        std::vector<Sample> samples;
        for (int i = 0; i < kMaxFrames && !_walk.IsDone(); ++i)
        {
            RunFrame();
            samples.push_back({_movement.transform().position(), _movement.pathAgent->enabled()});
        }
        // A failed EXPECT does not stop the test, so the samples are returned even when the frame
        // limit was hit.
        EXPECT_TRUE(_walk.IsDone());
        return samples;
    }
    // Compares x and z within the arrival distance and the height exactly. The y of _expected is
    // ignored in favour of _height.
    static void ExpectAt(Vector3 _actual, Vector3 _expected, float _height)
    {
        EXPECT_NEAR(_actual.x, _expected.x, kNear);
        EXPECT_NEAR(_actual.z, _expected.z, kNear);
        EXPECT_FLOAT_EQ(_actual.y, _height);
    }
    // Tells a cancelled walk from a failed one by the type of its exception. The walk must already
    // hold one, since std::rethrow_exception requires a non-null pointer.
    static bool Cancelled(const Engine::Task<void>& _walk)
    {
        try
        {
            std::rethrow_exception(_walk.Exception());
        }
        catch (const Engine::OperationCanceledException&)
        {
            return true;
        }
        catch (...)
        {
            return false;
        }
    }
};

// The walk has three parts: to the lobby's elevator point, two frames with the agent off in which
// the walker changes floor, then on to the target. From x 2 to -4.5 is 6.5 units, so at 6 a second
// the first part takes about 65 frames.
TEST_F(CharacterMovementTest, AWalkToAnotherFloorIsPlacedFromOneElevatorPointToTheOther)
{
    auto& movement = AddWalker({2.0f, 0.0f, 1.0f});
    movement.pathAgent->SetMaxSpeed(6.0f);
    ASSERT_EQ(Elevator().m_ElevatorDataList.size(), 4u);
    const Vector3 lobbyPoint = Elevator().m_ElevatorDataList[0].m_ElevatorPoint->transform().position();
    const Vector3 roomsPoint = Elevator().m_ElevatorDataList[1].m_ElevatorPoint->transform().position();
    ASSERT_EQ(lobbyPoint, (Vector3{-4.5f, 0.0f, 1.0f}));
    ASSERT_EQ(roomsPoint, (Vector3{-4.5f, 3.0f, 1.0f}));
    Engine::GameObject& target = *StageAt(1).m_WaitingPoints.at(0);

    const Engine::Task<void> walk = movement.DOMove(&target, MakeTokenSource());
    const std::vector<Sample> samples = RunWalk(walk, movement);
    ASSERT_TRUE(walk.IsDone());
    EXPECT_FALSE(walk.Exception());

    // The frames with the agent off. Reading off[0] - 1 below relies on the walk to the lobby's
    // point coming first.
    std::vector<std::size_t> off;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (!samples[i].AgentOn)
            off.push_back(i);
    ASSERT_EQ(off.size(), 2u) << "the agent is off for two frames";
    ASSERT_EQ(off[1], off[0] + 1);
    EXPECT_EQ(samples[off[0]].Position, samples[off[0] - 1].Position) << "arrived, then switched off";
    ExpectAt(samples[off[0]].Position, lobbyPoint, 0.0f);
    EXPECT_EQ(samples[off[1]].Position, roomsPoint) << "placed on the rooms' elevator point";
    // The jump happens in frame off[1], so no frame may show a height between 0 and 3.
    for (std::size_t i = 0; i < off[1]; ++i)
        EXPECT_FLOAT_EQ(samples[i].Position.y, 0.0f) << "frame " << i << ": still in the lobby";
    for (std::size_t i = off[1]; i < samples.size(); ++i)
        EXPECT_FLOAT_EQ(samples[i].Position.y, 3.0f) << "frame " << i << ": on the rooms' floor";

    ExpectAt(movement.transform().position(), target.transform().position(), 3.0f);
    EXPECT_NEAR(Vector3::Distance(movement.transform().forward(), target.transform().forward()), 0.0f, 1e-4f)
        << "facing the target's forward direction";
    EXPECT_FALSE(movement.IsMoving());
    EXPECT_FALSE(movement.character->Animator->GetBool("IsMoving"));
}

// With no elevator point for y 20, the walker goes to the target's x and z at its own height. The
// agent staying on in each frame shows that no elevator jump took place.
TEST_F(CharacterMovementTest, AHeightOutsideEveryFloorRangeWalksStraightAfterTheWarning)
{
    auto& movement = AddWalker({2.0f, 20.0f, 1.0f});
    movement.pathAgent->SetMaxSpeed(6.0f);
    Engine::GameObject& target = *StageAt(1).m_WaitingPoints.at(0);

    const Engine::Task<void> walk = movement.DOMove(&target, MakeTokenSource());
    const std::vector<Sample> samples = RunWalk(walk, movement);
    EXPECT_TRUE(Logged("No elevator point found for valueY: 20"));
    for (const Sample& sample : samples)
        EXPECT_TRUE(sample.AgentOn);
    ExpectAt(movement.transform().position(), target.transform().position(), 20.0f);
}

struct ShortWalkCase
{
    const char* Name;
    float Distance;
    bool Walks;
};

using TestSupport::PrintTo;

class ShortWalkTest : public CharacterMovementTest, public ::testing::WithParamInterface<ShortWalkCase>
{
};

// The target's y of 0.8 alone exceeds the 0.3 threshold, so the three short cases would walk if
// the height counted. The threshold itself still counts as short.
TEST_P(ShortWalkTest, AWalkNoLongerThanTheThresholdTakesOneFrameWithoutTheAgent)
{
    // From x 0.5, 0.8 lies exactly 0.3 away in floats too.
    const Vector3 start{0.5f, 0.0f, 1.0f};
    auto& movement = AddWalker(start);
    Engine::GameObject& target = *Engine::GameObject::Create("Target");
    // Its height is ignored: only x–z count.
    target.transform().SetPosition(start + Vector3{GetParam().Distance, 0.8f, 0.0f});

    const Engine::Task<void> walk = movement.DOMove(&target, MakeTokenSource());
    // Even a move of length 0 is not finished inside the call; it ends with the next frame.
    EXPECT_FALSE(walk.IsDone());
    RunFrame();
    EXPECT_EQ(walk.IsDone(), !GetParam().Walks);
    EXPECT_EQ(movement.pathAgent->hasDestination(), GetParam().Walks);
    EXPECT_EQ(movement.IsMoving(), GetParam().Walks);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShortWalkTest,
                         ::testing::Values(ShortWalkCase{"None", 0.0f, false},
                                           ShortWalkCase{"Below", 0.29f, false},
                                           ShortWalkCase{"AtTheThreshold", 0.3f, false},
                                           ShortWalkCase{"Beyond", 0.4f, true}),
                         TestSupport::CaseName());

// When the second walk starts, reachedEnd() is still true from the first, and a walk that trusted
// it would end far too early. From x -2 to 3 is 5 units, 0.83 s or 50 frames, hence the lower
// bound.
TEST_F(CharacterMovementTest, ANewDestinationNeverReportsArrivalFromThePreviousWalk)
{
    auto& movement = AddWalker({0.0f, 0.0f, 1.0f});
    movement.pathAgent->SetMaxSpeed(6.0f);
    const Vector3 facing{0.0f, 0.0f, -1.0f};

    const Engine::Task<void> first = movement.DOMove({-2.0f, 0.0f, 1.0f}, facing, MakeTokenSource());
    RunWalk(first, movement);
    ASSERT_TRUE(movement.pathAgent->reachedEnd());
    const Engine::Task<void> second = movement.DOMove({3.0f, 0.0f, 1.0f}, facing, MakeTokenSource());
    const std::vector<Sample> toSecond = RunWalk(second, movement);
    EXPECT_GE(toSecond.size(), 50u) << "5 units at 6 a second";
    ExpectAt(movement.transform().position(), {3.0f, 0.0f, 1.0f}, 0.0f);

    // A walk cancelled through its source leaves the agent going on to its destination, still moving.
    const TokenSource source = MakeTokenSource();
    const Engine::Task<void> cancelled = movement.DOMove({-3.0f, 0.0f, 1.0f}, facing, source);
    TapDriver::Wait(5);
    source->Cancel();
    RunFrame();
    ASSERT_TRUE(cancelled.IsDone());
    EXPECT_TRUE(Cancelled(cancelled));
    EXPECT_TRUE(movement.IsMoving());
    EXPECT_TRUE(movement.character->Animator->GetBool("IsMoving"));
    // The agent arrives without a walk waiting for it, so reachedEnd() is true again when the last
    // walk starts. That walk has to ignore it as well, and at its end IsMoving is cleared.
    ASSERT_TRUE(TapDriver::WaitUntil([&] { return movement.pathAgent->reachedEnd(); }, kMaxFrames));
    ExpectAt(movement.transform().position(), {-3.0f, 0.0f, 1.0f}, 0.0f);

    const Engine::Task<void> last = movement.DOMove({2.0f, 0.0f, 1.0f}, facing, MakeTokenSource());
    RunWalk(last, movement);
    ExpectAt(movement.transform().position(), {2.0f, 0.0f, 1.0f}, 0.0f);
    EXPECT_FALSE(movement.IsMoving());
}

// The movement keeps the source given to DOMove in moveTokenSource, which is how disabling it can
// end the walk. The source is cancelled, disposed and dropped inside SetActive(false); the task is
// checked one frame later.
TEST_F(CharacterMovementTest, DisablingTheMovementCancelsAndDisposesTheSourceOfItsWalk)
{
    auto& movement = AddWalker({0.0f, 0.0f, 1.0f});
    const TokenSource source = MakeTokenSource();
    const Engine::Task<void> walk = movement.DOMove({4.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, source);
    RunFrame();
    EXPECT_EQ(movement.moveTokenSource, source);
    movement.gameObject().SetActive(false);
    EXPECT_TRUE(source->IsCancellationRequested());
    EXPECT_TRUE(source->IsDisposed());
    EXPECT_EQ(movement.moveTokenSource, nullptr);
    RunFrame();
    ASSERT_TRUE(walk.IsDone());
    EXPECT_TRUE(Cancelled(walk));

    movement.gameObject().SetActive(true);
    ASSERT_NE(movement.moveTokenSource, nullptr) << "enabled again: a fresh source";
    EXPECT_FALSE(movement.moveTokenSource->IsCancellationRequested());
}

} // namespace
