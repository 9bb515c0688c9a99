/*
 * Checks the order of work inside one frame, then that every way of overriding a hook is noticed,
 * and finally that coroutines end with whatever owns them. Components and coroutines record what
 * happened to them, and Step() from the fixture moves the frames along before the records are
 * compared. The order log and the live-instance count are globals that outlive a single test, so a
 * test that reads one resets it first. The expected numbers depend on how many steps were taken
 * before and after each stop or destroy.
 */
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"

using Engine::GameObject;
using Engine::Scheduler;

namespace
{

std::vector<std::string> g_Order;

struct PhaseProbe : Engine::Component
{
    void OnFrame() override { g_Order.push_back("OnFrame"); }
    void OnLateFrame() override { g_Order.push_back("OnLateFrame"); }
};

// Both waits end within one Step: the first resumes between OnFrame and OnLateFrame, and the
// second, begun there, resumes after the render hook of that same frame.
Engine::Task<void> NextFrameThenEnd()
{
    co_await Scheduler::NextFrame();
    g_Order.push_back("update continuation");
    co_await Scheduler::WaitForEndOfFrame();
    g_Order.push_back("end of frame");
}

TEST_F(EngineTest, PhasesRunInTheirFixedOrder)
{
    g_Order.clear();
    GameObject::Create("probe")->AddComponent<PhaseProbe>();
    // Handed over before the only Step, so that its first wait is already pending when the frame
    // reaches the continuation point.
    Engine::Forget(NextFrameThenEnd());
    Engine::FrameLoop::AddHook(Engine::eFramePhase::Render, [] { g_Order.push_back("render"); });
    Step();
    EXPECT_EQ(g_Order, (std::vector<std::string>{"OnFrame", "update continuation", "OnLateFrame", "render",
                                                 "end of frame"}));
}

// The world calls only the hooks a class overrides: every way of declaring one must still be called.
struct HookCounts
{
    int frame = 0, late = 0, fixed = 0;
};

struct PublicHooks : Engine::Component
{
    HookCounts counts;
    void OnFrame() override { ++counts.frame; }
    void OnLateFrame() override { ++counts.late; }
    void OnFixedStep() override { ++counts.fixed; }
};

// The narrower access does not affect a virtual call made through Component, but naming
// &ProtectedHooks::OnFrame from outside the class is ill-formed, so detecting overrides that way
// would miss this class.
struct ProtectedHooks : Engine::Component
{
    HookCounts counts;

protected:
    void OnFrame() override { ++counts.frame; }
    void OnLateFrame() override { ++counts.late; }
    void OnFixedStep() override { ++counts.fixed; }
};

class PrivateHooks : public Engine::Component
{
public:
    HookCounts counts;

private:
    void OnFrame() override { ++counts.frame; }
    void OnLateFrame() override { ++counts.late; }
    void OnFixedStep() override { ++counts.fixed; }
};

// Declares no hook itself, so looking only at a class's own declarations would find nothing to
// call.
struct InheritedHooks : ProtectedHooks
{
};

// Calls up to a base that does not override: the base's empty hook runs and the class's own still counts.
struct CallsUp : Engine::Component
{
    HookCounts counts;
    void OnFrame() override
    {
        Engine::Component::OnFrame();
        ++counts.frame;
    }
};

TEST_F(EngineTest, EveryWayOfOverridingAHookIsCalled)
{
    GameObject* go = GameObject::Create("hooks");
    // These point into the components themselves, so the components must stay alive until the
    // counts are read after the steps.
    std::vector<HookCounts*> all{
        &go->AddComponent<PublicHooks>()->counts, &go->AddComponent<ProtectedHooks>()->counts,
        &go->AddComponent<PrivateHooks>()->counts, &go->AddComponent<InheritedHooks>()->counts};
    // Kept out of the list because it overrides OnFrame alone: its late and fixed counts stay 0.
    HookCounts& callsUp = go->AddComponent<CallsUp>()->counts;
    // Cloned before the first Step, so the copied counters are still 0 and the clone sees the same
    // six frames.
    GameObject* clone = GameObject::Instantiate(*go);
    for (auto* c : clone->GetComponents<PublicHooks>())
        all.push_back(&c->counts);
    for (auto* c : clone->GetComponents<PrivateHooks>())
        all.push_back(&c->counts);
    // Four originals and two clones. A component lost in cloning would otherwise only shorten the
    // loop below, and the test would still pass.
    ASSERT_EQ(all.size(), 6u);
    for (int i = 0; i < 6; ++i)
        Step(); // 0.1 s: six frames, five fixed steps
    for (const HookCounts* c : all)
    {
        EXPECT_EQ(c->frame, 6);
        EXPECT_EQ(c->late, 6);
        EXPECT_EQ(c->fixed, 5);
    }
    EXPECT_EQ(callsUp.frame, 6);
}

// Counts live instances, so a test can see that a stopped routine's frame was freed.
struct Counted
{
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

// Never returns by itself, so its frame goes away only when something destroys the suspended
// coroutine. The frame stores _ticks as a reference, so the counter must outlive the routine.
Engine::Task<void> HoldForever(int& _ticks)
{
    // Lives in the coroutine frame: the count rises once the body runs and falls when the frame is
    // destroyed.
    Counted held;
    for (;;)
    {
        co_await Scheduler::NextFrame();
        ++_ticks;
    }
}

struct RoutineOwner : Engine::Component
{
    int ticks = 0;
    // Runs on every enabling, so enabling the component again would start a new routine on the
    // same counter.
    void OnEnabled() override { StartRoutine(HoldForever(ticks)); }
};

struct StopCase
{
    const char* name;
    std::function<void(RoutineOwner&)> stop;
};

using TestSupport::PrintTo;

class RoutineStops : public EngineTest, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(RoutineStops, WithItsOwnerAndFreesTheFrame)
{
    Counted::live = 0;
    auto* owner = GameObject::Create("owner")->AddComponent<RoutineOwner>();
    Step(3);
    EXPECT_EQ(Counted::live, 1);
    // Read before the stop, because one of the cases destroys the owner.
    const int ticksBefore = owner->ticks;
    EXPECT_EQ(ticksBefore, 3);
    Engine::Handle<RoutineOwner> handle(owner);

