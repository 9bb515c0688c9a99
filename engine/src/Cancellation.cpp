/*
 * Implements the cancellation exception and the source that requests a stop through its tokens.
 */
#include "engine/Cancellation.h"

namespace Engine
{

OperationCanceledException::OperationCanceledException() : m_Message(kDefaultMessage) {}

OperationCanceledException::OperationCanceledException(std::string _message) : m_Message(std::move(_message))
{
}

const char* OperationCanceledException::what() const noexcept
{
    return m_Message.c_str();
}

void CancellationTokenSource::Cancel()
{
    // A disposed source ignores Cancel, so cancel before disposing.
    if (m_Disposed)
        return;
    m_Source.request_stop();
}

void CancellationTokenSource::Dispose()
{
    m_Disposed = true;
}

} // namespace Engine
