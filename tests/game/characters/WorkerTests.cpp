/*
 * Taps and state changes drive the stage workers and the player's own worker, and the tests check
 * what follows: chests and unlocking, the tap speed-up, the repeated refresh of speeds and
 * visibility, and the boost effects. Taps go through screen positions taken from the main camera,
 * so they have to hit the object where it is drawn. Rows and worn items that should count from the
 * start are set before the load, while later changes wait for a refresh pass. Data writes are
 * compared with a count taken just before the action.
 */
#include "game/characters/WorkerSceneTest.h"

#include "game/boost/BoostManager.h"
#include "game/characters/PlaneMovement.h"
#include "game/floors/ObjectUnlockerChest.h"
#include "game/helpers/GameCameras.h"
#include "game/managers/MainCharacterInventoryManager.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemType.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_MainPlaneStats.h>
#include <DB_PlaneType.h>
#include <MB_Plane.h>
#include <engine/world/Camera.h>
#include <engine/world/Collider.h>
#include <engine/world/ParticleSystem.h>

#include <string>

namespace
{

using Engine::Vector3;
using QF::Game::Components::ObjectUnlockerChest;
using QF::Game::Components::Characters::Workers::PlaneMovement;

// Unlike in the chain tests, the rooms stay locked by default; a test that queues a cleaning calls
// OpenRooms before the load.
class WorkerTest : public WorkerSceneTest
{
protected:
    // Drops the depth. The result holds only for the current camera and position, so it is
    // computed right before each tap.
    static Engine::Vector2 ScreenOf(Vector3 _world)
    {
        const Vector3 screen = QF::Game::Helpers::GameCameras::MainCamera()->WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }
    // A tap on the middle of the worker's body, where it stands now.
    void TapWorker(const Plane& _worker)
    {
        m_Tap.Tap(ScreenOf(_worker.transform().position() + Vector3{0.0f, 0.3f, 0.0f}));
    }
    static PlaneMovement& Movement(const Plane& _worker)
    {
        return *dynamic_cast<PlaneMovement*>(_worker.CharacterMovement.Get());
    }
};

TEST_F(WorkerTest, ALockedWorkerWhoseChestWasPlacedShowsItAfterARestartAndATapOnItUnlocksTheWorker)
{
    DB_Plane::GetEntity("C1_Worker2")->SetIsPackSpawned(true); // placed before the restart
    LoadChapterAsAtLaunch();
    Plane& worker = Worker("C1_Worker2");
    ObjectUnlockerChest* chest = worker.unlockerChest.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->transform().position(), worker.container->transform().position());
    EXPECT_FALSE(worker.container->activeSelf());
    EXPECT_FALSE(worker.m_Collider->enabled());
    EXPECT_FALSE(Brain(worker).IsBusy()) << "a locked worker does not work";
    // Taken after the load, whose own writes must not pass for the save.
    const auto writes = Data().WriteCount();

    m_Tap.Tap(ScreenOf(chest->transform().position() + Vector3{0.0f, 0.2f, 0.0f}));
    ASSERT_GT(FramesUntil([&] { return !worker.PlaneData->IsLocked(); }, 2 * kFramesPerSecond), 0);

    EXPECT_TRUE(worker.container->activeSelf());
    EXPECT_TRUE(worker.m_Collider->enabled());
    EXPECT_TRUE(Brain(worker).IsBusy()) << "its chain runs";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_OpenPlane()), 1);
    // Two more frames let the save be written, and would show a step that is counted a second
    // time.
    TapDriver::Wait(2);
    EXPECT_GT(Data().WriteCount(), writes) << "saved";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_OpenPlane()), 1) << "once";
}

TEST_F(WorkerTest, ShowingTheUnlockPackOfAWorkerFoundByItsRowPlacesTheChestAndSaves)
{
    LoadChapterAsAtLaunch();
    const auto row = DB_Plane::GetEntity("C1_Worker3");
    Plane* worker = Planes().GetPlane(row->Id());
    ASSERT_EQ(worker, &Worker("C1_Worker3"));
    // An id from another table, to show that an unknown row gives null and not just some worker.
    EXPECT_EQ(Planes().GetPlane(DB_PlaneType::GetEntity(0)->Id()), nullptr) << "no worker has that row";
    const auto writes = Data().WriteCount();

    worker->ShowUnlockPack();
    RunFrame();

    EXPECT_TRUE(row->IsPackSpawned());
    ASSERT_NE(worker->unlockerChest.Get(), nullptr);
    EXPECT_FALSE(worker->container->activeSelf());
    // Placing the chest sets the pack flag only; the row stays locked until the chest is tapped,
    // as in the test above.
    EXPECT_TRUE(row->IsLocked());
    EXPECT_GT(Data().WriteCount(), writes);
}

