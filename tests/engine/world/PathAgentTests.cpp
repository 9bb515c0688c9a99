/*
 * Walks a PathAgent through a simulated world and checks where it stands after a frame, when it
 * reports arrival and which way it faces. The fixture creates the agent, a test gives it a
 * destination, and Step then advances the world so that the agent's answers can be compared with
 * plain distance and speed arithmetic. The expected numbers rest on a frame of 1/60 s, so speed 6
 * covers 0.1 units per frame. Parameterised walks check that arithmetic, while the single tests
 * change the agent's state before or during a walk.
 */
#include "WorldTestSupport.h"

#include "engine/world/PathAgent.h"
#include "support/CaseName.h"

#include <cmath>
#include <string>

namespace WorldTest
{
namespace
{

using Engine::GameObject;
using Engine::PathAgent;

class PathAgentTest : public WorldFixture
{
protected:
    // The returned reference points at a component of the new object, so it is good only while
    // that object exists.
    PathAgent& MakeAgent(Vector3 _position, float _speed)
    {
        GameObject* object = GameObject::Create("Walker");
        object->transform().localPosition = _position;
        auto* agent = object->AddComponent<PathAgent>();
        agent->SetMaxSpeed(_speed);
        return *agent;
    }

    // Frames stepped until the agent reports the end of its path (-1 when not within the budget).
    static int FramesToArrive(const PathAgent& _agent, int _budget = 100000)
    {
        // Steps before it looks, so the lowest result is 1 even for an agent already at its
        // destination. Callers assert a result above 0 to rule out the -1.
        for (int frame = 1; frame <= _budget; ++frame)
        {
            Step();
            if (_agent.reachedEnd())
                return frame;
        }
        return -1;
    }

    static Vector3 Position(const PathAgent& _agent) { return _agent.transform().position(); }
};

// Distance counts in x and z only: the y of start is the height kept for the whole walk, and the y
// of destination has no effect.
struct WalkCase
{
    const char* name;
    Vector3 start;
    Vector3 destination;
    float speed;
};

using TestSupport::PrintTo;

class PathAgentWalk : public PathAgentTest, public ::testing::WithParamInterface<WalkCase>
{
};

TEST_P(PathAgentWalk, ArrivesWithinAFrameOfDistanceOverSpeedAtItsOwnHeight)
{
    const WalkCase& c = GetParam();
    PathAgent& agent = MakeAgent(c.start, c.speed);
    agent.SetDestination(c.destination);
    // Holds even for AlreadyThere, which starts only 0.04 units away, because arrival is first
    // reported by a Step.
    EXPECT_FALSE(agent.reachedEnd());
    const float distance = std::hypot(c.destination.x - c.start.x, c.destination.z - c.start.z);
    EXPECT_NEAR(agent.remainingDistance(), distance, 1e-4f);

    float lastRemaining = distance;
    int frames = 0;
    while (!agent.reachedEnd() && frames < 100000)
    {
        Step();
        ++frames;
        // Never faster than the speed, never off its floor.
        EXPECT_LE(lastRemaining - agent.remainingDistance(), c.speed * kFrameSeconds + 1e-4f);
        EXPECT_FLOAT_EQ(Position(agent).y, c.start.y);
        lastRemaining = agent.remainingDistance();
    }
    const float step = c.speed * kFrameSeconds;
    // The walk ends once the rest is within kArrivalDistance, so that part costs no frames.
    // Subtracting 1e-4 keeps rounding from lifting a whole quotient to one more frame, and the max
    // covers a start already in range. DiagonalOnAnUpperFloor has legs of 3 and 4, so its distance
    // is 5 at 2/60 per frame, which gives at most 150 frames.
    const int expected =
        std::max(1, static_cast<int>(std::ceil((distance - PathAgent::kArrivalDistance) / step - 1e-4f)));
    EXPECT_EQ(frames, expected);
    EXPECT_LE(std::fabs(static_cast<float>(frames) - distance / step),
              1.0f + PathAgent::kArrivalDistance / step);
    EXPECT_LE(agent.remainingDistance(), PathAgent::kArrivalDistance);
    EXPECT_TRUE(Near(agent.destination(), {c.destination.x, c.start.y, c.destination.z}));
    // Arrived agents stay put.
    const Vector3 arrived = Position(agent);
    Step(10);
    EXPECT_TRUE(Near(Position(agent), arrived, 1e-6f));
}

// OneFrameWalk could cover 1 unit in a frame but has only 0.3 to go, so it fails if the agent
// overshoots. The names end up in the test names and have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Walks, PathAgentWalk,
    ::testing::Values(
        WalkCase{.name = "AlongX", .start = {0, 0, 0}, .destination = {10, 0, 0}, .speed = 3.5f},
        WalkCase{
            .name = "DiagonalOnAnUpperFloor", .start = {1, 10, 1}, .destination = {4, 0, 5}, .speed = 2.0f},
        WalkCase{.name = "DestinationHeightIgnored",
                 .start = {0, 5, 0},
                 .destination = {0, -40, -6},
                 .speed = 1.0f},
        WalkCase{.name = "OneFrameWalk", .start = {0, 0, 0}, .destination = {0.3f, 0, 0}, .speed = 60.0f},
        WalkCase{.name = "AlreadyThere", .start = {2, 0, 2}, .destination = {2.04f, 3, 2}, .speed = 1.0f},
        WalkCase{.name = "Slow", .start = {0, 0, 0}, .destination = {-2.5f, 0, 0}, .speed = 0.5f}),
    TestSupport::CaseName());

TEST_F(PathAgentTest, ReachedIsFalseFromEveryNewDestinationUntilArrival)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    EXPECT_FALSE(agent.hasDestination());
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    agent.SetDestination({1, 0, 0});
    ASSERT_GT(FramesToArrive(agent), 0);

