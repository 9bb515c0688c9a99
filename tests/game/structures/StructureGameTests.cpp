/*
 * Plays the Bell Tower from locked to used in the running game, with taps on the world and on its
 * window. The steps build on each other: the chest is opened, tips are laid out at two stations,
 * the tower's window is opened, and the use button collects the tips. World positions pass through
 * the main camera to become tap points, and the waits give the game time to react before the next
 * check. Pictures are written only in builds that define HOTEL_SCREENSHOT_DIR.
 */
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Alert/UIAlert.h"
#include "game/ObjectPicker.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Station.h"
#include "game/floors/Tip.h"
#include "game/helpers/GameCameras.h"
#include "game/kit/ObjectTemplates.h"
#include "game/stages/StageController.h"
#include "game/structures/Structure.h"
#include "game/structures/UIStructureWindow.h"

#include <DB_Currency.h>
#include <DB_SharedPrefabs.h>
#include <DB_Structure.h>
#include <engine/GameObject.h>
#include <engine/world/Camera.h>

#include <string>

namespace
{

using QF::Game::Components::Stations::Production::Station;
using QF::Game::Components::Stations::Production::Structure;

// The first chapter after its story, in the running game: the player's finger on the world (touches) and on
// the windows (the mouse).
class StructureGameTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
#if defined(HOTEL_SCREENSHOT_DIR)
        // Real fonts are for the pictures; TearDown puts the default ones back so that later tests
        // are not affected.
        TestScreenshot::UseRealFonts();
#endif
        // If a fatal check fails in SetUp, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
        TapDriver::WaitSeconds(1);
        QF::Game::ObjectPicker::Instance()->ClearSelection();
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseDefaultFonts();
#endif
        RunningGameTest::TearDown();
    }

    static Structure& Bell()
    {
        // Searches the first stage only. An entry may be null, so it is tested before its name is
        // read; a missing tower throws, since a reference cannot stand for none.
        for (const auto& structure : QF::Game::Components::Chapter::ChapterController::Instance()
                                         ->m_ListStageController.at(0)
                                         ->structures)
            if (structure && structure->name() == "Bell Tower")
                return *structure;
        throw std::out_of_range("Bell Tower");
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 _world)
    {
        // The depth is dropped, so the caller has to make sure that the point is in view.
        const Engine::Vector3 screen =
            QF::Game::Helpers::GameCameras::MainCamera()->WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }
    static QF::Core::Data::Local::Wallet::CurrencyBalance& Cash()
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    }
    static void Picture(const std::string& _name)
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        // A failed write ends this function but not the test that called it, which goes on with
        // the failure recorded.
        std::string error;
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
#endif
    }

    TapDriver m_Touch;
};

TEST_F(StructureGameTest, TheBellTowersChestOpensItsWindowOpensAndUseCollectsTheTips)
{
    Structure& bell = Bell();
    bell.ShowUnlockerPack();
    Picture("structure-default-view.png");
    // The view dragged to the right, where the tower stands beside the lobby.
    m_Touch.Drag({400, 600}, {150, 600}, 10);
    // The view must have come to rest before the chest's screen point is worked out, or the tap
    // would land beside it.
    TapDriver::WaitSeconds(1);
    ASSERT_NE(bell.unlockerChest.Get(), nullptr);
    m_Touch.Tap(ScreenOf(bell.unlockerChest->transform().position() + Engine::Vector3{0, 0.2f, 0}));
    TapDriver::WaitSeconds(1);
    ASSERT_FALSE(bell.BoundRow()->IsLocked()) << "the tapped chest opened";
    ASSERT_TRUE(bell.container->activeInHierarchy());
    TapDriver::WaitSeconds(1);
    EXPECT_TRUE(bell.structureWindow->structureActiveAlert->IsVisible()) << "ready";

    // Two piles: at the reception and at a room of the next floor, opened now.
    const auto& stages = QF::Game::Components::Chapter::ChapterController::Instance()->m_ListStageController;
    auto& rooms = *stages.at(1)->centralAirports.at(0);
    // The floor is opened before the active stations are asked for, so that the second stage can
    // contribute to the list.
    rooms.SetIsLocked(false);
    rooms.airports.at(0)->ShowUnlockerPack();
    // A copy, so adding the second stage's stations leaves the stage's own list untouched. The
    // first stage's stations come first, and the first two of the joined list get a pile.
    std::vector<Station*> open = stages.at(0)->GetActiveStation();
    for (Station* station : stages.at(1)->GetActiveStation())
        open.push_back(station);
    ASSERT_GE(open.size(), 2u);
    for (Station* station : {open[0], open[1]})
        QF::Game::Kit::ObjectTemplates::Instantiate(DB_SharedPrefabs::E_Tip()->Prefab(),
                                                    station->TipPoint.Get())
            ->GetComponent<QF::Game::Components::Tip>()
            ->IncreaseAmount(25);
    TapDriver::Wait(2);

    m_Touch.Tap(ScreenOf(bell.container->transform().position() + Engine::Vector3{0, 0.8f, 0}));
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(bell.structureWindow->IsVisible()) << "a tap on the tower opens its window";
    Picture("structure-window.png");

    // Copied by value: Cash() gives the live balance, which has changed by the time of the
    // comparison.
    const Db::BigInteger before = Cash().Amount();
    // Cleared right before the press, so that currency events from the earlier steps are not
    // counted as tips.
    Platform::ServiceRecorder::Clear();
    ASSERT_TRUE(m_Mouse.TapObject("UseButton"));
    TapDriver::WaitSeconds(0.5);
    EXPECT_FALSE(bell.structureWindow->IsVisible());
    EXPECT_TRUE(bell.BoundRow()->IsUsing()) << "its 5 s run";
    int tips = 0;
    // An event without a source reads as an empty text and adds nothing.
    for (const auto& source : NamedEvents("currency_source"))
        tips += source.value("source", "") == "Tip" ? 1 : 0;
    EXPECT_EQ(tips, 2) << "both piles, with source \"Tip\"";
    // Two piles of 25 make 50. It is a lower bound because the game keeps running during the wait
    // and other income may be added.
    EXPECT_GE(Cash().Amount(), before + 50);
}

} // namespace
