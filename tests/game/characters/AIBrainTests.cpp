/*
 * Runs a worker's and a guest's brain over scripted steps and checks how a chain advances, ends,
 * is cancelled or refuses a job. A scripted step waits a set number of frames on the token of the
 * source it was given and then names its successor, which the brain runs next. Each case starts a
 * chain, runs an exact number of frames and reads what the steps recorded. Much turns on the
 * brain's current token source: ActivateBrain replaces it without cancelling the old one, while a
 * job refused without that call cancels the running step.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/Plane.h"
#include "game/characters/VehicleBrain.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{

using QF::Game::Components::Characters::TokenOf;
using QF::Game::Components::Characters::TokenSource;
using QF::Game::Components::Characters::Customers::Customer;
using QF::Game::Components::Characters::Customers::CustomerBrain;
using QF::Game::Components::Characters::Customers::AI::CustomerAIAction;
using QF::Game::Components::Characters::Planes::Plane;
using QF::Game::Components::Characters::Planes::VehicleBrain;
using QF::Game::Components::Characters::Workers::AI::VehicleAIAction;

// What a scripted step saw.
struct StepRecord
{
    // The counters add up over all runs of a step, so a step that ran twice to its end has
    // Finished at 2.
    int Started = 0;
    int Finished = 0;
    int Cancelled = 0;
    // Stays at -1 until the step first starts.
    std::int64_t LastStartFrame = -1;
};

// A step that waits `Frames` frames (none: completes at once) on its source's token, then names `Next`.
template <class Base> class ScriptedStep : public Base
{
public:
    // At 0 the wait loop never suspends, so the step completes within the call that started it.
    int Frames = 0;
    // Null ends the chain.
    Engine::Handle<Base> Next;
    StepRecord Record;
    // The source the latest run was given.
    TokenSource Given;

    // Each run counts as started, and then as either finished or cancelled. While it is still
    // waiting, neither of the last two has moved.
    Engine::Task<void> DOTask(TokenSource _tokenSource) override
    {
        ++Record.Started;
        Record.LastStartFrame = Engine::Time::frameCount();
        // Kept before the first wait, so a test can look at the source while the step is still
        // running.
        Given = _tokenSource;
        try
        {
            // Each wait listens to the token, so a cancelled step stops at its next wait and not
            // only when its frames are up.
            for (int i = 0; i < Frames; ++i)
                co_await Engine::Scheduler::NextFrame(TokenOf(_tokenSource));
        }
        catch (const Engine::OperationCanceledException&)
        {
            ++Record.Cancelled;
            // Passed on so that the brain learns of the cancellation. Swallowed here, the run
            // would go on to name its successor and count as finished.
            throw;
        }
        // The successor is named only after the waits, so a cancelled step leaves none behind.
        this->SetNextAction(Next.Get());
        ++Record.Finished;
    }
};

// The debug label shows this class's name, and a case below compares it with "WorkerStep".
class WorkerStep : public ScriptedStep<VehicleAIAction>
{
};
class GuestStep : public ScriptedStep<CustomerAIAction>
{
};
// A second step type, to tell GetAIAction's type test from list order.
class OtherWorkerStep : public WorkerStep
{
};

// A worker with a brain, a debug label, an idle feedback and the steps A (3 frames) -> B (2 frames) -> none,
// C (instant) -> D (instant) -> A, and an OtherWorkerStep E listed after them; a guest with the steps G (3
// frames) -> H (instant).
class AIBrainTest : public ManagerSceneTest
{
public:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build("Characters",
              [this]
              {
                  m_WorkerObject = Engine::GameObject::Create("Worker");
                  m_Worker = m_WorkerObject->AddComponent<Plane>();
                  m_Brain = m_WorkerObject->AddComponent<VehicleBrain>();
                  // The character gets its brain by hand here, and the guest further down gets its
                  // own the same way.
                  m_Worker->AIBrain = m_Brain;
                  m_Worker->FbIdle = m_WorkerObject->AddComponent<Engine::FeedbackPlayer>();
                  m_Worker->m_InfoText =
                      Engine::GameObject::Create("Info", m_WorkerObject)->AddComponent<Engine::UI::Text>();
                  // The order of creation is the order in the brain's list. A() to D() index by
                  // it, and GetAIAction is expected to give A as the first match.
                  for (const char* name : {"A", "B", "C", "D"})
                      m_Steps.push_back(AddStep<WorkerStep>(*m_WorkerObject, name, *m_Brain));
                  m_Other = AddStep<OtherWorkerStep>(*m_WorkerObject, "E", *m_Brain);
                  Chain(A(), 3, &B());
                  Chain(B(), 2, nullptr);
                  Chain(C(), 0, &D());
                  // D leads back to A, which waits three frames, so the chain from C pauses there
                  // instead of looping within one frame.
                  Chain(D(), 0, &A());

                  m_GuestObject = Engine::GameObject::Create("Guest");
                  m_Guest = m_GuestObject->AddComponent<Customer>();
                  m_GuestBrain = m_GuestObject->AddComponent<CustomerBrain>();
                  m_Guest->AIBrain = m_GuestBrain;
                  m_G = AddStep<GuestStep>(*m_GuestObject, "G", *m_GuestBrain);
                  m_H = AddStep<GuestStep>(*m_GuestObject, "H", *m_GuestBrain);
                  Chain(*m_G, 3, m_H);
                  Chain(*m_H, 0, nullptr);
              });
        // Runs once the scene is built, when the brain's steps are listed and chained.
        m_Brain->Initialize();
        m_GuestBrain->Initialize();
    }

    WorkerStep& A() { return *m_Steps[0]; }
    WorkerStep& B() { return *m_Steps[1]; }
    WorkerStep& C() { return *m_Steps[2]; }
    WorkerStep& D() { return *m_Steps[3]; }

    // As the workers start their chain.
    void StartChain(WorkerStep& _first)
    {
        // ActivateBrain comes first and gives the brain a fresh source, so the job does not run on
        // the one an earlier chain used. One case calls AssignJob alone to show the difference.
        m_Brain->ActivateBrain();
        m_Brain->AssignJob(&_first);
    }
    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            RunFrame();
    }
    // Counts lines that match both the type and the whole text, so a message with anything added
    // is not counted.
    int LogCount(Engine::LogType _type, const std::string& _text) const
    {
        return static_cast<int>(std::ranges::count_if(
            m_Log.Lines, [&](const auto& _line) { return _line.first == _type && _line.second == _text; }));
    }
    std::string InfoText() const { return m_Worker->m_InfoText->text(); }
    // The text the debug label should have: "WorkerStep" on an object with id 12 gives
    // "WorkerStep-> 12", and no step gives "-> 12".
    std::string Label(const std::string& _step) const
    {
        return fmt::format("{0}-> {1}", _step, m_WorkerObject->GetInstanceID());
    }

    Engine::GameObject* m_WorkerObject = nullptr;
    Plane* m_Worker = nullptr;
    VehicleBrain* m_Brain = nullptr;
    std::vector<WorkerStep*> m_Steps;
    OtherWorkerStep* m_Other = nullptr;
    Engine::GameObject* m_GuestObject = nullptr;
    Customer* m_Guest = nullptr;
    CustomerBrain* m_GuestBrain = nullptr;
    GuestStep* m_G = nullptr;
    GuestStep* m_H = nullptr;

private:
    template <class T, class BrainT>
    static T* AddStep(Engine::GameObject& _character, const std::string& _name, BrainT& _brain)
    {
        // The step sits on a child of the character, because it finds its owner by looking upwards
        // from its own object.
        T* step = Engine::GameObject::Create(_name, &_character)->AddComponent<T>();
        _brain.Actions.emplace_back(step);
        return step;
    }
    // The type_identity_t keeps the last parameter out of template deduction, so T comes from the
    // step alone and nullptr can be passed as the successor.
    template <class T> static void Chain(T& _step, int _frames, std::type_identity_t<T>* _next)
    {
        _step.Frames = _frames;
        _step.Next = _next;
    }
};

struct BrainCase
{
    std::string Name;
    // The bodies are lambdas outside the fixture, so they can use only what it makes public.
    std::function<void(AIBrainTest&)> Run;
};

using TestSupport::PrintTo;

const BrainCase kBrainCases[] = {
    {"AChainEndsWithoutSuccessorAndTakesTheNextJob",
     [](AIBrainTest& _t)
     {
         // Started first, so the check that it has stopped means something.
         _t.m_Worker->FbIdle->PlayFeedbacks();
         _t.StartChain(_t.A());
         EXPECT_TRUE(_t.m_Brain->IsBusy());
         EXPECT_FALSE(_t.m_Worker->FbIdle->IsPlaying()) << "the chain stops the idle feedback";
         // A's three waits end in the third frame, and B starts in that same frame.
         _t.Frames(3);
         EXPECT_EQ(_t.A().Record.Finished, 1);
         EXPECT_EQ(_t.B().Record.Started, 1);
         EXPECT_EQ(_t.InfoText(), _t.Label("WorkerStep")) << "the label names the now-current step";
         _t.Frames(2);
         EXPECT_EQ(_t.B().Record.Finished, 1);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
         EXPECT_EQ(_t.InfoText(), _t.Label("")) << "no step is current any more";

         // B alone this time: the brain is idle again and takes a job from any point of the chain.
         _t.StartChain(_t.B());
         EXPECT_TRUE(_t.m_Brain->IsBusy());
         _t.Frames(2);
         EXPECT_EQ(_t.B().Record.Finished, 2);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
         EXPECT_EQ(_t.LogCount(Engine::LogType::Error, "AI is busy"), 0);
     }},
    {"DisablingMidStepCancelsItAndEnablingLetsAChainStartAgain",
     [](AIBrainTest& _t)
     {
         _t.StartChain(_t.A());
         _t.Frames(1);
         // The brain drops its own source when it is disabled, so a copy is taken now to see that
         // it was cancelled and not just let go.
         const TokenSource given = _t.A().Given;
         _t.m_WorkerObject->SetActive(false);
         EXPECT_TRUE(given->IsCancellationRequested());
         EXPECT_EQ(_t.m_Brain->cancellationTokenSource, nullptr);
         EXPECT_TRUE(_t.m_Brain->isCancellationTokenDisposed);
         // The request is made at once, but the waiting step only notices it when the next frame
         // resumes it.
         _t.Frames(1);
         EXPECT_EQ(_t.A().Record.Cancelled, 1);
         EXPECT_EQ(_t.B().Record.Started, 0);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
         EXPECT_EQ(_t.LogCount(Engine::LogType::Log, "Task was canceled."), 1);

         // Enabling gives the brain a new source but does not resume the cancelled chain; a job
         // has to be assigned again.
         _t.m_WorkerObject->SetActive(true);
         EXPECT_NE(_t.m_Brain->cancellationTokenSource, nullptr);
         EXPECT_FALSE(_t.m_Brain->isCancellationTokenDisposed);
         _t.StartChain(_t.A());
         // Three frames for A and two for B.
         _t.Frames(5);
         EXPECT_EQ(_t.A().Record.Finished, 1);
         EXPECT_EQ(_t.B().Record.Finished, 1);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
     }},
    {"ABusyBrainAfterActivateBrainRefusesTheJobAndKeepsItsChain",
     [](AIBrainTest& _t)
     {
         _t.StartChain(_t.A());
         _t.Frames(1);
         const TokenSource given = _t.A().Given;
         // The brain is busy, so C is refused, but ActivateBrain has already replaced the source.
         // A keeps waiting on the old one, which nobody cancels.
         _t.StartChain(_t.C());
         EXPECT_EQ(_t.LogCount(Engine::LogType::Error, "AI is busy"), 1);
         EXPECT_FALSE(given->IsCancellationRequested())
             << "ActivateBrain set the running step's source aside";
         EXPECT_NE(_t.m_Brain->cancellationTokenSource, given);
         EXPECT_EQ(_t.C().Record.Started, 0);
         // With the frame before, this makes A's three.
         _t.Frames(2);
         EXPECT_EQ(_t.A().Record.Finished, 1);
         EXPECT_EQ(_t.B().Given, _t.m_Brain->cancellationTokenSource)
             << "the next pass takes the newest source";
         _t.Frames(2);
         EXPECT_EQ(_t.B().Record.Finished, 1);
         // The refused job is not queued: the chain has ended and C has still not run.
         EXPECT_EQ(_t.C().Record.Started, 0);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
     }},
    {"ABusyBrainWithoutActivateBrainRefusesTheJobAndCancelsItsStep",
     [](AIBrainTest& _t)
     {
         _t.StartChain(_t.A());
         _t.Frames(1);
         // Without ActivateBrain the brain's source is still the one A waits on, so the refusal
         // cancels A. The caller ends up with neither the old chain nor the new job.
         _t.m_Brain->AssignJob(&_t.C());
         EXPECT_EQ(_t.LogCount(Engine::LogType::Error, "AI is busy"), 1);
         EXPECT_TRUE(_t.A().Given->IsCancellationRequested());
         _t.Frames(1);
         EXPECT_EQ(_t.A().Record.Cancelled, 1);
         EXPECT_EQ(_t.LogCount(Engine::LogType::Log, "Task was canceled."), 1);
         EXPECT_EQ(_t.C().Record.Started, 0);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
         // Once the cancelled step has unwound, the brain is free again, and AssignJob works
         // without ActivateBrain.
         _t.m_Brain->AssignJob(&_t.B());
         EXPECT_TRUE(_t.m_Brain->IsBusy()) << "an idle brain takes the next job";
     }},
    {"ActivateBrainWithoutASourceLeavesNone",
     [](AIBrainTest& _t)
     {
         // Disabling leaves the brain without a source, which is the state this case starts from.
         _t.m_WorkerObject->SetActive(false);
         ASSERT_EQ(_t.m_Brain->cancellationTokenSource, nullptr);
         // ActivateBrain only replaces a source that exists; it does not create the first one.
         _t.m_Brain->ActivateBrain();
         EXPECT_EQ(_t.m_Brain->cancellationTokenSource, nullptr);
         _t.m_Brain->AssignJob(&_t.B());
         EXPECT_NE(_t.m_Brain->cancellationTokenSource, nullptr) << "AssignJob makes one";
         EXPECT_TRUE(_t.m_Brain->IsBusy()) << "and the chain starts on the inactive worker";
         // B's two frames pass although the worker is inactive, so the chain does not depend on
         // the object being enabled.
         _t.Frames(2);
         EXPECT_EQ(_t.B().Record.Finished, 1);
         EXPECT_FALSE(_t.m_Brain->IsBusy());
     }},
    {"TwoEntriesOfOneTypeGiveTheFirstListed",
     [](AIBrainTest& _t)
     {
         EXPECT_EQ(_t.m_Brain->GetAIAction<WorkerStep>(), &_t.A());
         EXPECT_EQ(_t.m_Brain->GetAIAction<VehicleAIAction>(), &_t.A())
             << "a base type matches derived steps";
         // E is the last in the list, so A to D have to be tested by type and passed over.
         EXPECT_EQ(_t.m_Brain->GetAIAction<OtherWorkerStep>(), _t.m_Other);
         EXPECT_EQ(_t.m_GuestBrain->GetAIAction<WorkerStep>(), nullptr);
         _t.m_Other->Initialize();
         EXPECT_EQ(_t.m_Other->owner.Get(), _t.m_Worker) << "a step binds the worker above it";
         EXPECT_EQ(_t.m_Other->brain.Get(), _t.m_Brain);
         EXPECT_EQ(_t.m_G->owner.Get(), _t.m_Guest);
         EXPECT_EQ(_t.m_Brain->owner.Get(), _t.m_Worker);
     }},
    {"AStepThatCompletesAtOnceIsFollowedInTheSameFrame",
     [](AIBrainTest& _t)
     {
         const std::int64_t frame = Engine::Time::frameCount();
         // C and D finish and A starts inside this call, as no frame runs before the checks. A
         // then waits for its first frame, which leaves it as the current step.
         _t.StartChain(_t.C());
         EXPECT_EQ(_t.C().Record.Finished, 1);
         EXPECT_EQ(_t.D().Record.Finished, 1);
         EXPECT_EQ(_t.A().Record.Started, 1);
         EXPECT_EQ(_t.A().Record.LastStartFrame, frame);
         EXPECT_EQ(_t.m_Brain->CurrentAction(), &_t.A());
     }},
    {"AGuestChainEndsQuietlyWhenCancelled",
     [](AIBrainTest& _t)
     {
         _t.m_GuestBrain->ActivateBrain();
         _t.m_GuestBrain->AssignJob(_t.m_G);
         // G needs three frames, and the instant H follows in the third.
         _t.Frames(3);
         EXPECT_EQ(_t.m_H->Record.Finished, 1);
         EXPECT_FALSE(_t.m_GuestBrain->IsBusy());
         _t.m_GuestBrain->AssignJob(_t.m_G);
         _t.Frames(1);
         // Only asks for the cancellation; the frame after it lets G notice.
         _t.m_GuestBrain->DeActivateBrain();
         _t.Frames(1);
         EXPECT_EQ(_t.m_G->Record.Cancelled, 1);
         EXPECT_FALSE(_t.m_GuestBrain->IsBusy());
         // The text is the one a cancelled worker chain logs once, so its absence here sets the
         // two brains apart.
         EXPECT_EQ(_t.LogCount(Engine::LogType::Log, "Task was canceled."), 0) << "only a worker says so";
     }},
};

class AIBrainTableTest : public AIBrainTest, public ::testing::WithParamInterface<BrainCase>
{
};

TEST_P(AIBrainTableTest, Runs)
{
    // Each case gets a newly built fixture, so its counters start at zero and no chain is left
    // over from the case before.
    GetParam().Run(*this);
}

INSTANTIATE_TEST_SUITE_P(Brains, AIBrainTableTest, ::testing::ValuesIn(kBrainCases), TestSupport::CaseName());

} // namespace
