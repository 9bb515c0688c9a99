#pragma once

#include "game/characters/Plane.h"

#include <engine/Object.h>

namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Characters::Planes
{

class CharacterEquipmentController;

// The player's own worker: never locked, no row; its look comes from the equipped items and its label
// shows the player's chosen name.
class MainPlane : public Plane
{
public:
    // Scene data.
    Engine::Handle<CharacterEquipmentController> m_CharacterEquipmentController;
    Engine::Handle<Engine::UI::Text> m_MainPlaneNameText;

    // The equipment, movement, tracker owner, circle hidden, brain; then shown and working at once.
    void Initialize() override;
    // The name label reads MainPlaneStats' MainPlaneName.
    void OnNameChanged();

protected:
    void OnEnabled() override;
};

} // namespace QF::Game::Components::Characters::Planes
