/*
 * Checks what happens to an event's subscriptions when handlers, connections, the event or a
 * subscribing component change or go away. The table test connects three logging handlers to one
 * event, lets the first of them interfere during the first raise, and compares the log of both
 * raises with the expected order. The plain tests cover connections that outlive their event, and
 * copying and moving an event. The last test follows a component through enabling, disabling and
 * destruction, watching both its handler and its cancellation token.
 */
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include <engine/Cancellation.h>
#include <engine/Event.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Three subscribers A, B, C connected in that order to one event; a case decides what A does during the
// first raise, then the event is raised once more.
struct Rig
{
    // Optional so that a handler can destroy the event in the middle of a raise; in_place
    // constructs it, since a plain optional would start out empty.
    std::optional<Engine::Event<int>> event{std::in_place};
    std::vector<std::string> log;
    Engine::Connection a, c, d;
    std::unique_ptr<Engine::Connection> ownedByB; // B's subscription as an object that can be destroyed
    std::function<void(Rig&)> duringA;

    void Raise(int _value)
    {
        // After DestroyTheEvent the second raise finds no event and logs nothing, which leaves
        // just "A1".
        if (event)
            event->Invoke(_value);
    }
};

struct EventCase
{
    const char* name;
    std::function<void(Rig&)> duringA;
    std::vector<std::string> expected; // both raises, in order
};

using TestSupport::PrintTo;

class EventTable : public ::testing::TestWithParam<EventCase>
{
};

TEST_P(EventTable, RaisesSeeWhatHandlersDoDuringThem)
{
    Rig rig;
    rig.duringA = GetParam().duringA;
    bool first = true;
    rig.a = rig.event->Connect(
        [&](int _v)
        {
            rig.log.push_back(fmt::format("A{0}", _v));
            if (first)
            {
                // Cleared before duringA runs, because a case may raise again from inside it. A
                // would then be called while still in its first call, and with the flag still set
                // it would recurse without end.
                first = false;
                rig.duringA(rig);
            }
        });
    rig.ownedByB = std::make_unique<Engine::Connection>(
        rig.event->Connect([&](int _v) { rig.log.push_back(fmt::format("B{0}", _v)); }));
    rig.c = rig.event->Connect([&](int _v) { rig.log.push_back(fmt::format("C{0}", _v)); });

    rig.Raise(1);
    rig.Raise(2);
    EXPECT_EQ(rig.log, GetParam().expected);
}

// In each log entry the letter is the handler and the digit the raised value. A change made by A
// takes effect at once for handlers still to be called, as in A1, B1 without C1, whereas a handler
// added during a raise first runs in the next one, as D2 without D1.
INSTANTIATE_TEST_SUITE_P(
    Event, EventTable,
    ::testing::Values(
        EventCase{"NothingHappens", [](Rig&) {}, {"A1", "B1", "C1", "A2", "B2", "C2"}},
        EventCase{"ConnectWaitsForTheNextRaise",
                  [](Rig& _r)
                  { _r.d = _r.event->Connect([&_r](int _v) { _r.log.push_back(fmt::format("D{0}", _v)); }); },
                  {"A1", "B1", "C1", "A2", "B2", "C2", "D2"}},
        EventCase{"DisconnectALaterHandler", [](Rig& _r) { _r.c.Disconnect(); }, {"A1", "B1", "A2", "B2"}},
        EventCase{"DisconnectItself", [](Rig& _r) { _r.a.Disconnect(); }, {"A1", "B1", "C1", "B2", "C2"}},
        EventCase{"DestroyASubscriber", [](Rig& _r) { _r.ownedByB.reset(); }, {"A1", "C1", "A2", "C2"}},
        EventCase{"ClearEveryHandler", [](Rig& _r) { _r.event->Clear(); }, {"A1"}},
        EventCase{"RaiseAgainInside",
                  [](Rig& _r) { _r.Raise(9); },
                  {"A1", "A9", "B9", "C9", "B1", "C1", "A2", "B2", "C2"}},
        EventCase{"RaiseAgainAndDisconnectInside",
                  [](Rig& _r)
                  {
                      _r.c.Disconnect();
                      // The nested raise runs to its end before the outer one resumes: A1, then A9
                      // and B9, then B1. C is already disconnected, so it is missing from both.
                      _r.Raise(9);
                  },
                  {"A1", "A9", "B9", "B1", "A2", "B2"}},
        EventCase{"DestroyTheEvent", [](Rig& _r) { _r.event.reset(); }, {"A1"}}),
    TestSupport::CaseName());

