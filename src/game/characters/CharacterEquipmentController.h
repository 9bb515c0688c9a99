#pragma once

#include <engine/Component.h>

namespace QF::Game::Components::Characters::Planes
{

// Stand-in until the character items subsystem is built: the player's own worker wears its default look, so
// Initialize only counts its calls.
class CharacterEquipmentController : public Engine::Component
{
public:
    void Initialize() { ++m_InitializeCount; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Components::Characters::Planes