TEST_F(WorkerTest, ATapSpeedsUpOnlyAWalkingWorkerByTwoWithoutBuffsAndCountsEachAcceptedTap)
{
    // Long enough for the speed-up to end while the worker still works.
    DB_CentralAirport::GetEntity("C1_Rooms")->SetBaseWorkerWorkSpeed(20.0f);
    OpenRooms();
    LoadChapterAsAtLaunch();
    Plane& worker = Worker(kLobbyWorker);
    PlaneMovement& movement = Movement(worker);
    const float normal = worker.PlaneData->CurrentSpeed();
    ASSERT_GT(FramesUntil([&] { return AnimatorBool(worker, "Sleep"); }, 2 * kFramesPerSecond), 0);

    TapWorker(worker);
    EXPECT_FALSE(movement.isFastClicking) << "an idle worker ignores taps";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_SpeedUpPlane()), 0);

    QueueCleaning(SlotAt(1, "Room1"), 0);
    ASSERT_GT(FramesUntil([&] { return Brain(worker).State == eState::Walking && movement.IsMoving(); },
                          3 * kFramesPerSecond),
              0);
    TapWorker(worker);
    EXPECT_TRUE(movement.isFastClicking);
    // Without a worn item the factor is 1.0 + 1.0; the next test shows what an item adds.
    EXPECT_FLOAT_EQ(movement.Speed, 2.0f * normal);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_SpeedUpPlane()), 1);
    TapWorker(worker);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_SpeedUpPlane()), 1)
        << "a running speed-up takes no tap";

    // Waits for both: with the speed-up still running, the flag would be true already and the last
    // tap would prove nothing. The 20 s of work outlast the 10 s limit, so the worker cannot
    // finish first.
    ASSERT_GT(FramesUntil([&] { return Brain(worker).State == eState::Working && !movement.isFastClicking; },
                          10 * kFramesPerSecond),
              0);
    EXPECT_FLOAT_EQ(movement.Speed, normal);
    TapWorker(worker);
    EXPECT_FALSE(movement.isFastClicking) << "a working worker ignores taps";
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_SpeedUpPlane()), 1);
}

TEST_F(WorkerTest, ATapAddsTheWornItemsTapSpeedUpForWorkers)
{
    using QF::Game::Managers::MainCharacterInventoryManager;
    // The manager must exist before the item is added, and the item is worn before the load, so it
    // counts from the first walk on.
    Build("Inventory",
          [] { Engine::GameObject::Create("Inventory")->AddComponent<MainCharacterInventoryManager>(); });
    // A tool whose worker buff speeds a tapped worker up by 50 % more.
    const auto tool = DB_CharacterItem::NewEntity(
        [](DB_CharacterItem& _item) { _item.SetCharacterItemType(DB_CharacterItemType::E_Tool()); });
    DB_CharacterItemWorkerBuffs::NewEntity(*tool,
                                           [](DB_CharacterItemWorkerBuffs& _buff)
                                           {
                                               _buff.SetBuffType(
                                                   DB_CharacterItemBuffType::E_ClickWalkSpeed());
                                               _buff.SetBuffValue(50.0f);
                                           });
    auto& inventory = *MainCharacterInventoryManager::Instance();
    inventory.AddItem(*tool, "Test", 0, false);
    // Row 0 is the tool just added, which holds as long as the inventory was empty before.
    inventory.EquipItem(DB_MainCharacterItemInventory::GetEntity(0));

    OpenRooms();
    LoadChapterAsAtLaunch();
    Plane& worker = Worker(kLobbyWorker);
    PlaneMovement& movement = Movement(worker);
    const float normal = worker.PlaneData->CurrentSpeed();
    QueueCleaning(SlotAt(1, "Room1"), 0);
    ASSERT_GT(FramesUntil([&] { return Brain(worker).State == eState::Walking && movement.IsMoving(); },
                          3 * kFramesPerSecond),
              0);
    TapWorker(worker);
    ASSERT_TRUE(movement.isFastClicking);
    // The item's 50 % gives 1 + 50 / 100 = 1.5, and the tap's own 1.0 is added, not multiplied:
    // 2.5 times normal, against 2.0 without the item.
    EXPECT_FLOAT_EQ(movement.Speed, (1.5f + 1.0f) * normal);
}

