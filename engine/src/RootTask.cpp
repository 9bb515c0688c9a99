#include "RootTask.h"

#include "engine/Cancellation.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace Engine::Detail
{
namespace
{

class RootPromise;
using RootHandle = std::coroutine_handle<RootPromise>;

struct RootFrame
{
    using promise_type = RootPromise;
    RootHandle m_Handle;
};

class RootPromise
{
public:
    // Reports the end to the owner, which frees this frame; without an owner the frame stays suspended
    // until whoever detached it destroys it.
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        void await_suspend(RootHandle _frame) const noexcept
        {
            auto& promise = _frame.promise();
            if (promise.m_Owner != nullptr)
                promise.m_Owner->OnRootFinished(promise.m_Id);
        }
        void await_resume() const noexcept {}
    };

    RootFrame get_return_object() noexcept { return RootFrame{RootHandle::from_promise(*this)}; }
    // Lazy, so that the owner is known before the body can finish.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // The body catches everything.
    void unhandled_exception() const noexcept {}

    RootOwner* m_Owner = nullptr;
    std::uint64_t m_Id = 0;
};

RootFrame RunRoot(Task<void> _task, const char* _failureText)
{
    try
    {
        co_await std::move(_task);
    }
    catch (...)
    {
        LogTaskFailure(std::current_exception(), _failureText);
    }
}

} // namespace

std::coroutine_handle<> StartRoot(Task<void>&& _task, RootOwner& _owner, std::uint64_t _id,
                                  const char* _failureText)
{
    const RootHandle root = RunRoot(std::move(_task), _failureText).m_Handle;
    root.promise().m_Owner = &_owner;
    root.promise().m_Id = _id;
    root.resume();
    return root;
}

void DetachRoot(std::coroutine_handle<> _root) noexcept
{
    RootHandle::from_address(_root.address()).promise().m_Owner = nullptr;
}

void LogTaskFailure(const std::exception_ptr& _failure, const char* _failureText) noexcept
{
    if (!_failure)
        return;
    try
    {
        try
        {
            std::rethrow_exception(_failure);
        }
        catch (const OperationCanceledException&)
        {
            // A cancellation is how a routine is stopped: nothing to tell.
        }
        catch (const std::exception& e)
        {
            Debug::LogException(fmt::format("{0}: {1}", _failureText, e.what()));
        }
        catch (...)
        {
            Debug::LogException(fmt::format("{0}: unknown exception", _failureText));
        }
    }
    catch (...)
    {
        // Logging itself failed (out of memory); nothing more can be done here.
    }
}

} // namespace Engine::Detail
