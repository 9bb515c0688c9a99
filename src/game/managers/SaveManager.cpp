#include "game/managers/SaveManager.h"

#include "core/data/PlayerDataSo.h"
#include "core/utilities/TimeExtensions.h"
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
    Engine::Forget(DOStartLocalSave());
    Engine::Forget(DOStartCloudSave());
}

Engine::Task<bool> SaveManager::DOWaitInterval(float _seconds, Engine::CancellationToken _token)
{
    try
    {
        co_await Engine::Scheduler::Delay(Core::Utilities::TimeExtensions::ToMilliSeconds(_seconds), _token);
    }
    catch (const Engine::OperationCanceledException&)
    {
        co_return false;
    }
    co_return !_token.IsCancellationRequested();
}

Engine::Task<void> SaveManager::DOStartLocalSave()
{
    if (!m_CancellationTokenSource)
        co_return;
    const Engine::CancellationToken token = m_CancellationTokenSource->Token();
    while (Engine::Application::isPlaying() && !token.IsCancellationRequested())
    {
        if (!co_await DOWaitInterval(DB_GameSettings::E_Default()->LocalSaveInterval(), token))
            co_return;
        if (auto* data = Core::Data::PlayerDataSo::Instance())
            data->SaveToFile(kSourcePeriodicSave);
    }
}

Engine::Task<void> SaveManager::DOStartCloudSave()
{
    if (!m_CancellationTokenSource)
        co_return;
    const Engine::CancellationToken token = m_CancellationTokenSource->Token();
    while (Engine::Application::isPlaying() && !token.IsCancellationRequested())
    {
        if (!co_await DOWaitInterval(DB_GameSettings::E_Default()->CloudSaveInterval(), token))
            co_return;
        if (!CloudUploadAllowed())
            continue;
        Game::Managers::CloudSaveManager::Instance()->RepoToCloud(kSourcePeriodicSave);
        if (auto store = Platform::CloudKeyValueStore::Instance())
            store->Synchronize();
    }
}

void SaveManager::OnEnabled()
{
    if (m_CancellationTokenSource)
    {
        m_CancellationTokenSource->Cancel();
        m_CancellationTokenSource->Dispose();
    }
    m_CancellationTokenSource = std::make_unique<Engine::CancellationTokenSource>();
}

void SaveManager::OnDisabled()
{
    if (m_CancellationTokenSource)
        m_CancellationTokenSource->Cancel();
}

void SaveManager::OnDestroyed()
{
    if (m_CancellationTokenSource)
    {
        m_CancellationTokenSource->Cancel();
        m_CancellationTokenSource->Dispose();
    }
}

} // namespace QF::Game::Managers
