/*
 * Parks suspended coroutines and resumes them when their frame, time, predicate or cancellation
 * comes up. Register files a FrameWait into a delay heap or a list; the update phase merges
 * cancelled waits, due delays and frame waits by registration number, and the end-of-frame phase
 * works through its own list. A queued wait knows its place and index, so it can be unlinked
 * without a search. Frames that must go while a coroutine is being resumed are kept until the
 * outermost ResumeScope ends. The queues are shared and unlocked, so calls belong on one thread.
 */
#include "engine/Scheduler.h"

#include "RootTask.h"
#include "SchedulerAccess.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace Engine
{
namespace Detail
{
namespace
{

constexpr const char* kUnobservedFailure = "Unobserved task exception";
// Longest wait, far beyond any run, so that target times cannot overflow.
constexpr TimeUnits kMaxWaitUnits = std::numeric_limits<TimeUnits>::max() / 4;

// Fire-and-forget tasks, each under a root frame that frees itself when the task ends.
class ForgottenTasks final : public RootOwner
{
public:
    void Start(Task<void>&& _task)
    {
        const std::uint64_t id = m_NextId++;
        // The id is what the root reports back through OnRootFinished, where it leads to the frame
        // to destroy.
        m_Roots.emplace(id, StartRoot(std::move(_task), *this, id, kUnobservedFailure));
    }

    void DestroyAll() noexcept
    {
        // Destroying a frame may forget new tasks; repeat until none is left.
        while (!m_Roots.empty())
        {
            // Moved out first, so tasks forgotten by a frame's destructors land in the fresh
            // m_Roots and not in the map being iterated.
            auto roots = std::move(m_Roots);
            m_Roots.clear();
            for (const auto& [id, frame] : roots)
            {
                DetachRoot(frame);
                frame.destroy();
            }
        }
    }

    std::size_t Count() const noexcept { return m_Roots.size(); }

private:
    void OnRootFinished(std::uint64_t _id) noexcept override
    {
        const auto it = m_Roots.find(_id);
        if (it == m_Roots.end())
            return;
        const auto frame = it->second;
        // Erased before destruction, so the map no longer holds the handle while the frame's
        // destructors run and possibly forget new tasks.
        m_Roots.erase(it);
        frame.destroy();
    }

    std::uint64_t m_NextId = 1;
    std::map<std::uint64_t, std::coroutine_handle<>> m_Roots;
};

} // namespace

struct SchedulerQueues
{
    // A phase only looks at the tops of the delay heaps.
    DelayHeap scaledDelays;
    DelayHeap unscaledDelays;
    // The lists below keep registration order; a removed wait leaves a null hole until the next compaction.
    std::vector<FrameWait*> frameWaits; // next frame and predicates
    std::vector<FrameWait*> endOfFrame;
    std::vector<FrameWait*> ready;     // taken for the update phase being run
    std::vector<FrameWait*> cancelled; // resumed, throwing, at the next update phase

    // Orders the resumes of an update phase and breaks ties between delays with equal targets.
    std::uint64_t nextSeq = 1;
    // Counts cancelled waits too until they are resumed. List sizes would not do, as they include
    // the null holes.
    std::size_t pending = 0;
    std::size_t pendingDelays = 0;
    bool inPhase = false;

    // Number of live ResumeScopes; above zero, DestroyFrameSafely queues frames in
    // deferredDestroys.
    int resumeDepth = 0;
    std::vector<std::coroutine_handle<>> deferredDestroys;

    ForgottenTasks forgotten;
};

namespace
{

// Never destroyed: frames owned elsewhere may unregister during static destruction.
SchedulerQueues& Queues()
{
    static auto* queues = new SchedulerQueues();
    return *queues;
}

void FlushDeferredDestroys(SchedulerQueues& _queues) noexcept
{
    while (!_queues.deferredDestroys.empty())
    {
        // Each batch is moved out, so a frame queued during a destroy joins the next round, not
        // the vector being iterated.
        auto frames = std::move(_queues.deferredDestroys);
        _queues.deferredDestroys.clear();
        for (const auto frame : frames)
            frame.destroy();
    }
}

// Clears the flag even when a phase ends by an exception; otherwise RunPhase would ignore every
// later phase.
class PhaseGuard
{
public:
    explicit PhaseGuard(bool& _flag) noexcept : m_Flag(_flag) { m_Flag = true; }
    PhaseGuard(const PhaseGuard&) = delete;
    PhaseGuard& operator=(const PhaseGuard&) = delete;
    ~PhaseGuard() { m_Flag = false; }

private:
    bool& m_Flag;
};

// Phases do not nest: one started from inside a task is ignored.
void RunPhase(void (*_run)(SchedulerQueues&))
{
    auto& queues = Queues();
    if (queues.inPhase)
        return;
    PhaseGuard guard(queues.inPhase);
    _run(queues);
}

TimeUnits SecondsToUnits(double _seconds)
{
    // Written as a negation to catch NaN as well, for which the comparison is false. Zero,
    // negative and NaN waits all become 0.
    if (!(_seconds > 0.0))
        return 0;
    const double units = _seconds * static_cast<double>(kUnitsPerSecond);
    // Clamped before rounding, since llround gives no usable result beyond its range. Infinity
    // ends up here too.
    if (units >= static_cast<double>(kMaxWaitUnits))
        return kMaxWaitUnits;
    return static_cast<TimeUnits>(std::llround(units));
}

} // namespace

// ---- queues ----

bool SchedulerAccess::IsHeap(ePlace _place) noexcept
{
    return _place == ePlace::ScaledDelays || _place == ePlace::UnscaledDelays;
}

DelayHeap& SchedulerAccess::Heap(SchedulerQueues& _queues, ePlace _place) noexcept
{
    return _place == ePlace::ScaledDelays ? _queues.scaledDelays : _queues.unscaledDelays;
}

std::vector<FrameWait*>& SchedulerAccess::List(SchedulerQueues& _queues, ePlace _place) noexcept
{
    switch (_place)
    {
    case ePlace::FrameList:
        return _queues.frameWaits;
    case ePlace::EndOfFrameList:
        return _queues.endOfFrame;
    case ePlace::Ready:
        return _queues.ready;
    case ePlace::Cancelled:
    case ePlace::ScaledDelays:
    case ePlace::UnscaledDelays:
    case ePlace::None:
        break;
    }
    // Reached for Cancelled. Callers handle the heap places through IsHeap beforehand and do not
    // pass None.
    return _queues.cancelled;
}

// Queues the wait and records where it went. m_Index is its slot in a list or its position in a
// heap, where later sifts keep it current. The pending counters are left to the caller.
void SchedulerAccess::Put(SchedulerQueues& _queues, FrameWait& _wait, ePlace _place)
{
    if (IsHeap(_place))
    {
        HeapPush(Heap(_queues, _place), _wait);
    }
    else
    {
        auto& list = List(_queues, _place);
        _wait.m_Index = list.size();
        list.push_back(&_wait);
    }
    // Set last: if push_back throws after an Unlink, the wait still reads None and later calls
    // leave it alone.
    _wait.m_Place = _place;
}

void SchedulerAccess::Unlink(SchedulerQueues& _queues, FrameWait& _wait) noexcept
{
    if (_wait.m_Place == ePlace::None)
        return;
    // A heap entry is removed at once, but a list slot is only nulled, so the other waits keep
    // their indices and a phase walking the list is not disturbed.
    if (IsHeap(_wait.m_Place))
        HeapErase(Heap(_queues, _wait.m_Place), _wait.m_Index);
    else
        List(_queues, _wait.m_Place)[_wait.m_Index] = nullptr;
    _wait.m_Place = ePlace::None;
}

// Files the wait under the queue for its kind. The sequence number orders resumes, and the frame
// number keeps delays and frame waits from being resumed in the frame that made them.
void SchedulerAccess::Register(FrameWait& _wait, std::coroutine_handle<> _continuation)
{
    auto& queues = Queues();
    _wait.m_Continuation = _continuation;
    _wait.m_Seq = queues.nextSeq++;
    _wait.m_Frame = Time::frameCount();
    switch (_wait.m_Kind)
    {
    case FrameWait::eKind::Delay:
        // The two clocks advance at different rates, hence one heap for each. With the chosen
        // clock at 1000 and a duration of 250, the target is 1250.
        _wait.m_Target = (_wait.m_Scaled ? Time::GameUnits() : Time::UnscaledUnits()) + _wait.m_Duration;
        Put(queues, _wait, _wait.m_Scaled ? ePlace::ScaledDelays : ePlace::UnscaledDelays);
        ++queues.pendingDelays;
        break;
    case FrameWait::eKind::NextFrame:
    case FrameWait::eKind::Until:
        Put(queues, _wait, ePlace::FrameList);
        break;
    case FrameWait::eKind::EndOfFrame:
        Put(queues, _wait, ePlace::EndOfFrameList);
        break;
    }
    ++queues.pending;
    // Hooked up last, because a hook that fires straight away must find the wait queued:
    // OnCancelled ignores a wait whose place is None.
    if (_wait.m_Token.CanBeCanceled())
        _wait.m_OnCancel.emplace(_wait.m_Token.StopToken(), FrameWait::CancelHook{&_wait});
}

void SchedulerAccess::Detach(FrameWait& _wait) noexcept
{
    // An unqueued wait has already left the counters, so detaching it again changes nothing.
    if (_wait.m_Place == ePlace::None)
        return;
    auto& queues = Queues();
    Unlink(queues, _wait);
    --queues.pending;
    if (_wait.m_Kind == FrameWait::eKind::Delay)
        --queues.pendingDelays;
}

void SchedulerAccess::OnCancelled(FrameWait& _wait) noexcept
{
    // Not registered (dropped by Reset, or being resumed), or already cancelled.
    if (_wait.m_Place == ePlace::None || _wait.m_Place == ePlace::Cancelled)
        return;
    auto& queues = Queues();
    // Unlink and not Detach, as the wait still counts as pending until it is resumed.
    Unlink(queues, _wait);
    _wait.m_Cancelled = true;
    try
    {
        Put(queues, _wait, ePlace::Cancelled);
    }
    catch (...)
    {
        // Out of memory: the wait cannot be queued; it stays suspended until its frame is destroyed.
        --queues.pending;
        if (_wait.m_Kind == FrameWait::eKind::Delay)
            --queues.pendingDelays;
    }
}

void SchedulerAccess::Resume(FrameWait& _wait)
{
    // Copied before resuming, because the coroutine may destroy the wait while it runs. Detaching
    // first also means nothing in the queues points to it by then.
    const auto continuation = _wait.m_Continuation;
    Detach(_wait);
    ResumeScope scope;
    continuation.resume(); // `_wait` may be gone from here on
}

bool SchedulerAccess::IsReady(FrameWait& _wait) noexcept
{
    if (_wait.m_Kind != FrameWait::eKind::Until)
        return true;
    try
    {
        return _wait.m_Predicate();
    }
    catch (...)
    {
        // A throwing predicate counts as ready: the exception is kept with the wait, which is
        // resumed and not polled again.
        _wait.m_Failure = std::current_exception();
        return true;
    }
}

// Moves reached delays from the top of one heap to Ready. With _now at 500, entries for 480 and
// 500 are taken, and one for 510 ends the loop, since nothing left in the heap is earlier.
void SchedulerAccess::TakeDue(SchedulerQueues& _queues, ePlace _heap, TimeUnits _now, std::int64_t _frame)
{
    auto& heap = Heap(_queues, _heap);
    // A due delay made this frame has target == now and sorts after every older one with that target.
    while (!heap.empty() && heap.front().target <= _now && heap.front().wait->m_Frame < _frame)
    {
        // Refers to the wait itself, not to the heap entry, which HeapErase overwrites.
        FrameWait& wait = *heap.front().wait;
        HeapErase(heap, 0);
        Put(_queues, wait, ePlace::Ready);
    }
}

// Closes the null holes and rewrites the index of each wait that stays. Slots before _from are
// dropped: [a, null, b, c] from 2 becomes [b, c] with indices 0 and 1.
void SchedulerAccess::Compact(std::vector<FrameWait*>& _list, std::size_t _from) noexcept
{
    std::size_t out = 0;
    for (std::size_t i = _from; i < _list.size(); ++i)
    {
        if (_list[i] == nullptr)
            continue;
        _list[i]->m_Index = out;
        _list[out++] = _list[i];
    }
    _list.resize(out);
}

// ---- phases ----

void SchedulerAccess::RunUpdatePhase(SchedulerQueues& _queues)
{
    const std::int64_t frame = Time::frameCount();

    // Cancelled waits and due delays, merged below with the frame list by registration order.
    auto& ready = _queues.ready;
    ready.clear();
    // The exchange empties the queue up front, so waits cancelled by coroutines resumed in this
    // phase collect there for the next update.
    for (FrameWait* wait : std::exchange(_queues.cancelled, {}))
    {
        if (wait != nullptr)
            Put(_queues, *wait, ePlace::Ready);
    }
    TakeDue(_queues, ePlace::ScaledDelays, Time::GameUnits(), frame);
    TakeDue(_queues, ePlace::UnscaledDelays, Time::UnscaledUnits(), frame);
    // No coroutine has run since ready was filled, so it has no null slots yet and the comparison
    // can dereference both sides.
    std::sort(ready.begin(), ready.end(),
              [](const FrameWait* _a, const FrameWait* _b) { return _a->m_Seq < _b->m_Seq; });
    // Sorting moved the entries. Without fresh indices, a wait cancelled during the phase would
    // null another wait's slot.
    for (std::size_t i = 0; i < ready.size(); ++i)
        ready[i]->m_Index = i;

    auto& frameWaits = _queues.frameWaits;
    // Positions are kept as indices, since a resumed coroutine may register waits and make the
    // vector reallocate.
    std::size_t nextReady = 0;
    std::size_t nextFrameWait = 0;
    // Merges two sequences ordered by m_Seq. If ready holds 3 and 8 and the frame list 5 and 9,
    // they resume as 3, 5, 8, 9.
    for (;;)
    {
        // Any resumed coroutine may have unlinked later waits, so holes are skipped anew on each
        // pass.
        while (nextReady < ready.size() && ready[nextReady] == nullptr)
            ++nextReady;
        while (nextFrameWait < frameWaits.size() && frameWaits[nextFrameWait] == nullptr)
            ++nextFrameWait;
        FrameWait* fromReady = nextReady < ready.size() ? ready[nextReady] : nullptr;
        // Frame waits made in this frame (including during this phase) wait for the next one.
        FrameWait* fromFrame = nextFrameWait < frameWaits.size() && frameWaits[nextFrameWait]->m_Frame < frame
                                   ? frameWaits[nextFrameWait]
                                   : nullptr;
        if (fromReady == nullptr && fromFrame == nullptr)
            break;
        if (fromReady != nullptr && (fromFrame == nullptr || fromReady->m_Seq < fromFrame->m_Seq))
        {
            ++nextReady;
            Resume(*fromReady);
            continue;
        }
        // Stepping past the slot first means that an unready predicate is asked once per phase and
        // its wait stays in the list for the next one.
        const std::size_t slot = nextFrameWait++;
        // The predicate may stop or cancel this very wait.
        if (IsReady(*fromFrame) && frameWaits[slot] == fromFrame)
            Resume(*fromFrame);
    }
    // Just nulls remain by now, because resuming or cancelling a wait clears its slot.
    ready.clear();
    Compact(frameWaits, 0);
}

void SchedulerAccess::RunEndOfFramePhase(SchedulerQueues& _queues)
{
    auto& list = _queues.endOfFrame;
    // Waits made during this phase stay for the next frame's.
    const std::size_t count = list.size();
    // There is no frame check here: a wait registered earlier in the current frame is resumed at
    // the end of that same frame.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (list[i] != nullptr)
            Resume(*list[i]);
    }
    // The first count slots are finished with, so they are dropped and the newcomers move to the
    // front.
    Compact(list, count);
}

// Forgets the queued waits without resuming them. Their place becomes None, so a later Detach or
// OnCancelled returns early and does not use an index into a cleared queue.
void SchedulerAccess::DropAll(SchedulerQueues& _queues) noexcept
{
    for (const ePlace place : {ePlace::ScaledDelays, ePlace::UnscaledDelays})
    {
        for (const DelayEntry& entry : Heap(_queues, place))
            entry.wait->m_Place = ePlace::None;
        Heap(_queues, place).clear();
    }
    for (const ePlace place : {ePlace::FrameList, ePlace::EndOfFrameList, ePlace::Ready, ePlace::Cancelled})
    {
        auto& list = List(_queues, place);
        for (FrameWait* wait : list)
        {
            if (wait != nullptr)
                wait->m_Place = ePlace::None;
        }
        list.clear();
    }
    _queues.pending = 0;
    _queues.pendingDelays = 0;
    // Numbering can start over because no queued wait with an older number is left to compare
    // against.
    _queues.nextSeq = 1;
}

// ---- delay heaps ----

namespace
{

// Strict order by target, then registration: (150, 12) comes before (200, 7), which comes before
// (200, 9).
bool Before(const DelayEntry& _a, const DelayEntry& _b) noexcept
{
    return _a.target != _b.target ? _a.target < _b.target : _a.seq < _b.seq;
}

} // namespace

// Writes the entry and its wait's index together. If the two drifted apart, Unlink would erase
// some other wait's entry.
void SchedulerAccess::HeapPlace(DelayHeap& _heap, std::size_t _index, const DelayEntry& _entry) noexcept
{
    _heap[_index] = _entry;
    _entry.wait->m_Index = _index;
}

void SchedulerAccess::HeapPush(DelayHeap& _heap, FrameWait& _wait)
{
    // The entry starts as the last leaf and rises from there. push_back is the step that can
    // throw, and it runs before the wait is changed.
    _heap.push_back(DelayEntry{_wait.m_Target, _wait.m_Seq, &_wait});
    _wait.m_Index = _heap.size() - 1;
    SiftUp(_heap, _wait.m_Index);
}

// Removes the entry at a valid index by moving the last leaf into its slot. That leaf may come
// from another subtree, so it can belong either lower or higher, which is why both sifts are
// tried.
void SchedulerAccess::HeapErase(DelayHeap& _heap, std::size_t _index) noexcept
{
    const DelayEntry last = _heap.back();
    _heap.pop_back();
    // The erased entry was itself the last leaf, so there is no gap to fill.
    if (_index == _heap.size())
        return;
    HeapPlace(_heap, _index, last);
    SiftDown(_heap, _index);
    // SiftDown may have moved the entry, so its position is read back from the wait.
    SiftUp(_heap, last.wait->m_Index);
}

// Pulls later-sorting parents down into the gap and writes the moving entry once at the end. From
// index 5 the parents are (5 - 1) / 2 = 2 and then (2 - 1) / 2 = 0.
void SchedulerAccess::SiftUp(DelayHeap& _heap, std::size_t _index) noexcept
{
    const DelayEntry moving = _heap[_index];
    while (_index > 0)
    {
        const std::size_t parent = (_index - 1) / 2;
        if (!Before(moving, _heap[parent]))
            break;
        HeapPlace(_heap, _index, _heap[parent]);
        _index = parent;
    }
    HeapPlace(_heap, _index, moving);
}

// Pulls the earlier child up until neither child sorts before the moving entry. Index 1 has
// children 3 and 4; if the heap ends at 3, the left child is the sole candidate.
void SchedulerAccess::SiftDown(DelayHeap& _heap, std::size_t _index) noexcept
{
    const DelayEntry moving = _heap[_index];
    for (;;)
    {
        const std::size_t left = 2 * _index + 1;
        if (left >= _heap.size())
            break;
        const std::size_t right = left + 1;
        const std::size_t child = right < _heap.size() && Before(_heap[right], _heap[left]) ? right : left;
        if (!Before(_heap[child], moving))
            break;
        HeapPlace(_heap, _index, _heap[child]);
        _index = child;
    }
    HeapPlace(_heap, _index, moving);
}

// ---- resume scopes ----

ResumeScope::ResumeScope() noexcept
{
    ++Queues().resumeDepth;
}

ResumeScope::~ResumeScope()
{
    auto& queues = Queues();
    // Inner scopes leave the queue alone, since coroutines resumed further up the stack may still
    // be running in those frames.
    if (--queues.resumeDepth == 0)
        FlushDeferredDestroys(queues);
}

// While a resume is under way, the frame may be the one executing, and destroying a coroutine that
// is not suspended is undefined behaviour. Its handle then waits for the outermost ResumeScope.
void DestroyFrameSafely(std::coroutine_handle<> _frame) noexcept
{
    auto& queues = Queues();
    if (queues.resumeDepth > 0)
        queues.deferredDestroys.push_back(_frame);
    else
        _frame.destroy();
}

} // namespace Detail

