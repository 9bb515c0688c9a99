#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine
{

template <class T = void> class Task;

namespace Detail
{

class TaskPromiseBase;

[[noreturn]] void ThrowTaskNotFinished();
[[noreturn]] void ThrowTaskAlreadyAwaited();
[[noreturn]] void ThrowTaskEmpty();

// The link between a task and the one coroutine awaiting it. Either side may go first: a destroyed awaiting
// frame unhooks itself from the task, and a destroyed task unhooks its awaiter (which then never resumes).
class TaskAwaiterBase
{
public:
    TaskAwaiterBase(std::coroutine_handle<> _frame, TaskPromiseBase* _promise) noexcept
        : m_Frame(_frame), m_Promise(_promise)
    {
    }
    TaskAwaiterBase(const TaskAwaiterBase&) = delete;
    TaskAwaiterBase& operator=(const TaskAwaiterBase&) = delete;
    ~TaskAwaiterBase();

    // A finished task (or an empty one, which then throws) continues at once.
    bool await_ready() const noexcept { return !m_Frame || m_Frame.done(); }
    // Throws std::logic_error when another coroutine already awaits the task.
    void await_suspend(std::coroutine_handle<> _continuation);

protected:
    // Throws std::logic_error when the task is empty or was destroyed.
    TaskPromiseBase& Promise() const;

private:
    friend class TaskPromiseBase;

    std::coroutine_handle<> m_Frame;
    TaskPromiseBase* m_Promise;
    bool m_Linked = false;
};

class TaskPromiseBase
{
public:
    // Symmetric transfer to the awaiting coroutine; with none, the frame waits for its owner to free it.
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        template <class P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> _frame) noexcept
        {
            return static_cast<TaskPromiseBase&>(_frame.promise()).TakeContinuation();
        }
        void await_resume() const noexcept {}
    };

    TaskPromiseBase() noexcept = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Eager: the body runs at the call, up to its first real suspension.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { m_Exception = std::current_exception(); }

    const std::exception_ptr& Exception() const noexcept { return m_Exception; }
    void RethrowIfFailed() const
    {
        if (m_Exception)
            std::rethrow_exception(m_Exception);
    }

protected:
    ~TaskPromiseBase();

private:
    friend class TaskAwaiterBase;

    std::coroutine_handle<> TakeContinuation() noexcept
    {
        if (m_Awaiter != nullptr)
        {
            m_Awaiter->m_Linked = false;
            m_Awaiter = nullptr;
        }
        const auto continuation = std::exchange(m_Continuation, {});
        return continuation ? continuation : std::noop_coroutine();
    }

    std::coroutine_handle<> m_Continuation;
    TaskAwaiterBase* m_Awaiter = nullptr;
    std::exception_ptr m_Exception;
};

inline TaskPromiseBase::~TaskPromiseBase()
{
    if (m_Awaiter != nullptr)
    {
        m_Awaiter->m_Linked = false;
        m_Awaiter->m_Promise = nullptr;
        m_Awaiter->m_Frame = {};
    }
}

inline TaskAwaiterBase::~TaskAwaiterBase()
{
    if (m_Linked)
    {
        m_Promise->m_Continuation = {};
        m_Promise->m_Awaiter = nullptr;
    }
}

inline void TaskAwaiterBase::await_suspend(std::coroutine_handle<> _continuation)
{
    if (m_Promise->m_Awaiter != nullptr)
        ThrowTaskAlreadyAwaited();
    m_Promise->m_Continuation = _continuation;
    m_Promise->m_Awaiter = this;
    m_Linked = true;
}

inline TaskPromiseBase& TaskAwaiterBase::Promise() const
{
    if (m_Promise == nullptr)
        ThrowTaskEmpty();
    return *m_Promise;
}

template <class T> class TaskPromise : public TaskPromiseBase
{
public:
    Task<T> get_return_object() noexcept;

    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& _value) noexcept(std::is_nothrow_constructible_v<T, U&&>)
    {
        m_Value.emplace(std::forward<U>(_value));
    }

    T& Result()
    {
        RethrowIfFailed();
        return *m_Value;
    }

