/*
 * Keeps the heads-up mission button in step with the mission manager. OnEnabled connects the
 * manager's events; a claim or an initialized mission goes through CheckVisual, which reads the
 * manager's first mission again and redraws the button, while a step or a completion only
 * refreshes parts of what is already drawn. The handlers share firstMission, the row on display,
 * and CheckContainer flips m_Toggle, which tells CheckContainerColor whether the container is
 * collapsed.
 */
#include "game/missions/UIButtonMission.h"

#include "core/ui/Slider/UISlider.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionTexts.h"

#include <DB_MissionData.h>
#include <DB_Stage.h>
#include <db/TableRow.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components::Missions::UI
{
namespace
{

void Play(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->PlayFeedbacks();
}

void Stop(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->StopFeedbacks();
}

} // namespace

void UIButtonMission::OnEnabled()
{
    UIButton::OnEnabled();
    MissionManager* manager = MissionManager::Instance();
    // With no manager at this moment nothing is connected, and one that appears later is not
    // followed until the button is enabled again.
    if (manager == nullptr)
        return;
    m_Connections +=
        manager->OnMissionStepCompleted.Connect([this](const auto& _row) { OnMissionStepCompleted(_row); });
    m_Connections +=
        manager->OnMissionCompleted.Connect([this](const auto& _row) { OnMissionCompleted(_row); });
    m_Connections += manager->OnMissionClaimed.Connect([this](const auto& _row) { OnMissionClaimed(_row); });
    m_Connections +=
        manager->OnMissionInitialized.Connect([this](const auto& _row) { OnMissionInitialized(_row); });
}

void UIButtonMission::CheckVisual()
{
    const MissionManager* manager = MissionManager::Instance();
    firstMission = manager != nullptr ? manager->GetFirstMissionData() : nullptr;
    if (!firstMission)
    {
        Hide(false);
        return;
    }
    Show(true);
    const auto stage = firstMission->Station();
    if (Engine::UI::Image* icon = m_MissionIcon.Get(); icon != nullptr && stage)
        icon->SetSprite(stage->DefaultIcon().Path);
    if (Engine::UI::Text* text = m_MissionDescriptionText.Get())
        text->SetText(MissionTitle(*firstMission));
    CheckContainerColor();
    CheckSlider(firstMission);
}

void UIButtonMission::CheckContainerColor()
{
    // A collapsed container keeps the colour it had.
    if (m_Toggle)
        return;
    Engine::UI::Image* image = m_ContainerImage.Get();
    if (image == nullptr)
        return;
    // An open, a collected or a missing mission gives the base colour.
    const bool collectable =
        firstMission && firstMission->IsCompleted() && !firstMission->IsRewardCollected();
    image->SetColor(collectable ? ContainerCollectColor : ContainerBaseColor);
}

void UIButtonMission::CheckSlider(const std::shared_ptr<DB_MissionData>& _missionData)
{
    if (!_missionData)
        return;
    if (auto* slider = sliderProgress.Get())
        slider->SetValue(MissionProgress(*_missionData));
}

void UIButtonMission::CheckContainer()
{
    // m_Toggle still holds the old state here: false (expanded) plays the hide feedback and then
    // becomes true, so the next call plays the show feedback. Flipping it first would swap the
    // two.
    Play(m_Toggle ? m_ContainerShowFB : m_ContainerHideFB);
    m_Toggle = !m_Toggle;
}

void UIButtonMission::OnMissionStepCompleted(const std::shared_ptr<DB_MissionData>& _missionData)
{
    // The bar belongs to one row, so steps of other missions must not move it.
    if (!Db::SameRow(_missionData, firstMission))
        return;
    CheckContainerColor();
    Play(m_MissionStepFB);
    CheckSlider(_missionData);
}

void UIButtonMission::OnMissionCompleted(const std::shared_ptr<DB_MissionData>& _missionData)
{
    if (Db::SameRow(_missionData, firstMission))
        CheckSlider(_missionData);
    // Outside the row test: the completion of a mission that is not on the button plays this too.
    Play(m_MissionCompletedFB);
}

void UIButtonMission::OnMissionClaimed(const std::shared_ptr<DB_MissionData>& /*_missionData*/)
{
    if (const MissionManager* manager = MissionManager::Instance())
        firstMission = manager->GetFirstMissionData();
    // The completion feedback ends before the claim feedback starts, so the two do not run
    // together.
    Stop(m_MissionCompletedFB);
    Play(m_MissionClaimedFB);
    CheckVisual();
    CheckSlider(firstMission);
}

void UIButtonMission::OnMissionInitialized(const std::shared_ptr<DB_MissionData>& _missionData)
{
    firstMission = _missionData;
    CheckVisual();
    Stop(m_MissionCompletedFB);
    Stop(m_MissionClaimedFB);
}

} // namespace QF::Game::Components::Missions::UI