    agent.SetDestination({1, 0, 3});
    EXPECT_FALSE(agent.reachedEnd());
    // The first walk may end slightly short of x = 1, hence the wide tolerance around 3.
    EXPECT_NEAR(agent.remainingDistance(), 3.0f, 0.06f);
    Step();
    EXPECT_FALSE(agent.reachedEnd());
    ASSERT_GT(FramesToArrive(agent), 0);

    // The same destination again: not reached until the agent has looked.
    agent.SetDestination({1, 0, 3});
    EXPECT_FALSE(agent.reachedEnd());
    Step();
    EXPECT_TRUE(agent.reachedEnd());
}

TEST_F(PathAgentTest, TurningOffMovingAndTurningOnWarps)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    agent.SetDestination({10, 0, 0});
    Step(30);
    EXPECT_NEAR(Position(agent).x, 3.0f, 1e-3f);

    agent.SetEnabled(false);
    // The agent is off from here on, so it must not pull the transform back to its old walk when
    // the position is written directly.
    Step();
    agent.transform().localPosition = {0, 5, -4}; // the upper floor's elevator point
    Step(2);
    EXPECT_TRUE(Near(Position(agent), {0, 5, -4}));
    agent.SetEnabled(true);
    agent.SetDestination({0, 0, 2});
    Step();
    // The new walk starts from the written position: one frame at speed 6 takes z from -4 to -3.9,
    // at height 5 although the destination says 0.
    EXPECT_TRUE(Near(Position(agent), {0, 5, -3.9f}));
    ASSERT_GT(FramesToArrive(agent), 0);
    EXPECT_TRUE(Near(Position(agent), {0, 5, 2}, 0.051f));
}

TEST_F(PathAgentTest, StoppingKeepsTheDestination)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    agent.SetDestination({10, 0, 0});
    Step(10);
    agent.Stop();
    const Vector3 held = Position(agent);
    Step(20);
    EXPECT_TRUE(Near(Position(agent), held, 1e-6f));
    EXPECT_TRUE(agent.isStopped());
    // Standing still is not arrival, so code waiting on reachedEnd keeps waiting through a stop.
    EXPECT_FALSE(agent.reachedEnd());
    EXPECT_TRUE(Near(agent.destination(), {10, 0, 0}));
    agent.StartMove();
    Step();
    EXPECT_NEAR(Position(agent).x, held.x + 0.1f, 1e-4f);
}

TEST_F(PathAgentTest, InactiveAgentsHoldTheirWalkUntilActiveAgain)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    agent.gameObject().SetActive(false);
    // A destination given to an inactive object is kept, not dropped, and the walk starts once the
    // object is active.
    agent.SetDestination({3, 0, 0});
    Step(60);
    EXPECT_TRUE(Near(Position(agent), {0, 0, 0}));
    EXPECT_FALSE(agent.reachedEnd());
    EXPECT_TRUE(agent.hasDestination());

    agent.gameObject().SetActive(true);
    Step(15);
    // 15 frames of 0.1 units, with none of the 60 inactive frames made up for.
    EXPECT_NEAR(Position(agent).x, 1.5f, 1e-3f);
    agent.gameObject().SetActive(false);
    Step(60);
    EXPECT_NEAR(Position(agent).x, 1.5f, 1e-3f);
    agent.gameObject().SetActive(true);
    EXPECT_GT(FramesToArrive(agent), 0);
}

TEST_F(PathAgentTest, FacesItsWayThenTheFacingDirectionOnArrival)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    // The second argument is the direction to face on arrival. Its height of 7 is dropped, so the
    // agent ends up level, facing {1, 0, 0}.
    agent.SetDestination({0, 0, -3}, {1, 7, 0});
    Step();
    EXPECT_TRUE(Near(agent.transform().forward(), {0, 0, -1}));
    ASSERT_GT(FramesToArrive(agent), 0);
    EXPECT_TRUE(Near(agent.transform().forward(), {1, 0, 0}));

    // Without a facing it keeps the direction it walked in.
    agent.SetDestination({-2, 0, -3});
    ASSERT_GT(FramesToArrive(agent), 0);
    EXPECT_TRUE(Near(agent.transform().forward(), {-1, 0, 0}));

    agent.SetUpdateRotation(false);
    agent.SetDestination({-2, 0, 5}, {0, 0, 0});
    // The agent now walks towards +z, so an unchanged forward shows that walking no longer turns
    // it.
    Step();
    EXPECT_TRUE(Near(agent.transform().forward(), {-1, 0, 0}));
}

TEST_F(PathAgentTest, SpeedChangesApplyFromTheNextFrame)
{
    PathAgent& agent = MakeAgent({0, 0, 0}, 6.0f);
    agent.SetDestination({10, 0, 0});
    Step();
    agent.SetMaxSpeed(12.0f);
    Step();
    // One frame at 6 and one at 12 give 0.1 + 0.2.
    EXPECT_NEAR(Position(agent).x, 0.3f, 1e-4f);
    // A negative speed holds the agent in place and does not walk it backwards.
    agent.SetMaxSpeed(-1.0f);
    Step();
    EXPECT_NEAR(Position(agent).x, 0.3f, 1e-4f);
}

} // namespace
} // namespace WorldTest
