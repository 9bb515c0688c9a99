#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Cancellation.h>
#include <engine/Task.h>

namespace QF::Game::Managers
{

// Keeps the saves current while the game runs: writes the local save file every LocalSaveInterval seconds
// and uploads to the cloud every CloudSaveInterval seconds once the cloud synchronisation has completed.
// Both loops run in game time, in every game state, until the manager is disabled or destroyed.
class SaveManager : public Core::Managers::SingletonManager<SaveManager>
{
public:
    // Waits one frame, then starts both loops on this manager without awaiting them.
    Engine::Task<void> DOInitialization() override;
    Engine::Task<void> DOStartLocalSave(Engine::CancellationToken _token);
    Engine::Task<void> DOStartCloudSave(Engine::CancellationToken _token);
};

} // namespace QF::Game::Managers
