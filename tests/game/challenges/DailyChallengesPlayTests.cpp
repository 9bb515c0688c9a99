/*
 * Plays the first day's ad challenge in the running game by mouse: look at the popup, use up the
 * tickets, watch ads, collect the reward, then load the save. Results are checked where they
 * surface, in the popup, the database rows, the analytics log and the saved file. The stages
 * depend on one another, as an ad is shown only once the tickets are gone and the reward can be
 * collected only after the third ad.
 */
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/data/CoreDataAssets.h"
#include "core/data/PlayerDataSo.h"
#include "core/ui/Button/UIButton.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/challenges/UIPopupDailyChallengeItem.h"
#include "game/challenges/UIPopupDailyChallenges.h"

#include <DB_CurrencyBalance.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_GameSettings.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/ui/Text.h>
#include <platform/core/ServiceRecorder.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace
{

using Popup = QF::Game::Components::Challenges::UI::UIPopupDailyChallenges;
using ChallengeManager = QF::Game::Components::Challenges::DailyChallengeManager;

// The game as `hotel --no-tutorial` plays it on an empty data folder, its service records written there.
class DailyChallengesPlayTest : public RunningGameTest
{
protected:
    // The base set-up goes first, as the lines after it use its folder and its game data.
    void SetUp() override
    {
        RunningGameTest::SetUp();
        Platform::ServiceRecorder::SetOutputFolder(m_Folder.string());
        SwitchTutorialOff();
    }
    // The recorder's folder is static state that would outlast the test, so it is reset before the
    // base tears down.
    void TearDown() override
    {
        Platform::ServiceRecorder::SetOutputFolder({});
        RunningGameTest::TearDown();
    }

    // A click in the middle of a component's rectangle.
    void Click(const Engine::Component& _component)
    {
        // The canvas supplies the camera that turns the rectangle into screen coordinates. A
        // failed assertion here leaves only this helper; the calling test runs on.
        Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(_component.gameObject());
        ASSERT_NE(canvas, nullptr);
        m_Mouse.Tap(Engine::UI::RectTransformUtility::ScreenRect(
                        *_component.GetComponent<Engine::UI::RectTransform>(), canvas->eventCamera())
                        .center());
    }
    // The titles of the popup's list, top to bottom.
    static std::vector<std::string> ShownTitles()
    {
        // Follows the order of the container's children and skips those without an item component.
        // The popup must already exist.
        std::vector<std::string> titles;
        for (const auto& child : Popup::Instance()->itemContainer->gameObject().children())
            if (const auto* item =
                    child->GetComponent<QF::Game::Components::Challenges::UI::UIPopupDailyChallengeItem>())
                titles.push_back(item->txtTitle->text());
        return titles;
    }
    static Db::BigInteger Tickets() { return DB_CurrencyBalance::E_SkipIt()->Amount(); }
    // The app analytics events named `_event` in analytics.jsonl (the social events log a copy of each).
    int AnalyticsEventsNamed(const std::string& _event) const
    {
        // Reads the log from the start on each call; a file that cannot be opened counts as 0.
        std::ifstream file(m_Folder / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
        {
            // Exceptions are off, so a line that is not valid JSON comes back discarded and is
            // skipped instead of ending the test.
            const auto record = nlohmann::json::parse(line, nullptr, false);
            // The order of the conditions matters: `value` throws on a discarded record, and
            // `["fields"]` on a const record needs the key to be there, so it is read only for
            // log_event records. The service check keeps the social copies out of the count.
            count += !record.is_discarded() && record.value("service", "") == "app-analytics" &&
                             record.value("event", "") == "log_event" &&
                             record["fields"].value("name", "") == _event
                         ? 1
                         : 0;
        }
        return count;
    }
};

TEST_F(DailyChallengesPlayTest, ThreeWatchedAdsCompleteTheFirstDaysAdChallengeAndItsCollectPaysATicket)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(FinishConversation());
    EXPECT_FALSE(DB_GameSettings::E_Default()->IsTutorialEnabled());
    TapDriver::WaitSeconds(1.05); // the game screen's refresh brings in the challenges button

    ASSERT_TRUE(m_Mouse.TapObject("BtnChallenges"));
    TapDriver::WaitSeconds(0.6);
    // Taken once and used for both openings, since closing only hides the popup.
    Popup& popup = *Popup::Instance();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.txtDay->text(), "Day 1");
    // With nothing completed yet the ad challenge stands last; after its completion the same list
    // is expected to start with it.
    EXPECT_EQ(ShownTitles(),
              (std::vector<std::string>{"Collect 10 Tips", "Unlock 2 Stations", "Watch 3 Ads"}));
#if defined(HOTEL_SCREENSHOT_DIR)
    {
        TestScreenshot::UseRealFonts();
        std::string error;
        const bool written = TestScreenshot::Write("challenges-day-1.png", error).has_value();
        TestScreenshot::UseDefaultFonts();
        EXPECT_TRUE(written) << error;
    }
#endif
    Click(*popup.buttonClose);
    TapDriver::WaitSeconds(0.3);
    ASSERT_FALSE(popup.IsVisible());

    // The row is held for the rest of the play, so its progress can be read without opening the
    // popup.
    std::shared_ptr<DB_DailyChallenge> watchAds;
    for (const auto& challenge : *ChallengeManager::Instance()->Challenges)
        if (challenge->Type()->Name() == "WatchAds")
            watchAds = challenge;
    ASSERT_NE(watchAds, nullptr);
    // The loop below relies on this number: three taps use up exactly three tickets.
    ASSERT_EQ(Tickets(), 3) << "a new player's tickets";
    // The income boost asks for a rewarded ad: the tickets pay the first three, and those are no ad.
    for (int tap = 0; tap < 3; ++tap)
    {
        ASSERT_TRUE(m_Mouse.TapObject("BtnAdRewardBoost"));
        TapDriver::WaitSeconds(0.5);
    }
    // Both checks together show that the taps were paid with tickets and moved no challenge. From
    // here on the same button leads to an ad.
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(watchAds->CompletedAmount(), 0) << "a ticket is no watched ad";
    // Stops as soon as the third ad counts. Twelve taps are the limit, so a tap that adds nothing
    // is allowed for, but a count that never moves ends in the assertion below and not in an
    // endless loop.
    for (int tap = 0; tap < 12 && watchAds->CompletedAmount() < 3; ++tap)
    {
        ASSERT_TRUE(m_Mouse.TapObject("BtnAdRewardBoost"));
        TapDriver::WaitSeconds(2);
    }
    ASSERT_EQ(watchAds->CompletedAmount(), 3);
    ASSERT_TRUE(watchAds->IsCompleted());

    // Again time for the game screen's refresh before its challenges button is tapped.
    TapDriver::WaitSeconds(1.05);
    ASSERT_TRUE(m_Mouse.TapObject("BtnChallenges"));
    TapDriver::WaitSeconds(0.6);
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_EQ(ShownTitles().front(), "Watch 3 Ads") << "the completed challenge stands on top";
    // The first collect button in the list is the top challenge's.
    ASSERT_TRUE(m_Mouse.TapObject("BtnCollect"));
    TapDriver::WaitSeconds(0.5);
    EXPECT_TRUE(watchAds->IsRewardCollected());
    // The balance was 0 before, so the 1 is the reward alone.
    EXPECT_EQ(Tickets(), 1) << "its reward: one ticket";

    // Three ads were counted but only the last completed the challenge, hence a single report.
    EXPECT_EQ(AnalyticsEventsNamed("complete_daily_challenge"), 1);
    EXPECT_EQ(AnalyticsEventsNamed("collect_daily_challenge_reward"), 1);

    // The save file, read as the next launch reads it.
    const Db::DatabaseId id = watchAds->Id();
    ASSERT_EQ(QF::Core::Data::PlayerDataSo::Instance()->LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    // Looked up again by id, so that the checks read what the load put into the database and not
    // the row object held since before it.
    const auto saved = DB_DailyChallenge::GetEntity(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->CompletedAmount(), 3);
    EXPECT_TRUE(saved->IsRewardCollected());
}

} // namespace