TEST_F(WorkerTest, TheOwnWorkerIsShownAndWorkingWithinTwoRefreshPassesOfTheInventoryButtonShowing)
{
    LoadChapterAsAtLaunch();
    MainPlane& own = OwnWorker();
    // Long enough for several refresh passes, so the worker is kept hidden by them and not merely
    // for want of one.
    TapDriver::WaitSeconds(3.0);
    EXPECT_FALSE(own.gameObject().activeSelf()) << "hidden while the button is";

    InventoryButton().gameObject().SetActive(true);
    ASSERT_TRUE(InventoryButton().gameObject().activeInHierarchy());
    // Two passes of 60 frames and one frame over, 121 in all, for the worker both to appear and to
    // have its chain running.
    const int frames =
        FramesUntil([&] { return own.gameObject().activeInHierarchy() && Brain(own).IsBusy(); },
                    2 * kFramesPerSecond + 1);
    EXPECT_GT(frames, 0) << "within two passes";
    TapDriver::WaitSeconds(3.0);
    EXPECT_TRUE(Brain(own).IsBusy()) << "its chain goes on";
    EXPECT_TRUE(own.container->activeSelf());
    EXPECT_EQ(Movement(own).Speed, DB_MainPlaneStats::E_Default()->CurrentMainPlaneSpeed());
}

TEST_F(WorkerTest, SpeedsAreRefreshedOnlyInGameAndBoostsSwitchTheTrail)
{
    LoadChapterAsAtLaunch();
    Plane& worker = Worker(kLobbyWorker);
    const float before = Movement(worker).Speed;
    Game().GameState = GameManager::eGameState::Paused;
    // Based on the speed in force plus one, so that a refresh during the pause could not go
    // unnoticed.
    worker.PlaneData->Type()->SetBaseSpeed(before + 1.0f);
    TapDriver::WaitSeconds(3.0);
    EXPECT_EQ(Movement(worker).Speed, before) << "no refresh while paused";

    Game().GameState = GameManager::eGameState::Game;
    // One pass picks up the changed row; 61 frames cover it wherever in the second the game
    // resumed.
    EXPECT_GT(FramesUntil([&] { return Movement(worker).Speed == worker.PlaneData->CurrentSpeed(); },
                          kFramesPerSecond + 1),
              0);

    auto& boosts = *QF::Game::Components::Boost::BoostManager::Instance();
    // The events are raised directly, with no boost behind them and no frame before the checks, so
    // the worker's listeners must switch both effects at once.
    boosts.OnBoostActivated.Invoke();
    EXPECT_TRUE(worker.m_ParticleTrail->isPlaying());
    EXPECT_FALSE(worker.m_ParticleSmoke->isEmitting());
    boosts.OnBoostDeactivated.Invoke();
    // Asks for emitting, not playing, of the effect that stops: particles already out may still be
    // alive.
    EXPECT_FALSE(worker.m_ParticleTrail->isEmitting());
    EXPECT_TRUE(worker.m_ParticleSmoke->isPlaying());
}

TEST_F(WorkerTest, WithoutAChapterNeitherManagerStartsAndAWorkerWithoutARowSaysSo)
{
    Engine::GameObject& object = *Engine::GameObject::Create("Lonely");
    auto& planes = *object.AddComponent<PlaneManager>();
    auto& work = *object.AddComponent<WorkManager>();
    planes.Initialize();
    work.Initialize();
    // Two lines of the same text, one from each manager.
    EXPECT_EQ(LinesWith(std::string(PlaneManager::kNoChapter)).size(), 2u);
    EXPECT_EQ(planes.RoutineCount(), 0u);
    EXPECT_EQ(work.RoutineCount(), 0u);

    // Just the bare component, given no row: Initialize has to log that and return without needing
    // one.
    auto& rowless = *Engine::GameObject::Create("Rowless")->AddComponent<Plane>();
    rowless.Initialize();
    EXPECT_EQ(LinesWith(std::string(Plane::kNoData)).size(), 1u);
}

} // namespace
