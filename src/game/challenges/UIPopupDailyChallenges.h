#pragma once

#include "core/ui/Popup/UIPopup.h"

#include <db/TimeSpan.h>
#include <engine/Event.h>
#include <engine/Object.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DB_DailyChallenge;

namespace Engine::UI
{
class RectTransform;
class Text;
} // namespace Engine::UI

namespace QF::Game::Components::Challenges::UI
{

class UIPopupDailyChallengeItem;

// Today's challenges with the day number and the time left in the game day: one item per challenge, made at
// every chapter load; the only place where challenge rewards are paid. While shown it follows the manager's
// step and completion events and renews the order of the items: completed and uncollected first (the later
// ones higher), then the open ones, then the collected ones, each in list order.
class UIPopupDailyChallenges : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupDailyChallenges>
{
public:
    static constexpr std::string_view kRemainingTimeFormat = "{0}H {1}M";
    static constexpr std::string_view kDayFormat = "Day {0}";

    // "{0}H {1}M" with the whole hours and the minutes of `_timeLeft`: a full day reads "24H 0M", not "0H
    // 0M".
    static std::string RemainingTimeText(Db::TimeSpan _timeLeft);

    // Scene settings.
    // Copied for each challenge (an inactive object outside the list).
    Engine::Handle<UIPopupDailyChallengeItem> challengeItemTemplate;
    // The parent of the copies (a vertical layout group).
    Engine::Handle<Engine::UI::RectTransform> itemContainer;
    Engine::Handle<Engine::UI::Text> txtDay;
    Engine::Handle<Engine::UI::Text> txtRemainingTime;

    // Makes the items of today's list, when today has one and its time left is above zero.
    void Initialize() override;
    using UIPopup::Show;
    // Shows, refreshes and orders the items, follows the manager's events, writes the time left (once: it
    // does not count down while shown) and "Day {0}" (day 0 is "Day 1").
    void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    using UIPopup::Hide;
    // Hides and stops following the manager's events.
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;

    // The items of the last Initialize that made items, in list order.
    const std::vector<Engine::Handle<UIPopupDailyChallengeItem>>& ChallengeItems() const
    {
        return challengeItems;
    }
    // The time left as last read.
    Db::TimeSpan RemainingTime() const { return remainingTime; }

protected:
    void OnDisabled() override;

private:
    void CreateItems();
    void UpdateItems();
    void OnChallengeCollected(const std::shared_ptr<DB_DailyChallenge>& _challenge);
    void OnChallengeCompleted(const std::shared_ptr<DB_DailyChallenge>& _challenge);

    std::vector<Engine::Handle<UIPopupDailyChallengeItem>> challengeItems;
    Db::TimeSpan remainingTime;
    // The manager's two events, between Show and Hide.
    Engine::Connections m_ChallengeConnections;
};

} // namespace QF::Game::Components::Challenges::UI
