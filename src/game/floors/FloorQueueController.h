#pragma once

#include "game/floors/QueueLine.h"

#include <engine/Component.h>

namespace QF::Game::Components::Stations::Production
{

// The line of guests who found no free station on a floor.
class FloorQueueController : public Engine::Component, public QueueLine
{
public:
    // As many guests as queue points (always, without points).
    bool IsQueueFull() const;

protected:
    void OnCloned(const Engine::CloneMap& _map) override { RemapQueuePoints(_map); }
};

} // namespace QF::Game::Components::Stations::Production
