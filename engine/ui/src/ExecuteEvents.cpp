/*
 * Turns an exception from a UI event handler into a log entry naming the handler's object.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace Engine::UI
{

void ExecuteEvents::ReportHandlerError(const Component& _handler, const std::exception& _error)
{
    Debug::LogError(
        fmt::format("UI event handler on {0} failed: {1}", _handler.gameObject().name, _error.what()));
}

} // namespace Engine::UI
