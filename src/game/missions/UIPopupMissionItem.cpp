/*
 * Draws one mission line of the popup from its row and handles the line's two buttons. Initialize
 * binds the row and UpdateItem redraws from it, so a change is made to the row first and then
 * shown by another UpdateItem. Collecting marks the row, pays the wallet, redraws and then tells
 * the manager's listeners; Go hides the popup and moves the camera once that is done. The popup
 * places the line through MoveTo, which runs DOMoveTo in the single slot m_Slide.
 */
#include "game/missions/UIPopupMissionItem.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionTexts.h"
#include "game/missions/UIPopupMissions.h"
#include "game/stages/StageController.h"

#include <DB_Currency.h>
#include <DB_MissionData.h>
#include <DB_Stage.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace QF::Game::Components::Missions::UI
{
namespace
{

template <class T> void SetActive(const Engine::Handle<T>& _part, bool _active)
{
    if (T* part = _part.Get())
        part->gameObject().SetActive(_active);
}

// The stage controller of the stage with that row id text and its first floor, when the chapter has both.
Stations::Production::CentralAirport* FirstFloorOfStage(const std::string& _stageId)
{
    const auto* chapter = Chapter::ChapterController::Instance();
    const auto* stage = chapter != nullptr ? chapter->GetStageController(_stageId) : nullptr;
    // The list is tested before front(), which is undefined on an empty container.
    if (stage == nullptr || stage->CentralAirports().empty())
        return nullptr;
    return stage->CentralAirports().front().Get();
}

} // namespace

void UIPopupMissionItem::OnCreated()
{
    UIFrame::OnCreated();
    rectTransform = GetComponent<Engine::UI::RectTransform>();
}

void UIPopupMissionItem::OnEnabled()
{
    UIFrame::OnEnabled();
    if (auto* collect = btnCollect.Get())
        m_Connections += collect->OnClickedEvent.Connect([this] { OnClickBtnCollectReward(); });
    if (auto* go = btnGo.Get())
        m_Connections += go->OnClickedEvent.Connect([this] { OnClickBtnGo(); });
}

void UIPopupMissionItem::Initialize(std::shared_ptr<DB_MissionData> _missionData)
{
    missionData = std::move(_missionData);
    // Fetched here as well as in OnCreated, so a line bound before OnCreated has run can still be
    // moved.
    rectTransform = GetComponent<Engine::UI::RectTransform>();
    UpdateItem();
}

void UIPopupMissionItem::UpdateItem()
{
    if (!missionData)
        return;
    const DB_MissionData& mission = *missionData;
    // A row without a mission type keeps the title and picture it had; progress, reward and
    // buttons are still updated below.
    if (mission.MissionType())
    {
        if (Engine::UI::Text* title = txtTitle.Get())
            title->SetText(MissionTitle(mission));
        const auto stage = mission.Station();
        if (Engine::UI::Image* picture = imgMission.Get(); picture != nullptr && stage)
            picture->SetSprite(stage->DefaultIcon().Path);
    }
    // With 3 of 10 done this reads "3/10".
    if (Engine::UI::Text* progress = txtProgress.Get())
        progress->SetText(fmt::format("{0}/{1}", mission.CompletedAmount(), mission.RequiredAmount()));
    if (auto* slider = sliderProgress.Get())
        slider->SetValue(MissionProgress(mission));
    if (Engine::UI::Text* amount = txtRewardAmount.Get())
        amount->SetText(Core::Utilities::BigIntegerExtensions::GetPrettyValue(mission.RewardAmount()));
    if (const auto currency = mission.RewardCurrency())
        if (Engine::UI::Image* icon = imgRewardIcon.Get())
            icon->SetSprite(currency->DefaultIcon().Path);

    // The two flags choose what is visible. Neither set: Go. Complete only: Collect. Collected:
    // the completed mark and no button, whatever the complete flag says.
    const bool complete = mission.IsCompleted();
    const bool collected = mission.IsRewardCollected();
    if (auto* collect = btnCollect.Get())
        collect->SetInteractable(complete);
    SetActive(imgCompleted, collected);
    SetActive(btnCollect, complete && !collected);
    SetActive(btnGo, !complete && !collected);
    // The fill is reached through the slider, and each link may be absent, in which case the
    // colour is left alone.
    if (collected)
        if (auto* slider = sliderProgress.Get())
            if (Engine::UI::RectTransform* fill = slider->fillRect())
                if (auto* image = fill->GetComponent<Engine::UI::Image>())
                    image->SetColor(sliderCompletedColor);
}

void UIPopupMissionItem::OnClickBtnCollectReward()
{
    // The row is checked again at the click, so a second click after a payment finds the reward
    // collected and pays nothing.
    if (!missionData || !missionData->IsCompleted() || missionData->IsRewardCollected())
        return;
    // The balance first: a currency the wallet does not hold pays nothing and keeps the reward.
    const auto currency = missionData->RewardCurrency();
    auto* wallet = Core::Managers::WalletManager::Instance();
    auto* balance = wallet != nullptr && currency ? wallet->GetCurrencyBalance(currency->name()) : nullptr;
    if (balance == nullptr)
    {
        Engine::Debug::LogError(fmt::format(
            "Mission \"{0}\" pays a currency without a balance; nothing collected.", missionData->name()));
        return;
    }
    // Marked before the payment, so code that runs during AddBalance and looks at the row already
    // sees it as collected. Every check that can refuse the payment has to stay above this line.
    missionData->SetIsRewardCollected(true);
    Engine::UI::Image* icon = imgRewardIcon.Get();
    // Without a reward icon the payment is still made, only with no object for the flight to start
    // from.
    balance->AddBalance(missionData->RewardAmount(), kSource, icon != nullptr ? &icon->gameObject() : nullptr,
                        kRewardParticleSeconds, false);
    UpdateItem();
    if (Engine::FeedbackPlayer* player = fbCollectReward.Get())
        player->PlayFeedbacks();
    // Raised last, once the row is marked and paid: the heads-up button answers by asking the
    // manager for its first mission, and must not find this one still uncollected.
    if (MissionManager* manager = MissionManager::Instance())
        manager->OnMissionClaimed.Invoke(missionData);
}

void UIPopupMissionItem::OnClickBtnGo()
{
    UIPopupMissions* popup = UIPopupMissions::Instance();
    if (popup == nullptr || !missionData)
        return;
    const auto stage = missionData->Station();
    const std::string stageId = stage ? stage->Id().ToString() : std::string();
    const std::string stageName = stage ? stage->name() : std::string("none");
    // The second action runs when the hide completes. It captures the two strings by value and not
    // the line, so it does not depend on the line or its row still being there.
    popup->Hide(
        {},
        [stageId, stageName]
        {
            if (auto* floor = FirstFloorOfStage(stageId))
                floor->Focus();
            else
                Engine::Debug::LogWarning(
                    fmt::format("Mission stage \"{0}\" has no floor in this chapter.", stageName));
        },
        true);
}

// The popup connects to steps and completions but not to claims, so a collected line keeps its
// slot until this or another layout runs.
void UIPopupMissionItem::CompleteAction()
{
    if (UIPopupMissions* popup = UIPopupMissions::Instance())
        popup->UpdateItems();
}

void UIPopupMissionItem::MoveTo(Engine::Vector2 _target, float _duration)
{
    const Engine::UI::RectTransform* rect = rectTransform.Get();
    // The start is read at the time of the call, so a slide that interrupts another continues from
    // where the line is now.
    MoveTo(rect != nullptr ? rect->anchoredPosition() : _target, _target, _duration);
}

void UIPopupMissionItem::MoveTo(Engine::Vector2 _start, Engine::Vector2 _target, float _duration)
{
    // One slot holds the slide, so two slides never write the position in turns.
    m_Slide.Restart(*this, [this, _start, _target, _duration](Engine::CancellationToken _token)
                    { return DOMoveTo(_start, _target, _duration, _token); });
}

// The arguments are taken by value because they must outlive the caller while the coroutine is
// suspended between frames.
Engine::Task<void> UIPopupMissionItem::DOMoveTo(Engine::Vector2 _start, Engine::Vector2 _target,
                                                float _duration, Engine::CancellationToken _token)
{
    Engine::UI::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr)
        co_return;
    rect->SetAnchoredPosition(_start);
    float elapsed = 0.0f;
    // Time is added before the position is set, so the first step is taken in the same frame as
    // the start. With a duration of 0.25 and frames of 0.125 seconds, t is 0.5 and then 1. A
    // duration of zero or less skips the loop, and with it the division.
    while (elapsed < _duration)
    {
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / _duration, 0.0f, 1.0f);
        rect->SetAnchoredPosition(_start + (_target - _start) * t);
        co_await Engine::Scheduler::NextFrame(_token);
    }
    // Lands exactly on the target, free of rounding, and is the whole move when the loop was
    // skipped.
    rect->SetAnchoredPosition(_target);
}

} // namespace QF::Game::Components::Missions::UI
