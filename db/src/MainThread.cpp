/*
 * Asks the engine whether this is the main thread, and turns a call from elsewhere into a
 * DatabaseError naming the operation.
 */
#include "db/MainThread.h"

#include "db/Errors.h"

#include <engine/Application.h>
#include <fmt/format.h>

namespace Db
{

bool IsMainThread()
{
    return Engine::Application::IsMainThread();
}

void RequireMainThread(std::string_view _operation)
{
    if (!IsMainThread())
        throw DatabaseError(eDatabaseError::WrongThread,
                            fmt::format("GameDatabase: {0} called off the main thread", _operation));
}

} // namespace Db
