/*
 * Sets up the player's own worker and refreshes its name label when the name editor reports a
 * change. Initialize replaces the base class's version instead of extending it, leaving out the
 * check of the row's lock, and ends in OnUnlock, which shows the worker and starts its action
 * chain.
 */
#include "game/characters/MainPlane.h"

#include "game/characters/CharacterEquipmentController.h"
#include "game/characters/VehicleBrain.h"
#include "game/characters/WorkerWorkTracker.h"
#include "game/components/ChangeName.h"
#include "game/floors/OptionalLooks.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"

#include <DB_MainPlaneStats.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components::Characters::Planes
{

void MainPlane::Initialize()
{
    // Plane::Interact passes this on when it asks for the item buff.
    m_IsMainPlane = true;
    if (CharacterEquipmentController* equipment = m_CharacterEquipmentController.Get())
        equipment->Initialize();
    // Calls Character directly: Plane::Initialize would look for a row, which this worker does not
    // have, and log an error.
    Character::Initialize();
    if (WorkerWorkTracker* tracker = m_WorkTracker.Get())
        tracker->owner = this;
    SetActive(ProgressCircle, false);
    if (VehicleBrain* brain = AIBrain.Get())
        brain->Initialize();
    // Comes last because it starts the chain, which asks the brain for its waiting step.
    OnUnlock();
}

void MainPlane::OnEnabled()
{
    using ::QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory;
    const auto* inventory = UIScreenMainCharacterInventory::Instance();
    if (ChangeName* editor = inventory != nullptr ? inventory->m_ChangeName.Get() : nullptr)
        m_Connections += editor->OnNameChanged.Connect([this] { OnNameChanged(); });
}

void MainPlane::OnNameChanged()
{
    if (Engine::UI::Text* label = m_MainPlaneNameText.Get())
        label->SetText(DB_MainPlaneStats::E_Default()->MainPlaneName());
}

} // namespace QF::Game::Components::Characters::Planes
