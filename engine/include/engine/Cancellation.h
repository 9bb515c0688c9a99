#pragma once

#include <exception>
#include <stop_token>
#include <string>
#include <utility>

namespace Engine
{

// Thrown from a co_await whose wait was cancelled (and by a completion source set to cancelled).
// Catch it before std::exception to tell a cancellation from a failure.
class OperationCanceledException : public std::exception
{
public:
    static constexpr const char* kDefaultMessage = "The operation was canceled.";

    OperationCanceledException();
    explicit OperationCanceledException(std::string _message);

    const char* what() const noexcept override;
    const std::string& Message() const noexcept { return m_Message; }

private:
    std::string m_Message;
};

// A view of a cancellation source. The default token has no source and is never cancelled.
class CancellationToken
{
public:
    CancellationToken() noexcept = default;
    explicit CancellationToken(std::stop_token _token) noexcept : m_Token(std::move(_token)) {}

    bool IsCancellationRequested() const noexcept { return m_Token.stop_requested(); }
    bool CanBeCanceled() const noexcept { return m_Token.stop_possible(); }
    const std::stop_token& StopToken() const noexcept { return m_Token; }

private:
    std::stop_token m_Token;
};

// Owner of a cancellation. Cancel() is idempotent; once disposed, Cancel() and Dispose() are ignored and
// the tokens keep the state they had (a token of a source disposed uncancelled is never cancelled).
// Cancelling runs no task code: pending waits are only marked and resume later (see Scheduler). Cancel on the
// frame loop's thread: the waits it reaches belong to the single-threaded scheduler.
class CancellationTokenSource
{
public:
    CancellationTokenSource() = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    ~CancellationTokenSource() = default;

    void Cancel();
    void Dispose();
    bool IsCancellationRequested() const noexcept { return m_Source.stop_requested(); }
    bool IsDisposed() const noexcept { return m_Disposed; }
    CancellationToken Token() const noexcept { return CancellationToken(m_Source.get_token()); }

private:
    std::stop_source m_Source;
    bool m_Disposed = false;
};

} // namespace Engine
