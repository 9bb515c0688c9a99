/*
 * Combines several tasks into one. WhenAll awaits them in turn and rethrows the first failure at
 * the end; WhenAny returns the index of a finished task and forgets the others. For the race,
 * FirstToFinish gives each task a Notifier coroutine as its continuation, and the first one
 * resumed records its index in the shared RaceState and passes control to the waiting coroutine.
 */
#include "engine/WhenAll.h"

#include <coroutine>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine
{
namespace
{

constexpr std::size_t kNoWinner = std::numeric_limits<std::size_t>::max();

struct RaceState
{
    std::coroutine_handle<> m_Waiter;
    std::size_t m_Winner = kNoWinner;
};

// The first raced task to finish records itself and hands over to the waiting WhenAny.
struct ReportFinish
{
    RaceState* m_State;
    std::size_t m_Index;

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept
    {
        // The waiter may be resumed once only, so a later finisher hands control to a coroutine
        // that does nothing.
        if (m_State->m_Winner != kNoWinner)
            return std::noop_coroutine();
        m_State->m_Winner = m_Index;
        return m_State->m_Waiter;
    }
    void await_resume() const noexcept {}
};

// A frame resumed as the continuation of one raced task.
struct Notifier
{
    struct promise_type
    {
        Notifier get_return_object() noexcept
        {
            return Notifier{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Suspended at once, so the body runs when its task finishes and not when Notify is
        // called.
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept {}
    };

    std::coroutine_handle<promise_type> m_Handle;
};

Notifier Notify(RaceState* _state, std::size_t _index)
{
    co_await ReportFinish{_state, _index};
}

using Link = Detail::TaskAwaiter<void, false>;

// Suspends until the first of the (unfinished) tasks finishes; unhooks from all of them when destroyed.
class FirstToFinish
{
public:
    explicit FirstToFinish(std::vector<Task<void>>& _tasks) noexcept : m_Tasks(_tasks) {}
    FirstToFinish(const FirstToFinish&) = delete;
    FirstToFinish& operator=(const FirstToFinish&) = delete;
    ~FirstToFinish()
    {
        // The links go first, as they tie the tasks to the notifier frames destroyed next.
        m_Links.clear();
        for (const auto notifier : m_Notifiers)
            notifier.destroy();
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> _waiter)
    {
        m_State.m_Waiter = _waiter;
        // With room reserved, storing a fresh notifier handle cannot throw and lose the frame.
        m_Notifiers.reserve(m_Tasks.size());
        m_Links.reserve(m_Tasks.size());
        for (std::size_t i = 0; i < m_Tasks.size(); ++i)
        {
            m_Notifiers.push_back(Notify(&m_State, i).m_Handle);
            m_Links.push_back(std::unique_ptr<Link>(new Link(m_Tasks[i].operator co_await())));
            m_Links.back()->await_suspend(m_Notifiers.back());
        }
    }
    std::size_t await_resume() const noexcept { return m_State.m_Winner; }

private:
    std::vector<Task<void>>& m_Tasks;
    RaceState m_State;
    std::vector<std::coroutine_handle<>> m_Notifiers;
    std::vector<std::unique_ptr<Link>> m_Links;
};

std::size_t FirstFinished(const std::vector<Task<void>>& _tasks) noexcept
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
    {
        if (_tasks[i].IsDone())
            return i;
    }
    return kNoWinner;
}

} // namespace

Task<void> WhenAll(std::vector<Task<void>> _tasks)
{
    std::exception_ptr failure;
    // A failure does not end the loop, so the remaining tasks are still awaited. The failure kept
    // is the first in list order, not in time.
    for (auto& task : _tasks)
    {
        try
        {
            co_await task;
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

Task<std::size_t> WhenAny(std::vector<Task<void>> _tasks)
{
    if (_tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    // FirstToFinish expects unfinished tasks, so finished ones are looked for beforehand; the
    // lowest index wins.
    std::size_t winner = FirstFinished(_tasks);
    if (winner == kNoWinner)
        winner = co_await FirstToFinish(_tasks);
    for (std::size_t i = 0; i < _tasks.size(); ++i)
    {
        // Losers are not cancelled; Forget lets them run on.
        if (i != winner)
            Forget(std::move(_tasks[i]));
    }
    _tasks[winner].Result();
    co_return winner;
}

} // namespace Engine
