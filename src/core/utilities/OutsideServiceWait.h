#pragma once

#include <engine/Task.h>

#include <functional>
#include <string>

namespace QF::Core::Utilities
{

// GameSettings.OutsideServiceTimeout: how many seconds of game time a start-up wait on an outside service
// lasts.
float OutsideServiceTimeoutSeconds();

// Tests `_isReady` at once and then once per frame until it holds (true) or the outside-service time limit
// has passed (false, after the warning "<_what> did not answer within <n> s; going on without it." under
// `_tag`).
// `_onNotReady`, when given, runs after each failed test that does not end the wait.
Engine::Task<bool> WaitForOutsideService(std::function<bool()> _isReady, std::string _tag, std::string _what,
                                         std::function<void()> _onNotReady = {});

} // namespace QF::Core::Utilities