// ---- public surface ----

FrameWait Scheduler::Delay(int _ms, CancellationToken _token, bool _scaled)
{
    FrameWait wait(FrameWait::eKind::Delay, std::move(_token));
    // Negative times count as zero. Even a zero delay waits for a later frame, because TakeDue
    // passes over delays made in the current one.
    wait.m_Duration = MillisecondsToUnits(std::max(_ms, 0));
    wait.m_Scaled = _scaled;
    return wait;
}

FrameWait Scheduler::WaitForSeconds(double _seconds, CancellationToken _token, bool _scaled)
{
    FrameWait wait(FrameWait::eKind::Delay, std::move(_token));
    wait.m_Duration = Detail::SecondsToUnits(_seconds);
    wait.m_Scaled = _scaled;
    return wait;
}

FrameWait Scheduler::NextFrame(CancellationToken _token)
{
    return FrameWait(FrameWait::eKind::NextFrame, std::move(_token));
}

// The predicate is first asked in the frame after registration, then once per update phase until
// it returns true or throws.
FrameWait Scheduler::WaitUntil(std::function<bool()> _predicate, CancellationToken _token)
{
    FrameWait wait(FrameWait::eKind::Until, std::move(_token));
    wait.m_Predicate = std::move(_predicate);
    return wait;
}

