#include "core/managers/GameManager.h"

namespace QF::Core::Managers
{

Engine::Task<void> GameManager::DOInitialization() { co_await Engine::Scheduler::NextFrame(); }

Engine::Task<void> GameManager::DOReloadCloudSave() { co_await Engine::Scheduler::NextFrame(); }

std::string_view GameManager::SplashText(eInitState _state)
{
    switch (_state)
    {
    case eInitState::LoadLocal: return "Loading Local Config...";
    case eInitState::LoadRemote: return "Loading Remote Config...";
    case eInitState::WalletManager: return "Loading Wallet...";
    case eInitState::SettingsManager: return "Loading Settings...";
    case eInitState::LevelManager: return "Loading Levels...";
    case eInitState::AdManager: return "Loading Ads...";
    case eInitState::ShopManager: return "Loading Shop...";
    case eInitState::IAPManager: return "Loading IAP...";
    default: return "Loading...";
    }
}

std::string_view GameManager::InitStateName(eInitState) { return {}; }

void GameManager::OnCreated() { SingletonManager<GameManager>::OnCreated(); }

void GameManager::OnAppFocus(bool) {}

void GameManager::OnAppQuit() {}

} // namespace QF::Core::Managers
