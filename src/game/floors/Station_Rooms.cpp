/*
 * Shows a room's state by swapping one material on its door sign. The materials are read once at
 * creation, and later changes edit that copy and push the whole list back to the sign.
 */
#include "game/floors/Station_Rooms.h"

#include <engine/world/Animator.h>
#include <engine/world/MeshRenderer.h>

namespace QF::Game::Components::Stations::Production
{

void Station_Rooms::OnCreated()
{
    if (Engine::MeshRenderer* sign = m_DoorSign.Get())
        _cachedMaterials = sign->materials();
}

void Station_Rooms::ChangeMaterial(const Engine::Material& _newMaterial)
{
    if (!_cachedMaterials || targetMaterialIndex < 0 ||
        static_cast<std::size_t>(targetMaterialIndex) >= _cachedMaterials->size())
        return;
    Engine::Material& shown = (*_cachedMaterials)[static_cast<std::size_t>(targetMaterialIndex)];
    // Comparing with the cached copy skips a needless update of the renderer.
    if (shown == _newMaterial)
        return;
    shown = _newMaterial;
    if (Engine::MeshRenderer* sign = m_DoorSign.Get())
        sign->SetMaterials(*_cachedMaterials);
}

Engine::Task<void> Station_Rooms::DOStationActionComplete()
{
    // The room may be destroyed while the door swings, so its members are touched afterwards only
    // if this handle still resolves.
    const Engine::Handle<Station_Rooms> self(this);
    co_await DOSwingDoor(m_DoorAnimator);
    if (self)
        ChangeMaterial(emptyMaterial);
}

} // namespace QF::Game::Components::Stations::Production