FrameWait Scheduler::WaitForEndOfFrame(CancellationToken _token)
{
    return FrameWait(FrameWait::eKind::EndOfFrame, std::move(_token));
}

// Time::BeginFrame has to advance the frame count between phases, or delays and frame waits still
// look as if made in the current frame and are held back.
void Scheduler::RunUpdatePhase()
{
    Detail::RunPhase(Detail::SchedulerAccess::RunUpdatePhase);
}

void Scheduler::RunEndOfFramePhase()
{
    Detail::RunPhase(Detail::SchedulerAccess::RunEndOfFramePhase);
}

void Scheduler::Reset()
{
    auto& queues = Detail::Queues();
    // Destroying frames or clearing queues under a running phase would pull them away from the
    // code using them.
    if (queues.inPhase || queues.resumeDepth > 0)
    {
        Debug::LogError("Scheduler::Reset called from inside a task; ignored");
        return;
    }
    // Frames first, so that their waits unregister normally.
    queues.forgotten.DestroyAll();
    Detail::FlushDeferredDestroys(queues);
    // What remains belongs to frames owned elsewhere; those waits are dropped and not resumed.
    Detail::SchedulerAccess::DropAll(queues);
}

std::size_t Scheduler::PendingWaitCount()
{
    return Detail::Queues().pending;
}

std::size_t Scheduler::PendingDelayCount()
{
    return Detail::Queues().pendingDelays;
}

std::size_t Scheduler::ForgottenTaskCount()
{
    return Detail::Queues().forgotten.Count();
}

// Takes over a task that nobody will await. An empty one is ignored, a finished one has its
// failure passed to LogTaskFailure, and a running one is kept by ForgottenTasks until it ends.
void Forget(Task<void>&& _task)
{
    // Held in a local, so a finished task is released on return and not when the caller's object
    // goes.
    Task<void> task = std::move(_task);
    if (!task.IsValid())
        return;
    if (task.IsDone())
    {
        Detail::LogTaskFailure(task.Exception(), Detail::kUnobservedFailure);
        return;
    }
    Detail::Queues().forgotten.Start(std::move(task));
}

} // namespace Engine
