/*
 * Checks which hooks a component receives, and in what order, from creation to destruction. Most
 * of it is one table: each case builds objects through Make and acts on them, HookRecorder writes
 * entries such as "a:Created" into a shared journal, and the test compares the whole journal with
 * the expected list. The journal is cleared before a case acts, and many cases clear it again
 * after their setup so that only the later calls count. The remaining tests cover hook timing
 * during scene building, destruction from inside a hook, and game time, with 60 steps making one
 * second.
 */
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include "engine/Application.h"

#include <fmt/format.h>

using Engine::GameObject;

namespace
{

struct LifecycleCase
{
    const char* name;
    std::function<void()> act; // runs after the journal is cleared
    // Compared as a whole, so an extra call fails the case just as a missing or misplaced one
    // does.
    std::vector<std::string> expected;
};

using TestSupport::PrintTo;

class Lifecycle : public EngineTest, public ::testing::WithParamInterface<LifecycleCase>
{
};

std::vector<std::string>& J()
{
    return HookRecorder::Journal();
}

// Returns an object whose hooks have already run as far as its active flag allows: Created and
// Enabled if active, Created alone if not. A parent may come from an earlier call, since loading
// another scene leaves the earlier objects alive.
GameObject* Make(const char* _name, GameObject* _parent = nullptr, bool _active = true)
{
    // Built inside a scene so that the inactive flag is set before any hook runs.
    GameObject* made = nullptr;
    // The builder captures the locals of this function by reference, so it may run only inside the
    // LoadScene call below, never after Make has returned.
    Engine::SceneManager::RegisterScene(std::string("scene-") + _name,
                                        [&](Engine::Scene&)
                                        {
                                            made = GameObject::Create(_name, _parent);
                                            made->SetActive(_active);
                                            made->AddComponent<HookRecorder>();
                                        });
    Engine::SceneManager::LoadScene(std::string("scene-") + _name);
    return made;
}

TEST_P(Lifecycle, HooksRunInOrder)
{
    J().clear();
    GetParam().act();
    EXPECT_EQ(J(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Lifecycle,
    ::testing::Values(LifecycleCase{"CreateActive",
                                    []
                                    {
                                        Make("a");
                                        // The first two entries came from Make. This frame adds
                                        // Started, Frame and LateFrame.
                                        StepFrames();
                                    },
                                    {"a:Created", "a:Enabled", "a:Started", "a:Frame", "a:LateFrame"}},
                      LifecycleCase{"InactiveAtCreationGetsCreatedOnly",
                                    []
                                    {
                                        Make("a", nullptr, false);
                                        StepFrames();
                                    },
                                    {"a:Created"}},
                      LifecycleCase{"ActivatedLaterStartsOnNextFrame",
                                    []
                                    {
                                        GameObject* a = Make("a", nullptr, false);
                                        // Adds nothing: an inactive object gets no frame hooks,
                                        // and its start is still owed.
                                        StepFrames();
                                        // Created is not repeated here. It ran once at creation,
                                        // and activation brings only Enabled, followed by Started
                                        // in the next frame.
                                        a->SetActive(true);
                                        StepFrames();
                                    },
                                    {"a:Created", "a:Enabled", "a:Started", "a:Frame", "a:LateFrame"}},
                      LifecycleCase{"DisableAndEnableDoNotStartTwice",
                                    []
                                    {
                                        GameObject* a = Make("a");
                                        StepFrames();
                                        a->GetComponent<HookRecorder>()->SetEnabled(false);
                                        // Adds nothing, because a disabled component gets no frame
                                        // hooks even though its object is active.
                                        StepFrames();
                                        a->GetComponent<HookRecorder>()->SetEnabled(true);
                                    },
                                    {"a:Created", "a:Enabled", "a:Started", "a:Frame", "a:LateFrame",
                                     "a:Disabled", "a:Enabled"}},
                      LifecycleCase{"ParentDeactivationDisablesChildren",
                                    []
                                    {
                                        GameObject* p = Make("p");
                                        Make("c", p);
                                        J().clear();
                                        // The parent's component is told before the child's, both
                                        // when switching off and when switching on.
                                        p->SetActive(false);
                                        p->SetActive(true);
                                    },
                                    {"p:Disabled", "c:Disabled", "p:Enabled", "c:Enabled"}},
                      LifecycleCase{"ChildOfInactiveParentStaysDisabled",
                                    []
                                    {
                                        GameObject* p = Make("p");
                                        GameObject* c = Make("c", p);
                                        p->SetActive(false);
                                        // Cleared after the parent went inactive, which has
                                        // already disabled the child.
                                        J().clear();
                                        // Changes only the child's own flag. The child is inactive
                                        // in the hierarchy before and after, so neither call may
                                        // fire a hook.
                                        c->SetActive(false);
                                        c->SetActive(true);
                                    },
                                    {}},
                      LifecycleCase{"DestroyDisablesThenDestroysSubtree",
                                    []
                                    {
                                        GameObject* p = Make("p");
                                        Make("c", p);
                                        J().clear();
                                        // The whole subtree is disabled before anything in it is
                                        // destroyed, so an OnDisabled hook can still count on the
                                        // rest of the tree. The hooks run inside this call, with
                                        // no frame needed.
                                        GameObject::Destroy(p);
                                    },
                                    {"p:Disabled", "c:Disabled", "p:Destroyed", "c:Destroyed"}},
                      LifecycleCase{"DestroyInactiveOnlyDestroys",
                                    []
                                    {
                                        GameObject* a = Make("a", nullptr, false);
                                        J().clear();
                                        // The component was never enabled, so no Disabled comes
                                        // before Destroyed.
                                        GameObject::Destroy(a);
                                    },
                                    {"a:Destroyed"}},
                      LifecycleCase{"DestroyedObjectGetsNoMoreFrames",
                                    []
                                    {
                                        GameObject* a = Make("a");
                                        StepFrames();
                                        GameObject::Destroy(a);
                                        // Drops the Disabled and Destroyed entries, so that
                                        // anything left would come from the three frames after the
                                        // destruction.
                                        J().clear();
                                        StepFrames(3);
                                    },
                                    {}},
                      LifecycleCase{"FocusAndQuitReachActiveComponents",
                                    []
                                    {
                                        Make("a");
                                        // Must appear nowhere in the expected list: focus and quit
                                        // skip inactive objects.
                                        Make("b", nullptr, false);
                                        J().clear();
                                        Engine::FrameLoop::SendFocus(false);
                                        Engine::FrameLoop::SendQuit();
                                    },
                                    {"a:FocusLost", "a:Quit"}}),
    TestSupport::CaseName());

// Scene builders set fields after AddComponent: hooks must see them.
class Configured : public Engine::Component
{
public:
    int value = 0;
    // Starts at -1 to tell the failures apart: -1 means the hook never ran, 0 that it ran before
    // the builder set the value.
    int seenAtCreated = -1;

protected:
    void OnCreated() override { seenAtCreated = value; }
};

TEST_F(EngineTest, SceneBuilderFieldsAreSetBeforeHooks)
{
    Configured* made = nullptr;
    Engine::SceneManager::RegisterScene("Configured",
                                        [&](Engine::Scene&)
                                        {
                                            // Inside a builder AddComponent holds the hooks back
                                            // until the builder has returned, which leaves time
                                            // for the assignment on the next line.
                                            made = GameObject::Create("x")->AddComponent<Configured>();
                                            made->value = 7;
                                        });
    Engine::SceneManager::LoadScene("Configured");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenAtCreated, 7);
}

// With no scene being built, both hooks have run by the time AddComponent returns, so a field set
// afterwards comes too late for OnCreated.
TEST_F(EngineTest, AddComponentOutsideABuildRunsHooksAtOnce)
{
    J().clear();
    GameObject::Create("a")->AddComponent<HookRecorder>();
    EXPECT_EQ(J(), (std::vector<std::string>{"a:Created", "a:Enabled"}));
}

// A component that destroys its own object from a hook must not crash the frame.
class SelfDestroyer : public Engine::Component
{
protected:
    // The object is dead to handles after this call, but its memory is kept until the end of the
    // frame, so the hook can still return normally.
    void OnFrame() override { GameObject::Destroy(&gameObject()); }
    void OnDestroyed() override { ++destroyed; }

public:
    // Static, because the components are gone by the time the count is read.
    static inline int destroyed = 0;
};

TEST_F(EngineTest, DestroyingItselfInsideOnFrameIsSafe)
{
    SelfDestroyer::destroyed = 0;
    // Three of them, so the set of components shrinks repeatedly while the frame is still working
    // through it.
    for (int i = 0; i < 3; ++i)
        GameObject::Create(fmt::format("s{0}", i))->AddComponent<SelfDestroyer>();
    // The first frame destroys all three. The second would show a destroyed component being called
    // again.
    Step(2);
    EXPECT_EQ(SelfDestroyer::destroyed, 3);
    EXPECT_EQ(Engine::FrameLoop::ComponentCount(), 0u);
}

TEST_F(EngineTest, DelayedDestroyCountsGameTime)
{
    GameObject* a = GameObject::Create("a");
    Engine::Handle<GameObject> handle(a);
    GameObject::Destroy(a, 1.0f);
    // 59 of 60 frames is about 0.98 s, just short of the delay. The next frame reaches it.
    Step(59);
    EXPECT_TRUE(handle);
    Step(1);
    EXPECT_FALSE(handle);
}

TEST_F(EngineTest, FixedStepRunsFiftyTimesASecond)
{
    struct Counter : Engine::Component
    {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    Step(60);
    // One second divided into steps of 0.02 s gives 50. A frame is shorter than a fixed step, so
    // ten of the 60 frames run none.
    EXPECT_EQ(counter->steps, 50);
}

} // namespace
