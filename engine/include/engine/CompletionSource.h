#pragma once

#include "engine/Task.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

namespace Detail
{

struct CompletionWaiter
{
    std::coroutine_handle<> m_Continuation;
    bool m_Linked = false;
};

class CompletionStateBase
{
public:
    CompletionStateBase() = default;
    CompletionStateBase(const CompletionStateBase&) = delete;
    CompletionStateBase& operator=(const CompletionStateBase&) = delete;

    bool IsDone() const noexcept { return m_Done; }
    bool TrySetException(std::exception_ptr _failure);
    bool TrySetCanceled();
    void RethrowIfFailed() const;

    void Add(CompletionWaiter& _waiter);
    void Remove(CompletionWaiter& _waiter) noexcept;

protected:
    ~CompletionStateBase() = default;
    // Marks the state done and resumes every waiter, in the order they started waiting.
    void Complete();

private:
    std::vector<CompletionWaiter*> m_Waiters;
    std::exception_ptr m_Failure;
    bool m_Done = false;
};

template <class T> class CompletionState final : public CompletionStateBase
{
public:
    template <class U> bool TrySetResult(U&& _value)
    {
        if (IsDone())
            return false;
        m_Value.emplace(std::forward<U>(_value));
        Complete();
        return true;
    }
    const T& Value() const
    {
        RethrowIfFailed();
        return *m_Value;
    }

private:
    std::optional<T> m_Value;
};

template <> class CompletionState<void> final : public CompletionStateBase
{
public:
    bool TrySetResult()
    {
        if (IsDone())
            return false;
        Complete();
        return true;
    }
    void Value() const { RethrowIfFailed(); }
};

template <class T> class CompletionAwaiter
{
public:
    explicit CompletionAwaiter(std::shared_ptr<CompletionState<T>> _state) noexcept
        : m_State(std::move(_state))
    {
    }
    CompletionAwaiter(const CompletionAwaiter&) = delete;
    CompletionAwaiter& operator=(const CompletionAwaiter&) = delete;
    ~CompletionAwaiter()
    {
        if (m_Waiter.m_Linked)
            m_State->Remove(m_Waiter);
    }

    bool await_ready() const noexcept { return m_State->IsDone(); }
    void await_suspend(std::coroutine_handle<> _continuation)
    {
        m_Waiter.m_Continuation = _continuation;
        m_State->Add(m_Waiter);
    }
    // A copy: several coroutines may await one completion.
    std::conditional_t<std::is_void_v<T>, void, T> await_resume() const { return m_State->Value(); }

private:
    std::shared_ptr<CompletionState<T>> m_State;
    CompletionWaiter m_Waiter;
};

} // namespace Detail

// A completion set by hand. Any number of coroutines may await it (directly, or through GetTask()); when it
// is set they resume synchronously inside the TrySet call, in the order they started waiting. Copies share
// one completion. An unset source that goes away leaves its awaiters suspended (their owners free them).
template <class T = void> class CompletionSource
{
    using State = Detail::CompletionState<T>;

public:
    CompletionSource() : m_State(std::make_shared<State>()) {}
    CompletionSource(const CompletionSource&) = default;
    CompletionSource& operator=(const CompletionSource&) = default;
    ~CompletionSource() = default;

    // Each returns false when the completion was already set.
    template <class U = T>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) bool TrySetResult(U&& _value)
    {
        const auto state = m_State; // a resumed awaiter may destroy this source
        return state->TrySetResult(std::forward<U>(_value));
    }
    bool TrySetResult() requires std::is_void_v<T>
    {
        const auto state = m_State;
        return state->TrySetResult();
    }
    // Awaiters then throw OperationCanceledException.
    bool TrySetCanceled()
    {
        const auto state = m_State;
        return state->TrySetCanceled();
    }
    bool TrySetException(std::exception_ptr _failure)
    {
        const auto state = m_State;
        return state->TrySetException(std::move(_failure));
    }

    bool IsDone() const noexcept { return m_State->IsDone(); }

    // A task that finishes with this completion (T must be copyable when not void).
    Task<T> GetTask() const { return Await(m_State); }
    Detail::CompletionAwaiter<T> operator co_await() const noexcept
    {
        return Detail::CompletionAwaiter<T>(m_State);
    }

private:
    static Task<T> Await(std::shared_ptr<State> _state)
    {
        co_return co_await Detail::CompletionAwaiter<T>(_state);
    }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
