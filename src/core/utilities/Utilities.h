#pragma once

#include <functional>
#include <utility>

namespace QF::Core::Utilities
{

class Utilities
{
public:
    Utilities() = delete;

    // Fire-and-forget: after _delay seconds of game time (update phase) runs _action, when set.
    // It cannot be cancelled; a throwing action is logged as an unobserved task failure.
    static void DODelayedAction(float _delay, std::function<void()> _action);
};

} // namespace QF::Core::Utilities
