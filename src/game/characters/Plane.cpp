#include "game/characters/Plane.h"

#include "game/characters/VehicleBrain.h"

#include <MB_Plane.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/FeedbackStep.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components::Characters::Planes
{

void Plane::OnCloned(const Engine::CloneMap& _map)
{
    Character::OnCloned(_map);
    Engine::RemapHandle(AIBrain, _map);
    Engine::RemapHandle(m_InfoText, _map);
    Engine::RemapHandle(PlaneData, _map);
    Engine::RemapHandle(FbIdle, _map);
}

} // namespace QF::Game::Components::Characters::Planes
