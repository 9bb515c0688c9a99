#pragma once

#include "game/floors/Station.h"

#include <engine/world/Material.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine
{
class Animator;
class MeshRenderer;
} // namespace Engine

namespace QF::Game::Components::Stations::Production
{

// A guest room: its door opens and closes after a stay, and its door sign shows whether it is taken.
class Station_Rooms : public Station
{
public:
    static constexpr std::int32_t kDefaultTargetMaterialIndex = 1;

    // Scene data.
    Engine::Handle<Engine::Animator> m_DoorAnimator;
    Engine::Handle<Engine::MeshRenderer> m_DoorSign;
    Engine::Material emptyMaterial;
    Engine::Material fullMaterial;
    // Which of the sign's materials shows the state.
    std::int32_t targetMaterialIndex = kDefaultTargetMaterialIndex;

    // Puts `_newMaterial` at targetMaterialIndex of the sign when the sign's materials were read, the
    // index lies inside them and the material there differs; otherwise nothing.
    void ChangeMaterial(const Engine::Material& _newMaterial);
    void SetMaterialFull() { ChangeMaterial(fullMaterial); }

    // Opens the door, waits 2000 ms of game time (not cancellable), closes it and shows the empty sign.
    Engine::Task<void> DOStationActionComplete() override;

protected:
    void OnCreated() override;

private:
    // The sign's materials as read when the room was created; none without a sign.
    std::optional<std::vector<Engine::Material>> _cachedMaterials;
};

} // namespace QF::Game::Components::Stations::Production
