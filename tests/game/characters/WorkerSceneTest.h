#pragma once

#include "game/scenes/ChapterSceneTest.h"
#include "support/PublishingGameManager.h"

#include "core/managers/LevelManager.h"
#include "core/ui/Button/UIButton.h"
#include "game/boost/BoostManager.h"
#include "game/characters/MainPlane.h"
#include "game/characters/Plane.h"
#include "game/characters/PlaneManager.h"
#include "game/characters/VehicleBrain.h"
#include "game/characters/WorkerWorkTracker.h"
#include "game/elevator/ElevatorManager.h"
#include "game/floors/StationWorkLogic.h"
#include "game/managers/WorkManager.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_Plane.h>
#include <DB_PlayerSettings.h>
#include <engine/GameObject.h>
#include <engine/world/Animator.h>
#include <engine/world/PathAgent.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// "SceneUI" and Chapter1 loaded and started by the level manager as at a launch (scene, 1 s, stages, chapter
// start, game screen, 2 s, game state Game), its workers included. The game screen's inventory button stays
// hidden unless a test shows it, so the player's own worker stays hidden too. The lobby's worker C1_Worker1
// is the only one unlocked in the shipped rows; tests open the rooms' floor (Room1, Room2) before the load
// when they need a room.
class WorkerSceneTest : public ChapterSceneTest
{
protected:
    using ElevatorManager = QF::Game::Components::Elevator::ElevatorManager;
    using GameManager = QF::Core::Managers::GameManager;
    using MainPlane = QF::Game::Components::Characters::Planes::MainPlane;
    using Plane = QF::Game::Components::Characters::Planes::Plane;
    using PlaneManager = QF::Game::Components::Characters::Planes::PlaneManager;
    using VehicleBrain = QF::Game::Components::Characters::Planes::VehicleBrain;
    using WorkManager = QF::Game::Managers::WorkManager;
    using Work = WorkManager::Work;
    using WorkPoint = StationWorkLogic::StationWorkPoint;
    using WorkerWorkTracker = QF::Game::Components::Characters::Planes::WorkerWorkTracker;
    using eState = VehicleBrain::eState;

    static constexpr const char* kLobbyWorker = "C1_Worker1";
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kLoadFrames = 10 * kFramesPerSecond;

    void SetUp() override
    {
        ChapterSceneTest::SetUp();
        Build("Workers",
              []
              {
                  Engine::GameObject::Create("Elevator")->AddComponent<ElevatorManager>();
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
                  Engine::GameObject::Create("Boosts")
                      ->AddComponent<QF::Game::Components::Boost::BoostManager>();
              });
        auto& challenges = QF::Game::Components::Challenges::DailyChallengeManager::Instance()->Challenges;
        if (!challenges)
            challenges.emplace();
        for (const auto& type :
             {DB_DailyChallengeType::E_OpenPlane(), DB_DailyChallengeType::E_SpeedUpPlane()})
            challenges->push_back(DB_DailyChallenge::NewEntity(
                [&type](DB_DailyChallenge& _row)
                {
                    _row.SetType(type);
                    _row.SetRequiredAmount(1000);
                    _row.SetCompletedAmount(0);
                }));
        InventoryButton().gameObject().SetActive(false);
        // The story is told: no conversation covers the hotel.
        DB_PlayerSettings::E_Default()->SetConversationIndex(2);
        // No guest comes by itself: jobs are only those a test makes.
        ChapterRow(0)->SetBaseCustomerCount(0);
    }

    // Runs the level manager's start-up step until the chapter runs in game state Game.
    static void LoadChapterAsAtLaunch()
    {
        auto& level = Level();
        level.StartRoutine(level.DOInitialization());
        ASSERT_TRUE(TapDriver::WaitUntil(
            []
            {
                return Level().CurrentChapterController() != nullptr &&
                       Game().GameState == GameManager::eGameState::Game;
            },
            kLoadFrames));
    }

    static GameManager& Game() { return *GameManager::Instance(); }
    static PlaneManager& Planes() { return *PlaneManager::Instance(); }
    static WorkManager& Jobs() { return *WorkManager::Instance(); }
    static QF::Core::Managers::LevelManager& Level() { return *QF::Core::Managers::LevelManager::Instance(); }
    static ElevatorManager& Elevator() { return *ElevatorManager::Instance(); }
    static QF::UI::Core::Components::Button::UIButton& InventoryButton()
    {
        return *QF::Game::UI::Screens::Game::UIScreenGame::Instance()->btnInventory;
    }

    // The rooms' floor and its first two rooms opened in the rows (before the stages start).
    static void OpenRooms()
    {
        const auto floor = DB_CentralAirport::GetEntity("C1_Rooms");
        floor->SetIsLocked(false);
        floor->SetCurrentIncrementalLevel(0);
        for (const auto& slot : floor->FillAirport())
            if (slot->name() == "Room1" || slot->name() == "Room2")
                slot->SetIsLocked(false);
    }
    // A stage worker of the scene by its row name (found whether or not it is shown).
    static Plane& Worker(const std::string& _row)
    {
        for (const auto& stage : Chapter().m_ListStageController)
            for (Plane* plane : stage->GetComponentsInChildren<Plane>(true))
                if (plane->gameObject().name == _row)
                    return *plane;
        throw std::out_of_range(_row);
    }
    static MainPlane& OwnWorker() { return *Planes().m_MainPlane; }
    static WorkerWorkTracker& Tracker(const Plane& _worker) { return *_worker.m_WorkTracker; }
    static VehicleBrain& Brain(const Plane& _worker) { return *_worker.AIBrain; }
    static bool AnimatorBool(const Plane& _worker, std::string_view _name)
    {
        return _worker.Animator->GetBool(_name);
    }
    // Frames run until `_done` holds (it is tested after each), at most `_max`; -1 when it never did.
    static int FramesUntil(const std::function<bool()>& _done, int _max)
    {
        for (int frame = 1; frame <= _max; ++frame)
        {
            RunFrame();
            if (_done())
                return frame;
        }
        return -1;
    }
    // The player's own worker holds one from its first chain on, even while hidden.
    static int BusyWaitingPoints()
    {
        int busy = 0;
        for (const auto& point : Elevator().m_WaitingPointDataList)
            busy += point->m_IsBusy ? 1 : 0;
        return busy;
    }

    static WorkPoint& PointOf(Station& _station, std::size_t _index)
    {
        return _station.m_StationWorkLogic->workPoints.at(_index);
    }
    // The point made dirty as a guest's third use leaves it, its dirt shown, and its cleaning queued.
    static std::shared_ptr<Work> QueueCleaning(Station& _station, std::size_t _point)
    {
        WorkPoint& point = PointOf(_station, _point);
        while (!point.SetDirty(true))
        {
        }
        _station.SetDirtyStation(point, true);
        Jobs().AddWork(&_station, nullptr, &point);
        return Jobs().workQueue.back();
    }
    // Where a worker stands to work at the point.
    static Engine::Vector3 EntryOf(const WorkPoint& _point)
    {
        return _point.GetEntryPointData(StationWorkLogic::kWorkerEntryPoint)
            ->entryPointTransform->transform()
            .position();
    }
    static Station& SlotAt(int _stage, const std::string& _name)
    {
        return ChapterScene::SlotAt(_stage, _name);
    }
    static Station& Reception() { return *FloorAt(0).airports.at(0); }
    static Station& Room(int _number)
    {
        return *StageAt(1).centralAirports.at(0)->GetSlot("Room" + std::to_string(_number));
    }
};