    GetParam().stop(*owner);
    // Checked before any further Step: the frame must be freed by the stop itself, not by a later
    // frame.
    EXPECT_EQ(Counted::live, 0);
    Step(3);
    // Empty in the ObjectDestroyed case, where there is no counter left to read. In the other
    // cases ticks must still be 3.
    if (handle)
    {
        EXPECT_EQ(handle->ticks, ticksBefore);
    }
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineStops,
    ::testing::Values(
        StopCase{"ComponentDisabled", [](RoutineOwner& _o) { _o.SetEnabled(false); }},
        StopCase{"ObjectDeactivated", [](RoutineOwner& _o) { _o.gameObject().SetActive(false); }},
        StopCase{"ObjectDestroyed", [](RoutineOwner& _o) { GameObject::Destroy(&_o.gameObject()); }},
        StopCase{"StoppedByHand", [](RoutineOwner& _o) { _o.StopAllRoutines(); }}),
    TestSupport::CaseName());

TEST_F(EngineTest, RoutineOnAnInactiveObjectIsRefused)
{
    Counted::live = 0;
    Engine::Debug::SetEchoToStderr(false);
    auto* owner = GameObject::Create("owner")->AddComponent<RoutineOwner>();
    // OnEnabled has already started a routine. With that one stopped, a live instance at the end
    // could only come from the refused one.
    owner->StopAllRoutines();
    owner->gameObject().SetActive(false);
    int ticks = 0;
    EXPECT_EQ(owner->StartRoutine(HoldForever(ticks)), 0u);
    EXPECT_EQ(Counted::live, 0);
    Engine::Debug::SetEchoToStderr(true);
}

// Cancellation arrives as an exception thrown out of the co_await, so exactly one of the two
// outcomes is written. The string is held by reference and must outlive the task.
Engine::Task<void> WaitForDestroy(Engine::CancellationToken _token, std::string& _outcome)
{
    try
    {
        co_await Scheduler::Delay(60'000, _token);
        _outcome = "finished";
    }
    catch (const Engine::OperationCanceledException&)
    {
        _outcome = "cancelled";
    }
}

TEST_F(EngineTest, DestroyTokenCancelsPendingWaits)
{
    auto* owner = GameObject::Create("owner")->AddComponent<RoutineOwner>();
    std::string outcome;
    Engine::Forget(WaitForDestroy(owner->GetDestroyCancellationToken(), outcome));
    Step();
    GameObject::Destroy(&owner->gameObject());
    // Gives the cancelled wait a frame in which to resume and reach its catch block before the
    // outcome is read.
    Step();
    EXPECT_EQ(outcome, "cancelled");
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
}

} // namespace