TEST(EventTest, AConnectionOutlivingItsEventIsHarmless)
{
    Engine::Connection kept;
    Engine::Connections many;
    {
        Engine::Event<> event;
        kept = event.Connect([] {});
        many += event.Connect([] {});
        EXPECT_TRUE(kept.IsConnected());
        EXPECT_EQ(event.Count(), 2u);
    }
    EXPECT_FALSE(kept.IsConnected());
    // Both releases now refer to an event that is gone and must do nothing, whether made through a
    // single connection or through a group.
    kept.Disconnect();
    many.Clear();
    SUCCEED() << "released after the event died";
}

TEST(EventTest, ACopyStartsEmptyAndAMoveKeepsTheSubscriptions)
{
    int calls = 0;
    Engine::Event<> original;
    Engine::Connection connection = original.Connect([&] { ++calls; });
    Engine::Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0) << "subscriptions belong to one object, not to its copy";

    Engine::Event<> moved = std::move(original);
    moved.Invoke();
    EXPECT_EQ(calls, 1);
    // This connection was made on the original, yet it must remove the handler from the event that
    // now holds it.
    connection.Disconnect();
    moved.Invoke();
    EXPECT_EQ(calls, 1) << "the connection follows the moved event";
    EXPECT_TRUE(moved.Empty());
}

// A component that subscribes while enabled and runs a loop on its enabled period's token.
class Listener : public Engine::Component
{
public:
    explicit Listener(Engine::Event<>* _source) : source(_source) {}

    Engine::Event<>* source;
    int heard = 0;
    Engine::CancellationToken tokenSeen;

protected:
    void OnEnabled() override
    {
        // Runs on each enable and so adds a fresh connection every time. Listener never releases
        // them itself; the count stays right only if the connections of the previous period are
        // dropped on disable.
        m_Connections += source->Connect([this] { ++heard; });
        tokenSeen = GetDisableCancellationToken();
    }
};

class ComponentSubscriptionTest : public EngineTest
{
};

TEST_F(ComponentSubscriptionTest, DisablingReleasesTheConnectionsAndCancelsThePeriodsToken)
{
    Engine::Event<> event;
    Engine::GameObject* object = Engine::GameObject::Create("Listener");
    auto* listener = object->AddComponent<Listener>(&event);
    ASSERT_NE(listener, nullptr);
    event.Invoke();
    EXPECT_EQ(listener->heard, 1);
    // Copied because enabling again overwrites tokenSeen, while the token of the first period is
    // still checked after the disable.
    const Engine::CancellationToken firstPeriod = listener->tokenSeen;
    EXPECT_FALSE(firstPeriod.IsCancellationRequested());

    object->SetActive(false);
    event.Invoke();
    EXPECT_EQ(listener->heard, 1) << "no call while disabled";
    EXPECT_TRUE(firstPeriod.IsCancellationRequested());
    EXPECT_TRUE(listener->GetDisableCancellationToken().IsCancellationRequested())
        << "a disabled component hands out a cancelled token";

    object->SetActive(true);
    event.Invoke();
    // A connection left over from the first period would make this 3, as the handler would run
    // twice.
    EXPECT_EQ(listener->heard, 2) << "subscribed again, once";
    EXPECT_FALSE(listener->tokenSeen.IsCancellationRequested()) << "a new period, a new token";

    const Engine::CancellationToken secondPeriod = listener->tokenSeen;
    // The token is held by value, so it can still be checked after Destroy without touching the
    // listener. It must be cancelled right away, before another frame is stepped.
    Engine::GameObject::Destroy(object);
    EXPECT_TRUE(secondPeriod.IsCancellationRequested());
    event.Invoke();
    Step();
}

} // namespace
