#include "StartUpTest.h"
#include "support/TapDriver.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/Tip.h"
#include "game/managers/CustomerManager.h"
#include "game/stages/StageController.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"

#include <DB_Chapter.h>
#include <DB_Currency.h>
#include <DB_PlayerProgress.h>
#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>

#include <fmt/format.h>

#include <chrono>
#include <iostream>

namespace
{

using OfflinePopup = QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;
using QF::Game::Managers::CustomerManager;

constexpr int kFramesPerMinute = 60 * 60;
// A relaunch three hours later is paid for the cap of 120 minutes.
constexpr double kOfferedMinutes = 120.0;
// Levels bought on each of the first two floors before the player leaves.
constexpr int kLevelsPerFloor = 10;

Db::BigInteger Cash()
{
    return QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash())->Amount();
}

// The tips lying in piles; nobody picks them up in a headless run.
Db::BigInteger TipsInPiles()
{
    Db::BigInteger sum = 0;
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i)
        for (const Engine::GameObject* root : Engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
            for (const QF::Game::Components::Tip* pile :
                 root->GetComponentsInChildren<QF::Game::Components::Tip>())
                sum += pile->amount;
    return sum;
}

int GuestsAlive()
{
    const CustomerManager* guests = CustomerManager::Instance();
    return guests != nullptr ? guests->CurrentCustomerCount() : 0;
}

// The lobby and the Rooms floor open, each with ten levels bought.
void OpenTheFirstTwoFloors()
{
    auto* cash = QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    cash->SetBalance(Db::BigInt::FromString("1000000000000"));
    const auto* chapter = QF::Game::Components::Chapter::ChapterController::Instance();
    for (std::size_t stage = 0; stage < 2; ++stage)
    {
        const auto& floor = chapter->m_ListStageController[stage]->centralAirports.front();
        floor->UnlockStation();
        for (int level = 0; level < kLevelsPerFloor; ++level)
            floor->IncrementalController()->Increment();
    }
    cash->SetBalance(Db::BigInteger(0));
}

// Thirty simulated minutes: too slow under the sanitizers, so the release build runs it (CI runs the suites
// named LongRun there).
class LongRunOfflineEstimateTest : public StartUpTest
{
protected:
    TapDriver m_Tap;
};

// What the offer after a relaunch pays per minute against what the same hotel earns once its guests are in:
// the estimate once the chapter's guest count is reached (a mean of reads) and the cash and tips the guests
// pay over minutes 10-30 without purchases.
TEST_F(LongRunOfflineEstimateTest, TheRelaunchOfferIsDrawnWithTheChaptersGuestsNotTheFewAliveAtLoad)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "30 simulated minutes: run in the release build";
#endif
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(TapThroughStory(m_Tap));
    OpenTheFirstTwoFloors();
    TapDriver::WaitSeconds(5);

    QuitAndRestartProcess();
    Advance(std::chrono::hours{3});
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(RunUntil([] { return Game().GameState == eGameState::Game; }));
    const int aliveAtLoad = GuestsAlive();
    const double offeredPerMinute =
        Db::BigInt::ToDouble(OfflinePopup::Instance()->Reward()) / kOfferedMinutes;
    const int chapterGuests =
        Db::RowAs<DB_Chapter>(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow())->BaseCustomerCount();

    const std::int64_t loadFrame = Engine::Time::frameCount();
    const auto minuteOf = [loadFrame]
    { return static_cast<int>((Engine::Time::frameCount() - loadFrame) / kFramesPerMinute); };
    ASSERT_TRUE(RunUntil([chapterGuests] { return GuestsAlive() >= chapterGuests; }, kFramesPerMinute * 5));
    double readSum = 0.0;
    constexpr int kReads = 60;
    for (int read = 0; read < kReads; ++read)
    {
        readSum +=
            Db::BigInt::ToDouble(DB_StatsPlayer::E_Default()->OfflineEarningRewardPerMinute().ToBigInteger());
        TapDriver::WaitSeconds(1);
    }
    const double steadyEstimate = readSum / kReads;

    ASSERT_TRUE(RunUntil([&] { return minuteOf() >= 10; }, kFramesPerMinute * 10));
    const Db::BigInteger earnedBefore = Cash() + TipsInPiles();
    ASSERT_TRUE(RunUntil([&] { return minuteOf() >= 30; }, kFramesPerMinute * 21));
    const double earnedPerMinute = Db::BigInt::ToDouble(Cash() + TipsInPiles() - earnedBefore) / 20.0;

    std::cout << fmt::format("guests alive at chapter load: {0} of {1}\n"
                             "offer at chapter load, per minute: {2:.1f}\n"
                             "estimate with the guests in (mean of {3} reads): {4:.1f}\n"
                             "guests' cash and tips per minute, minutes 10-30: {5:.1f}\n",
                             aliveAtLoad, chapterGuests, offeredPerMinute, kReads, steadyEstimate,
                             earnedPerMinute);
    EXPECT_GE(offeredPerMinute, earnedPerMinute / 2.0);
}

} // namespace
