#pragma once

#include <string_view>

namespace Db
{

// True on the thread that runs the game loop. Until the engine reports its main thread this is the
// thread that first initialised the db library (static initialisation of the program).
bool IsMainThread();
// Throws DatabaseError(WrongThread) naming _operation when called off the main thread.
void RequireMainThread(std::string_view _operation);

} // namespace Db
