#include "game/scenes/StartScene.h"

#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/GameManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/LevelManager.h"
#include "core/managers/SettingsManager.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/Logger.h"
#include "game/managers/CloudSaveManager.h"
#include "game/managers/PushNotificationManager.h"
#include "game/managers/RemoteConfigManager.h"
#include "game/managers/RewardManager.h"
#include "game/managers/SaveManager.h"
#include "game/standins/BoostManager.h"
#include "game/standins/CameraController.h"
#include "game/standins/CustomerManager.h"
#include "game/standins/DailyActivityRewardManager.h"
#include "game/standins/DailyChallengeManager.h"
#include "game/standins/DailyEventManager.h"
#include "game/standins/DailyLoginRewardManager.h"
#include "game/standins/DailySpinManager.h"
#include "game/standins/ElevatorManager.h"
#include "game/standins/LootBoxManager.h"
#include "game/standins/MainCharacterInventoryManager.h"
#include "game/standins/MissionManager.h"
#include "game/standins/PlaneManager.h"
#include "game/standins/PlayerLevelManager.h"
#include "game/standins/RateManager.h"
#include "game/standins/ShopManager.h"
#include "game/standins/StageUpgradeManager.h"
#include "game/standins/StructureManager.h"
#include "game/standins/TutorialManager.h"
#include "game/standins/UIManager.h"
#include "game/standins/UIScreenSplash.h"
#include "game/standins/WorkManager.h"

#include <engine/GameObject.h>
#include <engine/Scene.h>
#include <platform/audio/AudioMixer.h>
#include <platform/audio/AudioMixerGroup.h>
#include <platform/console/DebugConsole.h>

#include <string>

namespace QF::Game::Scenes
{
namespace
{

template <class T> T* AddObject(std::string _name)
{
    return Engine::GameObject::Create(std::move(_name))->AddComponent<T>();
}

} // namespace

void BuildStartScene(Engine::Scene& /*_scene*/)
{
    using namespace Core::Managers;
    AddObject<Core::Utilities::Logger>("Logger");
    AddObject<UI::Screens::UIScreenSplash>("UIScreenSplash");

    AddObject<AnalyticManager>("AnalyticManager");
    AddObject<Managers::RemoteConfigManager>("RemoteConfigManager");
    AddObject<AdManager>("AdManager");
    AddObject<Managers::CloudSaveManager>("CloudSaveManager");
    AddObject<Managers::SaveManager>("SaveManager");
    AddObject<Managers::PushNotificationManager>("PushNotificationManager");
    SettingsManager* settings = AddObject<SettingsManager>("SettingsManager");
    // One mixer exposing both volumes (0 dB until the stored settings are applied), reached through two
    // groups.
    auto mixer = std::make_shared<Platform::AudioMixer>(
        "Master", std::vector<std::pair<std::string, float>>{{"EffectsVolume", 0.0f}, {"MusicVolume", 0.0f}});
    settings->AudioMixerEffects = std::make_shared<Platform::AudioMixerGroup>("Effects", mixer);
    settings->AudioMixerMusic = std::make_shared<Platform::AudioMixerGroup>("Music", mixer);
    settings->gameObject().AddComponent<Platform::DebugConsole>();
    AddObject<InAppPurchaseManager>("InAppPurchaseManager");

    WalletManager* wallet = AddObject<WalletManager>("WalletManager");
    WalletManager::CreateBalances(wallet->gameObject());
    AddObject<Managers::RewardManager>("RewardManager");

    AddObject<Managers::PlayerLevelManager>("PlayerLevelManager");
    AddObject<Components::DailyEvents::DailyEventManager>("DailyEventManager");
    AddObject<Components::Challenges::DailyChallengeManager>("DailyChallengeManager");
    AddObject<Components::DailyEvents::DailySpin::DailySpinManager>("DailySpinManager");
    AddObject<Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager>("DailyLoginRewardManager");
    AddObject<Components::DailyEvents::DailyActivityReward::DailyActivityRewardManager>(
        "DailyActivityRewardManager");
    AddObject<Components::Shop::ShopManager>("ShopManager");
    AddObject<Components::Boost::BoostManager>("BoostManager");
    AddObject<Components::Missions::MissionManager>("MissionManager");
    AddObject<Components::Tutorial::TutorialManager>("TutorialManager");
    AddObject<Managers::UIManager>("UIManager");
    AddObject<Controllers::CameraController>("CameraController");
    AddObject<Managers::CustomerManager>("CustomerManager");
    AddObject<Managers::WorkManager>("WorkManager");
    AddObject<Components::Structures::StructureManager>("StructureManager");
    AddObject<Components::Stages::Upgrade::StageUpgradeManager>("StageUpgradeManager");
    AddObject<Managers::RateManager>("RateManager");
    AddObject<Managers::MainCharacterInventoryManager>("MainCharacterInventoryManager");
    AddObject<Managers::LootBoxManager>("LootBoxManager");
    AddObject<Components::Elevator::ElevatorManager>("ElevatorManager");
    AddObject<Components::Characters::Planes::PlaneManager>("PlaneManager");

    LevelManager* level = AddObject<LevelManager>("LevelManager");
    level->m_TutorialCameraPosition = Engine::GameObject::Create("TutorialCameraPosition");

    AddObject<GameManager>("GameManager");
}

} // namespace QF::Game::Scenes
