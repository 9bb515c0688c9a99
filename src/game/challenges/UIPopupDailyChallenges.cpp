/*
 * Fills the challenges popup with one item per row of the manager's list and keeps the items
 * current while it is shown. Initialize makes the items ahead of time; Show refreshes them,
 * connects to the manager's events and writes the day and the time. Both events lead to
 * UpdateItems, which rewrites each living item and then sorts them by sibling order. The
 * connections capture the popup, so they are dropped on hiding and on disabling.
 */
#include "game/challenges/UIPopupDailyChallenges.h"

#include "game/challenges/DailyChallengeManager.h"
#include "game/challenges/UIPopupDailyChallengeItem.h"
#include "game/dailyevents/DailyEventManager.h"

#include <DB_DailyChallenge.h>
#include <engine/GameObject.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

#include <cstdint>

namespace QF::Game::Components::Challenges::UI
{
namespace
{

using DailyEvents::DailyEventManager;

Db::TimeSpan ReadRemainingTime()
{
    const auto* events = DailyEventManager::Instance();
    // A missing manager reads as zero time: Initialize then makes no items, and Show writes "0H
    // 0M".
    return events != nullptr ? events->GetRemainingTime() : Db::TimeSpan();
}

} // namespace

std::string UIPopupDailyChallenges::RemainingTimeText(Db::TimeSpan _timeLeft)
{
    // Divides all the ticks instead of taking an hours part that starts over at each day: 1 day, 1
    // hour and 30 minutes read "25H 30M".
    const auto wholeHours = static_cast<std::int64_t>(_timeLeft.Ticks() / Db::TimeSpan::TicksPerHour);
    return fmt::format(kRemainingTimeFormat, wholeHours, _timeLeft.Minutes());
}

void UIPopupDailyChallenges::Initialize()
{
    const auto* manager = DailyChallengeManager::Instance();
    if (manager == nullptr || !manager->IsAvailableChallengesExists())
        return;
    remainingTime = ReadRemainingTime();
    if (remainingTime > Db::TimeSpan())
        CreateItems();
}

void UIPopupDailyChallenges::CreateItems()
{
    const auto* manager = DailyChallengeManager::Instance();
    if (manager == nullptr || !manager->Challenges)
        return;
    // Items of an earlier run are destroyed first, or the list would show their challenges twice.
    // Handles whose item is already gone are skipped.
    for (const Engine::Handle<UIPopupDailyChallengeItem>& item : challengeItems)
        if (UIPopupDailyChallengeItem* live = item.Get())
            Engine::GameObject::Destroy(&live->gameObject());
    challengeItems.clear();
    const UIPopupDailyChallengeItem* original = challengeItemTemplate.Get();
    Engine::UI::RectTransform* container = itemContainer.Get();
    if (original == nullptr || container == nullptr)
        return;
    for (const auto& challenge : *manager->Challenges)
    {
        Engine::GameObject* copy =
            Engine::GameObject::Instantiate(original->gameObject(), &container->gameObject());
        // The item joins the vector only at the end of the loop body, so the names count from
        // "Challenge1".
        copy->name = fmt::format("Challenge{0}", challengeItems.size() + 1);
        copy->SetActive(true);
        auto* item = copy->GetComponent<UIPopupDailyChallengeItem>();
        item->Initialize(challenge);
        challengeItems.emplace_back(item);
    }
}

void UIPopupDailyChallenges::Show(const Action& _actionStart, const Action& _actionComplete,
                                  bool _withFeedbacks)
{
    UIPopup::Show(_actionStart, _actionComplete, _withFeedbacks);
    // Events are not followed while the popup is hidden, so the items catch up here with whatever
    // changed since.
    UpdateItems();
    // Drops what an earlier Show left, so two calls without a Hide between them do not connect
    // twice.
    m_ChallengeConnections.Clear();
    if (auto* manager = DailyChallengeManager::Instance())
    {
        m_ChallengeConnections += manager->OnChallengeCompleted.Connect(
            [this](const std::shared_ptr<DB_DailyChallenge>& _row) { OnChallengeCompleted(_row); });
        m_ChallengeConnections += manager->OnChallengeStepCompleted.Connect(
            [this](const std::shared_ptr<DB_DailyChallenge>& _row) { OnChallengeCollected(_row); });
    }
    // Read again because the value from Initialize is as old as the items.
    remainingTime = ReadRemainingTime();
    if (Engine::UI::Text* time = txtRemainingTime.Get())
        time->SetText(RemainingTimeText(remainingTime));
    if (Engine::UI::Text* day = txtDay.Get())
    {
        const auto* events = DailyEventManager::Instance();
        day->SetText(fmt::format(kDayFormat, (events != nullptr ? events->CurrentDay() : 0) + 1));
    }
}

void UIPopupDailyChallenges::Hide(const Action& _actionStart, const Action& _actionComplete,
                                  bool _withFeedbacks)
{
    UIPopup::Hide(_actionStart, _actionComplete, _withFeedbacks);
    m_ChallengeConnections.Clear();
}

void UIPopupDailyChallenges::OnDisabled()
{
    UIPopup::OnDisabled();
    // Covers a popup that is deactivated without a call to Hide.
    m_ChallengeConnections.Clear();
}

void UIPopupDailyChallenges::UpdateItems()
{
    for (const Engine::Handle<UIPopupDailyChallengeItem>& item : challengeItems)
        if (UIPopupDailyChallengeItem* live = item.Get())
            live->UpdateItem();
    // Each completed item in turn to the top, then each collected one in turn to the bottom.
    const auto moveWhere = [this](bool (DB_DailyChallenge::*_flag)() const, bool _toFirst)
    {
        for (const Engine::Handle<UIPopupDailyChallengeItem>& item : challengeItems)
        {
            UIPopupDailyChallengeItem* live = item.Get();
            // The conditional makes a temporary copy of the shared pointer. The reference extends
            // its life, so the row stays alive through this pass of the loop.
            const auto& row = live != nullptr ? live->ChallengeData() : nullptr;
            // Items without a valid row are not moved themselves; the others move around them.
            if (row == nullptr || !row->IsValid() || !((*row).*_flag)())
                continue;
            if (_toFirst)
                live->transform().SetAsFirstSibling();
            else
                live->transform().SetAsLastSibling();
        }
    };
    // This pass must come first, because a collected challenge is completed too and would
    // otherwise end on top. With A open, B and C completed and D collected, it gives D C B A; the
    // second pass then moves D down for C B A D.
    moveWhere(&DB_DailyChallenge::IsCompleted, true);
    moveWhere(&DB_DailyChallenge::IsRewardCollected, false);
}

void UIPopupDailyChallenges::OnChallengeCollected(const std::shared_ptr<DB_DailyChallenge>& /*_challenge*/)
{
    // The row is not needed: one changed challenge can shift the places of the others, so the
    // whole list is renewed.
    UpdateItems();
}

void UIPopupDailyChallenges::OnChallengeCompleted(const std::shared_ptr<DB_DailyChallenge>& /*_challenge*/)
{
    UpdateItems();
}

} // namespace QF::Game::Components::Challenges::UI
