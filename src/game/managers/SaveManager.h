#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Cancellation.h>
#include <engine/Task.h>

#include <memory>

namespace QF::Game::Managers
{

// Keeps the saves current while the game runs: writes the local save file every LocalSaveInterval seconds
// and uploads to the cloud every CloudSaveInterval seconds once the cloud synchronisation has completed.
// Both loops run in game time, in every game state, until the manager is disabled or destroyed.
class SaveManager : public Core::Managers::SingletonManager<SaveManager>
{
public:
    static constexpr std::string_view kSourcePeriodicSave = "Periodic Save";

    // Waits one frame, then starts both loops without awaiting them.
    Engine::Task<void> DOInitialization() override;
    Engine::Task<void> DOStartLocalSave();
    Engine::Task<void> DOStartCloudSave();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // Waits `_seconds` of scaled game time (read anew before every wait); false once cancelled.
    Engine::Task<bool> DOWaitInterval(float _seconds, Engine::CancellationToken _token);

    std::unique_ptr<Engine::CancellationTokenSource> m_CancellationTokenSource;
};

} // namespace QF::Game::Managers
