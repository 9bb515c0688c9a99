/*
 * Runs two independent endless loops, one for the local file and one for the cloud, each waiting
 * first and saving afterwards. They share no state, so a skipped upload does not hold up the local
 * save. Both take the manager's disable token into their waits.
 */
#include "game/managers/SaveManager.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/SaveSources.h"
#include "game/managers/CloudSaveManager.h"

#include <DB_GameSettings.h>
#include <DB_PlayerSettings.h>
#include <engine/Application.h>
#include <engine/Scheduler.h>
#include <platform/cloud/CloudKeyValueStore.h>

namespace QF::Game::Managers
{
namespace
{

// Needs the player's setting, an existing cloud manager and a completed synchronisation, tested in
// an order that checks each pointer before its use.
bool CloudUploadAllowed()
{
    const auto settings = DB_PlayerSettings::E_Default();
    const auto* cloud = Game::Managers::CloudSaveManager::Instance();
    return settings && settings->CloudSaveEnabled() && cloud != nullptr && cloud->IsSyncCompleted();
}

} // namespace

Engine::Task<void> SaveManager::DOInitialization()
{
    co_await Engine::Scheduler::NextFrame();
    StartRoutine(DOStartLocalSave(GetDisableCancellationToken()));
    StartRoutine(DOStartCloudSave(GetDisableCancellationToken()));
}

// The interval is read anew before every wait, so a changed setting applies after the running wait.
Engine::Task<void> SaveManager::DOStartLocalSave(Engine::CancellationToken _token)
{
    // The wait comes first: with an interval of 30 the first save happens 30 seconds after the
    // start.
    while (Engine::Application::isPlaying())
    {
        co_await Engine::Scheduler::WaitForSeconds(DB_GameSettings::E_Default()->LocalSaveInterval(), _token);
        if (auto* data = Core::Data::PlayerDataSo::Instance())
            data->SaveToFile(Core::Data::kSourcePeriodicSave);
    }
}

Engine::Task<void> SaveManager::DOStartCloudSave(Engine::CancellationToken _token)
{
    while (Engine::Application::isPlaying())
    {
        co_await Engine::Scheduler::WaitForSeconds(DB_GameSettings::E_Default()->CloudSaveInterval(), _token);
        // A refused upload costs a full interval: with 60 seconds, a refusal at 60 is tried again
        // at 120.
        if (!CloudUploadAllowed())
            continue;
        // Used without a null test because CloudUploadAllowed has just checked the instance and
        // nothing is awaited in between.
        Game::Managers::CloudSaveManager::Instance()->RepoToCloud(Core::Data::kSourcePeriodicSave);
        if (auto store = Platform::CloudKeyValueStore::Instance())
            store->Synchronize();
    }
}

} // namespace QF::Game::Managers
