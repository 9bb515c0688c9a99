#include "game/scenes/InterfaceScene.h"

#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/dailyevents/UIPopupDailyActivityReward.h"
#include "game/dailyevents/UIPopupDailyLoginReward.h"
#include "game/missions/UIPopupMissions.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/structures/UIQuestionPopup.h"
#include "game/ui/popups/UIPlayerProfilePopup.h"
#include "game/ui/popups/UIPopupAdBreak.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/popups/UIPopupComingSoon.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenLoading.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"
#include "game/ui/screens/UIScreenShop.h"
#include "game/ui/screens/UIScreenStageLoading.h"
#include "game/vault/UIPopupVault.h"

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
    AddWindow<Components::Structures::UIQuestionPopup>(canvas, "UIQuestionPopup");
}

} // namespace QF::Game::Scenes
