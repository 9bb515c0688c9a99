/*
 * Builds a scene of managers and floors from database rows and gives tests short ways to read what
 * the managers recorded. FloorWorld holds static helpers that make objects and rows, and
 * FloorSceneTest runs them in the order they need. A test takes or makes rows after SetUp, passes
 * them to Load, acts on an entry of m_Floors and then reads balances, challenge steps, mission
 * steps or write counts. Those readers go through the manager singletons, so they need the scene
 * that Load has built.
 */
#pragma once

#include "support/ManagerSceneTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/LevelManager.h"
#include "core/managers/WalletManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/controllers/CameraController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/Station.h"
#include "game/floors/Station_Reception.h"
#include "game/floors/Station_Rooms.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/floors/UIProductionStationUnlockZone.h"
#include "game/managers/RewardManager.h"
#include "game/missions/MissionManager.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyChallengeType.h>
#include <DB_Incremental.h>
#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Missions.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/GameDatabase.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/world/VirtualCamera.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FloorTests
{

using QF::Core::Data::Local::Wallet::CurrencyBalance;
using QF::Game::Components::Stations::Production::CentralAirport;
using QF::Game::Components::Stations::Production::FloorQueueController;
using QF::Game::Components::Stations::Production::ProductionStationIncremental;
using QF::Game::Components::Stations::Production::Station;
using QF::Game::Components::Stations::Production::Station_Reception;
using QF::Game::Components::Stations::Production::Station_Rooms;
using QF::Game::Components::Stations::Production::UI::UICentralAirportIncrementalWindow;
using QF::Game::Components::Stations::Production::UI::UICentralAirportUnlockWindow;
using QF::Game::Components::Stations::Production::UI::UIProductionStationUnlockZone;
using StationType = Station::StationType;

// Counts the plays of a feedback player.
struct PlayCounter
{
    // Keeps counting if Watch is called again; nothing here sets it back to zero.
    int Plays = 0;
    Engine::Connection Connection;

    // The handler keeps the address of this counter, so the counter must not be moved or copied
    // elsewhere once it is watching, for instance by a growing vector. A second call replaces the
    // stored connection with the one to the new player.
    void Watch(Engine::FeedbackPlayer& _player)
    {
        Connection = _player.Events.OnPlay.Connect([this] { ++Plays; });
    }
};

// A floor of the chapter scene as the floor tests build it: the floor's own objects by role.
struct BuiltFloor
{
    // The pointers own nothing and are good only while the scene built by Load stands. Copies of
    // the struct refer to the same objects.
    CentralAirport* Floor = nullptr;
    ProductionStationIncremental* Levels = nullptr;
    Engine::GameObject* Built = nullptr;    // stationObject
    Engine::GameObject* Scaffold = nullptr; // the one entry of HiddenObjects
    UIProductionStationUnlockZone* Zone = nullptr;
    UICentralAirportUnlockWindow* UnlockWindow = nullptr;
    UICentralAirportIncrementalWindow* LevelWindow = nullptr;
    Engine::FeedbackPlayer* SelectFB = nullptr;
    Engine::VirtualCamera* Camera = nullptr;
    std::vector<Station*> Slots; // in the floor row's slot order

    // Searches by the name of the slot's row, such as Bar1, while the game object itself is called
    // Slot Bar1. An unknown name throws, so a mistyped slot ends the test at once instead of
    // handing back a null.
    Station& Slot(const std::string& _name) const
    {
        for (Station* slot : Slots)
            if (slot->name() == _name)
                return *slot;
        throw std::out_of_range(_name);
    }
};

// Builds floors from their rows with the managers they talk to, and reads what those managers saw.
struct FloorWorld
{
    // Slot type by the slot row's name ("Reception", "Room1", "Cafe2" …).
    static StationType TypeOf(const std::string& _slotName)
    {
        // The map is ordered by key, so if one prefix began another, the shorter one would match
        // first. None of these does, which is why the order has no effect; check this when adding
        // a prefix.
        static const std::map<std::string, StationType, std::less<>> kPrefixes = {
            {"Reception", StationType::Reception},
            {"Room", StationType::Room},
            {"Suite", StationType::Suite},
            {"Cafe", StationType::Cafe},
            {"Restaurant", StationType::Restaurant},
            {"Bar", StationType::Bar},
            {"Gym", StationType::Gym},
            {"Yoga", StationType::Yoga},
            {"Sauna", StationType::Sauna},
            {"Arcade", StationType::Arcade},
            {"Cinema", StationType::Cinema},
            {"Solarium", StationType::Solarium}};
        // Only the start of the name counts: Cafe2 gives Cafe and the number is ignored.
        for (const auto& [prefix, type] : kPrefixes)
            if (_slotName.starts_with(prefix))
                return type;
        // A name without a known prefix becomes a Cafe slot and no error is raised, so a new kind
        // of slot needs its own entry above.
        return StationType::Cafe;
    }

    // The managers a floor talks to, each on its own object of the scene being built.
    static void AddManagers()
    {
        Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
        Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
        wallet->AddComponent<QF::Core::Managers::WalletManager>();
        // The manager component is not enough by itself: the balances are created on the wallet's
        // object, and Cash and Balance read them from there.
        QF::Core::Managers::WalletManager::CreateBalances(*wallet);
        Engine::GameObject::Create("Challenges")
            ->AddComponent<QF::Game::Components::Challenges::DailyChallengeManager>();
        Engine::GameObject::Create("Missions")
            ->AddComponent<QF::Game::Components::Missions::MissionManager>();
        Engine::GameObject::Create("Rewards")->AddComponent<QF::Game::Managers::RewardManager>();
        Engine::GameObject::Create("Levels")->AddComponent<QF::Core::Managers::LevelManager>();
    }

    // Today's challenges: one open challenge per type the floors report.
    static void OpenChallenges()
    {
        // A list that the manager already holds is kept and added to; one is made only when there
        // is none.
        auto& challenges = QF::Game::Components::Challenges::DailyChallengeManager::Instance()->Challenges;
        if (!challenges)
            challenges.emplace();
        for (const auto& type :
             {DB_DailyChallengeType::E_UnlockAirport(), DB_DailyChallengeType::E_UpgradeCentralAirport(),
              DB_DailyChallengeType::E_OpenCrates(), DB_DailyChallengeType::E_CollectTip(),
              DB_DailyChallengeType::E_UnlockNewStage()})
            challenges->push_back(DB_DailyChallenge::NewEntity(
                [&type](DB_DailyChallenge& _row)
                {
                    _row.SetType(type);
                    // Far above the few steps a test takes, so the challenge stays open and
                    // CompletedAmount can be read as a plain count of steps.
                    _row.SetRequiredAmount(1000);
                    _row.SetCompletedAmount(0);
                }));
    }

    // Makes one object tree per floor: the root carries the floor and its levels, and the children
    // are the parts the floor refers to. Nothing is initialised here, because Load does that after
    // the whole scene has been built.
    static BuiltFloor BuildFloor(const DB_CentralAirport::Ptr& _row)
    {
        BuiltFloor built;
        Engine::GameObject& root = *Engine::GameObject::Create(_row->name());
        built.Floor = root.AddComponent<CentralAirport>();
        built.Floor->BindTo(*_row);
        // Goes on the same object as the floor. A level component on an object without a floor
        // reports that its station is null and answers the row queries with null.
        built.Levels = root.AddComponent<ProductionStationIncremental>();
        built.Built = Engine::GameObject::Create("Built", &root);
        built.Floor->stationObject = built.Built;
        built.Scaffold = Engine::GameObject::Create("Scaffold", &root);
        built.Floor->HiddenObjects.emplace_back(built.Scaffold);
        built.Zone =
            Engine::GameObject::Create("UnlockZone", &root)->AddComponent<UIProductionStationUnlockZone>();
        built.Floor->unlockZone = built.Zone;
        built.UnlockWindow =
            Engine::GameObject::Create("UnlockWindow", &root)->AddComponent<UICentralAirportUnlockWindow>();
        built.Floor->UnlockWindow = built.UnlockWindow;
        built.LevelWindow = Engine::GameObject::Create("IncrementalWindow", &root)
                                ->AddComponent<UICentralAirportIncrementalWindow>();
        built.Floor->IncrementalWindow = built.LevelWindow;
        built.SelectFB =
            Engine::GameObject::Create("SelectFB", &root)->AddComponent<Engine::FeedbackPlayer>();
        built.Floor->fbSelectStation = built.SelectFB;
        built.Camera =
            Engine::GameObject::Create("FloorCamera", &root)->AddComponent<Engine::VirtualCamera>();
        built.Camera->SetPriority(
            QF::Game::Controllers::CameraController::kUnfocusPriority); // below the default view
        built.Floor->VirtualCamera = built.Camera;
        built.Floor->m_FloorQueueController =
            Engine::GameObject::Create("Queue", &root)->AddComponent<FloorQueueController>();
        for (const auto& slotRow : _row->FillAirport())
            built.Slots.push_back(&BuildSlot(root, slotRow));
        return built;
    }

    // Reception and Room slots get station classes of their own, and the other types share the
    // plain Station. A slot named Suite1 is thus a Station whose type is Suite.
    static Station& BuildSlot(Engine::GameObject& _floor, const DB_Airport::Ptr& _row)
    {
        Engine::GameObject& object = *Engine::GameObject::Create("Slot " + _row->name(), &_floor);
        const StationType type = TypeOf(_row->name());
        // The last branch yields a Station pointer, and that common base is what lets the two
        // derived pointer types stand in the same expression.
        Station* slot = type == StationType::Reception ? object.AddComponent<Station_Reception>()
                        : type == StationType::Room    ? object.AddComponent<Station_Rooms>()
                                                       : object.AddComponent<Station>();
        slot->m_StationType = type;
        slot->BindTo(*_row);
        slot->m_ModelContainer = Engine::GameObject::Create("Model", &object);
        slot->LockedObjects = Engine::GameObject::Create("Locked", &object);
        // Tests listen to this player's OnPlay to learn at which moment a slot opens.
        slot->ShowFB = Engine::GameObject::Create("ShowFB", &object)->AddComponent<Engine::FeedbackPlayer>();
        slot->ClickIncrementalFB =
            Engine::GameObject::Create("ClickFB", &object)->AddComponent<Engine::FeedbackPlayer>();
        return *slot;
    }

    // --- what the managers saw
    static CurrencyBalance& Cash()
    {
        // Returns the manager's own balance by reference, so a SetBalance on it decides what the
        // next purchase can afford.
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance("Cash");
    }
    static CurrencyBalance& Balance(const std::string& _name)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_name);
    }
    // Gives the step count of the first challenge of this type. The result -1 means that no such
    // challenge is open, while 0 means that it is there and has not moved.
    static int ChallengeSteps(const DB_DailyChallengeType::Ptr& _type)
    {
        for (const auto& challenge :
             *QF::Game::Components::Challenges::DailyChallengeManager::Instance()->Challenges)
            if (challenge->Type()->Id() == _type->Id())
                return challenge->CompletedAmount();
        return -1;
    }
    // The chapter's missions: one open mission per stage of the first chapter and mission type the floors
    // report, so that every step shows on exactly one.
    static void OpenMissions()
    {
        auto& missions = QF::Game::Components::Missions::MissionManager::Instance()->MissionDatas;
        // Starts a new list and drops what the manager held, whereas OpenChallenges adds to it. A
        // leftover mission for the same stage and type could make one step show up twice in
        // MissionSteps.
        missions.emplace();
        const auto owner = DB_Missions::GetEntity(0);
        const auto stages = DB_Chapter::E_Chapter1()->FillStage();
        for (const auto& stage : stages)
            for (const auto& type : {DB_MissionType::E_Unlock(), DB_MissionType::E_Incremental()})
            {
                const auto mission = DB_MissionData::NewEntity(*owner);
                mission->SetStation(stage);
                mission->SetMissionType(type);
                // High enough that a test's steps do not complete the mission, so its amount goes
                // on counting.
                mission->SetRequiredAmount(1000);
                missions->push_back(mission);
            }
    }
    // Mission steps of `_type` taken by the open missions, as the stage names they named (one per amount).
    static std::vector<std::string> MissionSteps(const DB_MissionType::Ptr& _type)
    {
        std::vector<std::string> stages;
        // A mission on Stage2 with two steps adds the name Stage2 twice. The names come in the
        // order of the missions, which is by stage, and not in the order in which the steps were
        // taken.
        for (const auto& mission : *QF::Game::Components::Missions::MissionManager::Instance()->MissionDatas)
            if (mission->MissionType()->Id() == _type->Id())
                stages.insert(stages.end(), static_cast<std::size_t>(mission->CompletedAmount()),
                              mission->Station()->name());
        return stages;
    }
    static DB_PlayerProgress& Progress() { return *DB_PlayerProgress::E_Default(); }
    // --- rows of the shipped chapter
    static DB_Stage::Ptr StageOf(int _index, const DB_Chapter::Ptr& _chapter = DB_Chapter::E_Chapter1())
    {
        // Counts from zero, so StageOf(1) is Stage2. The index has to lie within the chapter.
        return (*_chapter->Stage())[static_cast<std::size_t>(_index)];
    }
    // Takes the first floor of the stage, so the stage must have at least one.
    static DB_CentralAirport::Ptr FloorOf(int _stage) { return StageOf(_stage)->CentralAirport()->front(); }
    static DB_Incremental::Ptr LevelRow(const DB_CentralAirport::Ptr& _floor, int _index)
    {
        // The row index is also the level: buying row 1 is what brings the floor to level 1.
        return (*_floor->Incremental())[static_cast<std::size_t>(_index)];
    }
    // A new floor on `_stage` with levels of these costs (row i is level i) and one slot per name.
    static DB_CentralAirport::Ptr NewFloor(const DB_Stage::Ptr& _stage, const std::string& _name,
                                           const std::vector<int>& _costs,
                                           const std::vector<std::string>& _slots,
                                           bool _canUpgradeNextStage = false)
    {
        // The floor begins locked and at level -1, so its first purchase pays the cost of row 0
        // and leads to level 0.
        const auto floor = DB_CentralAirport::NewEntity(*_stage,
                                                        [&](DB_CentralAirport& _row)
                                                        {
                                                            _row.SetName(_name);
                                                            _row.SetIsLocked(true);
                                                            _row.SetCurrentIncrementalLevel(-1);
                                                            _row.SetCanUpgradeNextStage(_canUpgradeNextStage);
                                                        });
        // Names count from one and rows from zero: costs {10, 20} make row 0 Level 1 for 10 and
        // row 1 Level 2 for 20.
        for (std::size_t i = 0; i < _costs.size(); ++i)
            DB_Incremental::NewEntity(*floor,
                                      [&](DB_Incremental& _row)
                                      {
                                          _row.SetName("Level " + std::to_string(i + 1));
                                          _row.SetCost(_costs[i]);
                                      });
        // The slot rows keep the order of the names, so a caller can pick one by its index in the
        // list it passed.
        for (const std::string& slot : _slots)
            DB_Airport::NewEntity(*floor,
                                  [&](DB_Airport& _row)
                                  {
                                      _row.SetName(slot);
                                      _row.SetIsLocked(true);
                                  });
        return floor;
    }
};