private:
    std::optional<T> m_Value;
};

template <> class TaskPromise<void> : public TaskPromiseBase
{
public:
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
    void Result() const { RethrowIfFailed(); }
};

// `_Move`: awaiting an rvalue task hands out the result by value, an lvalue task by reference.
template <class T, bool _Move> class TaskAwaiter : public TaskAwaiterBase
{
public:
    using TaskAwaiterBase::TaskAwaiterBase;

    decltype(auto) await_resume()
    {
        auto& promise = static_cast<TaskPromise<T>&>(Promise());
        if constexpr (std::is_void_v<T>)
            promise.Result();
        else if constexpr (_Move)
            return T(std::move(promise.Result()));
        else
            return promise.Result();
    }
};

} // namespace Detail

// A coroutine that starts eagerly: calling it runs the body synchronously up to its first real suspension,
// and awaiting a finished task continues at once. Move-only owner of its frame: destroying the task destroys
// the frame, which stops it (its pending waits unregister). A task may be awaited by one coroutine at a time.
// Failures are carried through co_await.
// A cancelled wait throws OperationCanceledException, which ends the routine quietly (no routine or Forget
// logs it). Catch it only where work must go on after a cancel its owner did not cause, and say why in a
// line; a loop that tells of its stop uses LogWhenStopped.
template <class T> class [[nodiscard]] Task
{
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a pointer");

public:
    using promise_type = Detail::TaskPromise<T>;

    Task() noexcept = default;
    Task(Task&& _other) noexcept : m_Frame(std::exchange(_other.m_Frame, {})) {}
    Task& operator=(Task&& _other) noexcept
    {
        if (this != &_other)
        {
            Destroy();
            m_Frame = std::exchange(_other.m_Frame, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    // False for a default-constructed or moved-from task.
    bool IsValid() const noexcept { return static_cast<bool>(m_Frame); }
    // True once the body has finished (returned or failed); an empty task counts as finished.
    bool IsDone() const noexcept { return !m_Frame || m_Frame.done(); }
    // The failure of a finished task (cancellation included), else null.
    std::exception_ptr Exception() const noexcept
    {
        return m_Frame && m_Frame.done() ? m_Frame.promise().Exception() : std::exception_ptr();
    }

    // The result of a finished task; rethrows its failure. Throws std::logic_error when empty or unfinished.
    decltype(auto) Result() &
    {
        CheckFinished();
        return m_Frame.promise().Result();
    }
    decltype(auto) Result() &&
    {
        CheckFinished();
        if constexpr (std::is_void_v<T>)
            m_Frame.promise().Result();
        else
            return T(std::move(m_Frame.promise().Result()));
    }

    auto operator co_await() & noexcept { return Detail::TaskAwaiter<T, false>(m_Frame, Promise()); }
    auto operator co_await() && noexcept { return Detail::TaskAwaiter<T, true>(m_Frame, Promise()); }

private:
    friend class Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle _frame) noexcept : m_Frame(_frame) {}

    Detail::TaskPromiseBase* Promise() const noexcept { return m_Frame ? &m_Frame.promise() : nullptr; }
    void CheckFinished() const
    {
        if (!m_Frame || !m_Frame.done())
            Detail::ThrowTaskNotFinished();
    }
    void Destroy() noexcept
    {
        if (m_Frame)
            std::exchange(m_Frame, {}).destroy();
    }

    Handle m_Frame;
};

namespace Detail
{

template <class T> Task<T> TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace Detail

// Fire-and-forget: the scheduler keeps the task until it finishes, then frees it. A failure nobody observed
// is logged with Debug::LogError; a cancellation is not. Scheduler::Reset() destroys the tasks still running.
// Only for free functions whose captures are handles (Engine::Handle, shared state): nothing stops the task
// when an object goes away. A component's loop is StartRoutine(DOLoop(GetDisableCancellationToken())).
void Forget(Task<void>&& _task);

} // namespace Engine
