#pragma once

#include <engine/Component.h>
#include <engine/Event.h>

namespace QF::Game::Components::Characters
{

// Stand-in until the characters are built: the event a guest raises after each payment.
class Character : public Engine::Component
{
public:
    Engine::Event<> ActionDoWork;
};

} // namespace QF::Game::Components::Characters
