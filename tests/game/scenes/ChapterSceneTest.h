#pragma once

#include "game/floors/FloorSceneTest.h"
#include "support/InterfaceSceneTest.h"

#include "core/managers/SettingsManager.h"
#include "game/chapter/ChapterController.h"
#include "game/stages/StageController.h"

#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <MB_Stage.h>
#include <db/GameDatabase.h>
#include <engine/GameObject.h>
#include <engine/Scene.h>

#include <algorithm>
#include <string>

// The loaded chapter's parts, for the fixture below and for tables of cases.
namespace ChapterScene
{

inline QF::Game::Components::Chapter::ChapterController& Chapter()
{
    return *QF::Game::Components::Chapter::ChapterController::Instance();
}
inline QF::Game::Components::Stages::Upgrade::StageController& StageAt(int _index)
{
    return *Chapter().m_ListStageController.at(static_cast<std::size_t>(_index));
}
// The first floor of the stage.
inline FloorTests::CentralAirport& FloorAt(int _stage)
{
    return *StageAt(_stage).centralAirports.at(0);
}
// The slot of that name on the stage's first floor.
inline FloorTests::Station& SlotAt(int _stage, const std::string& _name)
{
    return *FloorAt(_stage).GetSlot(_name);
}

} // namespace ChapterScene

// "SceneUI", the managers a floor talks to with the settings manager, and a chapter scene as the game builds
// it; Start() starts its stages as the level manager does at a chapter load. The database is loaded anew for
// every test.
class ChapterSceneTest : public InterfaceSceneTest, public FloorTests::FloorWorld
{
protected:
    using ChapterController = QF::Game::Components::Chapter::ChapterController;
    using StageController = QF::Game::Components::Stages::Upgrade::StageController;
    using CentralAirport = FloorTests::CentralAirport;
    using FloorQueueController = FloorTests::FloorQueueController;
    using ProductionStationIncremental = FloorTests::ProductionStationIncremental;
    using Station = FloorTests::Station;
    using Station_Reception = FloorTests::Station_Reception;
    using Station_Rooms = FloorTests::Station_Rooms;
    using StationType = FloorTests::StationType;

    void SetUp() override
    {
        Db::GameDatabase::ResetInstance(); // every test starts from the shipped rows
        InterfaceSceneTest::SetUp();
        LoadInterface();
        Build("Managers",
              []
              {
                  AddManagers();
                  Engine::GameObject::Create("Settings")->AddComponent<QF::Core::Managers::SettingsManager>();
              });
        OpenChallenges();
    }

    static DB_Chapter::Ptr ChapterRow(int _index) { return DB_Chapter::GetEntity(_index); }
    // Builds the chapter's scene; its stages wait for Start().
    static Engine::Scene& LoadChapter(int _index = 0)
    {
        return *Engine::SceneManager::LoadScene(ChapterRow(_index)->SceneName());
    }
    static void Start()
    {
        for (const auto& stage : Chapter().m_ListStageController)
            stage->Initialize();
    }
    static ChapterController& Chapter() { return ChapterScene::Chapter(); }
    static StageController& StageAt(int _index) { return ChapterScene::StageAt(_index); }
    static CentralAirport& FloorAt(int _stage) { return ChapterScene::FloorAt(_stage); }
    bool Logged(const std::string& _text) const
    {
        return std::ranges::any_of(m_Log.Lines, [&_text](const auto& _line)
                                   { return _line.second.find(_text) != std::string::npos; });
    }
};
