#include "game/scenes/InterfaceScene.h"

#include "game/standins/UIPlayerProfilePopup.h"
#include "game/standins/UIPopupAdBreak.h"
#include "game/standins/UIPopupCloudSave.h"
#include "game/standins/UIPopupComingSoon.h"
#include "game/standins/UIPopupDailyActivityReward.h"
#include "game/standins/UIPopupDailyChallenges.h"
#include "game/standins/UIPopupDailyLoginReward.h"
#include "game/standins/UIPopupMissions.h"
#include "game/standins/UIPopupOfflineEarning.h"
#include "game/standins/UIPopupStageUpgrade.h"
#include "game/standins/UIPopupUnlockChapter.h"
#include "game/standins/UIPopupVault.h"
#include "game/standins/UIScreenGame.h"
#include "game/standins/UIScreenLoading.h"
#include "game/standins/UIScreenMainCharacterInventory.h"
#include "game/standins/UIScreenShop.h"
#include "game/standins/UIScreenStageLoading.h"

#include <engine/GameObject.h>
#include <engine/Scene.h>

#include <string>

namespace QF::Game::Scenes
{
namespace
{

template <class T> T* AddWindow(Engine::GameObject& _canvas, std::string _name)
{
    return Engine::GameObject::Create(std::move(_name), &_canvas)->AddComponent<T>();
}

} // namespace

void BuildInterfaceScene(Engine::Scene& /*_scene*/)
{
    Engine::GameObject& canvas = *Engine::GameObject::Create("Canvas");

    auto* game = AddWindow<UI::Screens::Game::UIScreenGame>(canvas, "UIScreenGame");
    Engine::GameObject* confetti = Engine::GameObject::Create("ConfettiContainer", &game->gameObject());
    confetti->SetActive(false);
    game->ConfettiContainer = confetti;

    AddWindow<UI::Screens::StageLoading::UIScreenStageLoading>(canvas, "UIScreenStageLoading");
    AddWindow<UI::Screens::UIScreenLoading>(canvas, "UIScreenLoading");
    AddWindow<UI::Screens::Shop::UIScreenShop>(canvas, "UIScreenShop");
    AddWindow<UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory>(
        canvas, "UIScreenMainCharacterInventory");
    AddWindow<UI::Popups::UnlockLevel::UIPopupUnlockChapter>(canvas, "UIPopupUnlockChapter");
    AddWindow<UI::Popups::UnlockLevel::UIPopupComingSoon>(canvas, "UIPopupComingSoon");
    AddWindow<UI::Popups::CloudSave::UIPopupCloudSave>(canvas, "UIPopupCloudSave");
    AddWindow<UI::Popups::AdBreak::UIPopupAdBreak>(canvas, "UIPopupAdBreak");
    AddWindow<Components::Stages::Upgrade::UI::UIPopupStageUpgrade>(canvas, "UIPopupStageUpgrade");
    AddWindow<UI::Popups::OfflineEarning::UIPopupOfflineEarning>(canvas, "UIPopupOfflineEarning");
    AddWindow<Components::Challenges::UI::UIPopupDailyChallenges>(canvas, "UIPopupDailyChallenges");
    AddWindow<Components::Missions::UI::UIPopupMissions>(canvas, "UIPopupMissions");
    AddWindow<Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward>(
        canvas, "UIPopupDailyLoginReward");
    AddWindow<Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward>(
        canvas, "UIPopupDailyActivityReward");
    AddWindow<Components::Vault::UI::UIPopupVault>(canvas, "UIPopupVault");
    AddWindow<UI::Popups::PlayerProfile::UIPlayerProfilePopup>(canvas, "UIPlayerProfilePopup");
}

} // namespace QF::Game::Scenes
