/*
 * Shows the progress towards the next chapter and the rewards of the stages reached, and on a
 * press of the button claims those rewards and unlocks the chapter after a short delay. Initialize
 * builds the reward items, Show fills in the rest, and OnFrame judges the button again while the
 * popup is visible. Three states in turn keep a press from paying twice: isRewardClaimed until the
 * next Show, m_IsUnlockWaiting during the delay, and the level manager's pending unlock after it.
 */
#include "game/ui/popups/UIPopupUnlockChapter.h"

#include "core/managers/LevelManager.h"
#include "core/ui/Slider/UISlider.h"
#include "game/stages/StageController.h"
#include "game/ui/popups/UIUnlockStageRewardItem.h"

#include <DB_Chapter.h>
#include <DB_CompleteReward.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <MB_Stage.h>
#include <db/TypedRows.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <string>

namespace QF::Game::UI::Popups::UnlockLevel
{
namespace
{

using Core::Managers::LevelManager;

std::shared_ptr<DB_Chapter> ChapterOf(const Db::RowPtr& _row)
{
    return Db::RowAs<DB_Chapter>(_row);
}

} // namespace

void UIPopupUnlockChapter::Initialize()
{
    // CreateRewardItems dereferences the optional list without a check, so it must exist first. A
    // later call keeps the list and lets CreateRewardItems replace its contents.
    if (!rewardItems)
        rewardItems.emplace();
    CreateRewardItems();
}

// Replaces the items with one for each complete reward of the stages from 0 up to and including
// the current one: at index 2, stages 0, 1 and 2 contribute in that order.
void UIPopupUnlockChapter::CreateRewardItems()
{
    const int stageIndex = DB_PlayerProgress::E_Default()->CurrentStageIndex();
    const LevelManager* level = LevelManager::Instance();
    const auto* controllers = level != nullptr ? &level->StageControllers() : nullptr;
    // Checked before anything is destroyed, so a bad index leaves the earlier items in place. Once
    // past this point the old items are gone, even if no reward is found.
    if (controllers == nullptr || stageIndex < 0 || stageIndex >= static_cast<int>(controllers->size()))
    {
        Engine::Debug::LogError("Invalid stage index.");
        return;
    }
    // The whole object is destroyed, not just its component. Items that have already gone with
    // their scene no longer resolve and are skipped.
    for (const Engine::Handle<UIUnlockStageRewardItem>& item : *rewardItems)
        if (UIUnlockStageRewardItem* live = item.Get())
            Engine::GameObject::Destroy(&live->gameObject());
    rewardItems->clear();

    std::vector<std::shared_ptr<DB_CompleteReward>> rewards;
    for (int stage = 0; stage <= stageIndex; ++stage)
    {
        const auto* controller = (*controllers)[static_cast<std::size_t>(stage)].Get();
        const MB_Stage* data = controller != nullptr ? controller->StageData.Get() : nullptr;
        const auto row = data != nullptr ? data->BoundRow() : nullptr;
        // A stage without a controller, data or bound row adds nothing, but the stages after it
        // still count.
        if (row == nullptr)
            continue;
        if (const auto stageRewards = row->CompleteReward())
            rewards.insert(rewards.end(), stageRewards->begin(), stageRewards->end());
    }
    if (rewards.empty())
    {
        Engine::Debug::LogError("No complete rewards available for the selected index.");
        return;
    }
    const UIUnlockStageRewardItem* original = rewardItemTemplate.Get();
    Engine::UI::RectTransform* container = rewardsContainer.Get();
    if (original == nullptr || container == nullptr)
        return;
    for (const auto& reward : rewards)
    {
        Engine::GameObject* copy =
            Engine::GameObject::Instantiate(original->gameObject(), &container->gameObject());
        // The list was emptied above and grows with each pass, so the names run Reward1, Reward2
        // and so on.
        copy->name = fmt::format("Reward{0}", rewardItems->size() + 1);
        // Makes the copy visible even when the template itself is kept inactive in the scene.
        copy->SetActive(true);
        // The component is certain to be there, since the copied object is the one that carries
        // the template's own UIUnlockStageRewardItem.
        auto* item = copy->GetComponent<UIUnlockStageRewardItem>();
        item->SetData(reward);
        rewardItems->emplace_back(item);
    }
}

void UIPopupUnlockChapter::Show(const Action& _actionStart, const Action& _actionComplete, bool _animated)
{
    // Each show allows a new claim, but an unlock still under way from an earlier press keeps the
    // button off through IsUnlockUnderWay.
    isRewardClaimed = false;
    const auto progress = DB_PlayerProgress::E_Default();
    nextChapter = ChapterOf(progress->NextChapter().ToRow());
    currentChapter = ChapterOf(progress->CurrentChapter().ToRow());
    // Without both chapters the popup stays as it was, and neither action is passed on.
    if (nextChapter == nullptr || currentChapter == nullptr)
        return;
    UIPopup::Show(_actionStart, _actionComplete, _animated);
    if (currentChapter->Name() != nextChapter->Name())
        if (Engine::UI::Text* caption = txtExpand.Get())
            caption->SetText(std::string(kExpandCaption));
    if (auto* button = btnUnlock.Get())
    {
        const LevelManager* level = LevelManager::Instance();
        button->SetInteractable(level != nullptr && level->IsNextChapterCanUnlock() && !IsUnlockUnderWay());
    }
    if (Engine::UI::Text* chapterName = nextChapterText.Get())
        chapterName->SetText(currentChapter->Name());
    UpdateProgressSlider();
    if (Engine::UI::Image* icon = nextChapterIcon.Get())
        icon->SetSprite(currentChapter->SplashScreenIcon().Path);
}

// Needs both the slider and the level manager; if either is missing, the text stays unchanged as
// well.
void UIPopupUnlockChapter::UpdateProgressSlider()
{
    auto* bar = sliderProgress.Get();
    const LevelManager* level = LevelManager::Instance();
    if (bar == nullptr || level == nullptr)
        return;
    bar->SetMaxValue(static_cast<float>(level->MaxStageLevelValue()));
    bar->SetValue(static_cast<float>(level->CurrentStageLevelValue()));
    // The numbers are read back from the slider, so the text agrees with what the bar holds: 12 of
    // 40 reads "12/40".
    if (Engine::UI::Text* text = sliderProgressText.Get())
        text->SetText(fmt::format("{0}/{1}", bar->value(), bar->maxValue()));
}

// Covers the unlock from the press to the end of the chapter load: first this popup's own delay,
// then the level manager's pending state.
bool UIPopupUnlockChapter::IsUnlockUnderWay() const
{
    const LevelManager* level = LevelManager::Instance();
    return m_IsUnlockWaiting || (level != nullptr && level->IsChapterUnlockPending());
}

// Checked every frame because the next chapter can become available while the popup is open, with
// no event to announce it here.
void UIPopupUnlockChapter::OnFrame()
{
    UIPopup::OnFrame();
    if (IsVisible())
        UpdateBtnUpgrade();
}

void UIPopupUnlockChapter::UpdateBtnUpgrade()
{
    auto* button = btnUnlock.Get();
    if (button == nullptr)
        return;
    const LevelManager* level = LevelManager::Instance();
    // Any one of these is enough to keep the button off, and this branch touches nothing but its
    // interactable state. Only when all are clear does the button replace the progress bar.
    if (isRewardClaimed || IsUnlockUnderWay() || level == nullptr || !level->IsNextChapterCanUnlock())
    {
        button->SetInteractable(false);
        return;
    }
    button->gameObject().SetActive(true);
    if (auto* bar = sliderProgress.Get())
        bar->gameObject().SetActive(false);
    button->SetInteractable(true);
}

void UIPopupUnlockChapter::OnClickBtnUpgrade()
{
    // A second press in the same frame, or one after a reopening while the unlock is under way, pays nothing.
    if (isRewardClaimed || IsUnlockUnderWay())
        return;
    if (auto* button = btnUnlock.Get())
        button->SetInteractable(false);
    if (rewardItems)
        for (const Engine::Handle<UIUnlockStageRewardItem>& item : *rewardItems)
            if (UIUnlockStageRewardItem* live = item.Get())
                live->ClaimReward();
    // Set only after the loop, as the guard at the top is what stops a repeated press from
    // reaching the items again.
    isRewardClaimed = true;
    UpdateProgressSlider();
    // Raised before the routine starts, so that a reopening during the delay, which resets
    // isRewardClaimed, still finds the button blocked.
    m_IsUnlockWaiting = true;
    // The token is tied to disabling: if the popup is disabled during the delay, the routine ends
    // there and the chapter is not unlocked.
    StartRoutine(DOUnlockChapter(GetDisableCancellationToken()));
}

Engine::Task<void> UIPopupUnlockChapter::DOUnlockChapter(Engine::CancellationToken _token)
{
    co_await Engine::Scheduler::Delay(kUnlockDelayMilliseconds, _token);
    // From here on the level manager's own guard holds until the chapter load has ended.
    m_IsUnlockWaiting = false;
    // There is no co_await between lowering the flag above and this call, so the routine cannot
    // pause with the hand-over to the level manager half done.
    if (LevelManager* level = LevelManager::Instance())
        level->UnlockNextChapter();
    Hide({}, {}, false);
}

void UIPopupUnlockChapter::OnEnabled()
{
    UIPopup::OnEnabled();
    if (auto* button = btnUnlock.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickBtnUpgrade(); });
}

// A cancelled delay never reaches the line in DOUnlockChapter that lowers the flag. Without the
// reset here, IsUnlockUnderWay would stay true and the button would remain off at each later show.
void UIPopupUnlockChapter::OnDisabled()
{
    UIPopup::OnDisabled();
    // Disabling ends the wait: no unlock is on its way any more.
    m_IsUnlockWaiting = false;
}

} // namespace QF::Game::UI::Popups::UnlockLevel