// The managers a floor talks to (analytics, wallet, daily challenges, missions, rewards, level manager)
// in one loaded scene, with floors built from their rows. The database is loaded anew for every test.
class FloorSceneTest : public ManagerSceneTest, public FloorWorld
{
protected:
    // The new database is loaded right here, so a derived SetUp can make rows as soon as this
    // returns. Row pointers taken before the reset belong to the dropped instance and must not be
    // handed to Load.
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();
    }

    // Loads the scene with the managers and one floor per row (initialised, as its stage would), and
    // opens today's challenges.
    void Load(const std::vector<DB_CentralAirport::Ptr>& _floors, std::function<void()> _more = {})
    {
        // The old entries point into the former scene, so they are dropped before a new one is
        // built.
        m_Floors.clear();
        Build(
            "FloorScene",
            [this, _floors, more = std::move(_more)]
            {
                // The managers come first, so they exist by the time the floors and the test's own
                // objects are made.
                AddManagers();
                Engine::GameObject::Create("Camera")->AddComponent<QF::Game::Controllers::CameraController>();
                for (const auto& floor : _floors)
                    m_Floors.push_back(BuildFloor(floor));
                // The test's own objects join the same scene after the floors. An empty function
                // is skipped, so callers may leave it out.
                if (more)
                    more();
            });
        // Both reach their managers through the singletons, so the scene must be built by now.
        // They run before the floors are initialised, so a floor that starts up already finds open
        // challenges and missions.
        OpenChallenges();
        OpenMissions();
        for (const BuiltFloor& floor : m_Floors)
            floor.Floor->Initialize();
    }

    // Saves written so far (the coalesced save of the frame is written at its end).
    static std::uint64_t WritesAfterFrame()
    {
        // Call this before and after an action and compare the results: equal counts mean no save,
        // and one more means a single write. The first call also flushes earlier saves, which
        // keeps them out of the comparison.
        RunFrame();
        return Data().WriteCount();
    }

    // Holds the floors in the order of the rows given to Load. The vector grows while the scene is
    // built, so the address of an entry may be kept only after Load has returned.
    std::vector<BuiltFloor> m_Floors;
};

} // namespace FloorTests
