#pragma once

#include "game/floors/FloorSceneTest.h"

#include "game/kit/Node.h"
#include "game/kit/Style.h"
#include "game/kit/Widgets.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionWindows.h"
#include "game/missions/UIButtonMission.h"
#include "game/missions/UIPopupMissionItem.h"
#include "game/missions/UIPopupMissions.h"

#include <DB_MissionData.h>
#include <DB_MissionType.h>
#include <DB_Missions.h>
#include <DB_PlayerProgress.h>
#include <engine/ui/RectTransform.h>

#include <memory>
#include <string>
#include <vector>

namespace MissionTests
{

using QF::Game::Components::Missions::MissionManager;
using QF::Game::Components::Missions::UI::UIButtonMission;
using QF::Game::Components::Missions::UI::UIPopupMissionItem;
using QF::Game::Components::Missions::UI::UIPopupMissions;

// The floor managers with the real mission manager, the missions popup and the heads-up mission button as
// the game builds them, and real floors of the first chapter's stages.
class MissionSceneTest : public FloorTests::FloorSceneTest
{
protected:
    // Loads the scene with the first floors of these stages of the first chapter (none: no floor), then
    // runs the chapter load's mission steps: the manager's initialisation, then the popup's.
    void LoadMissions(const std::vector<int>& _stages = {})
    {
        std::vector<DB_CentralAirport::Ptr> floors;
        for (const int stage : _stages)
            floors.push_back(FloorOf(stage));
        LoadMissionFloors(floors);
    }
    void LoadMissionFloors(const std::vector<DB_CentralAirport::Ptr>& _floors)
    {
        m_Floors.clear();
        Build(
            "MissionScene",
            [this, _floors]
            {
                AddManagers();
                Engine::GameObject::Create("Camera")->AddComponent<QF::Game::Controllers::CameraController>();
                for (const auto& floor : _floors)
                    m_Floors.push_back(BuildFloor(floor));
                QF::Game::Kit::Node canvas = QF::Game::Kit::Node::Create("Canvas");
                QF::Game::Components::Missions::UI::BuildMissionsPopup(canvas);
                QF::Game::Kit::Node node = canvas.Child("BtnMission").At({1, 1}, {150, 150}, {-100, -300});
                auto& button = node.Add<UIButtonMission>();
                QF::Game::Kit::DressIconButton(button, node, "icon/missions", QF::Game::Kit::Style::kPanel);
                QF::Game::Components::Missions::UI::BuildMissionButtonContainer(
                    button,
                    QF::Game::Kit::Node(*button.Container->GetComponent<Engine::UI::RectTransform>()));
                m_Button = &button;
            });
        OpenChallenges();
        for (const FloorTests::BuiltFloor& floor : m_Floors)
            floor.Floor->Initialize();
        RunChapterLoad();
    }

    // What every chapter load runs for the missions.
    static void RunChapterLoad()
    {
        Manager().StartRoutine(Manager().DOInitialization());
        RunFrame();
        Popup().Initialize();
    }

    static MissionManager& Manager() { return *MissionManager::Instance(); }
    static UIPopupMissions& Popup() { return *UIPopupMissions::Instance(); }
    UIButtonMission& Button() const { return *m_Button; }
    static void RunSeconds(double _seconds)
    {
        for (int i = 0; i < static_cast<int>(_seconds * 60.0 + 0.5); ++i)
            RunFrame();
    }

    // A mission of no chapter.
    static DB_MissionData::Ptr NewMission(const DB_Stage::Ptr& _stage, const DB_MissionType::Ptr& _type,
                                          int _required, int _completed = 0)
    {
        return DB_MissionData::NewEntity(
            [&](DB_MissionData& _row)
            {
                _row.SetStation(_stage);
                _row.SetMissionType(_type);
                _row.SetRequiredAmount(_required);
                _row.SetCompletedAmount(_completed);
            });
    }
    static float LineY(const UIPopupMissionItem& _line)
    {
        return _line.GetComponent<Engine::UI::RectTransform>()->anchoredPosition().y;
    }

    UIButtonMission* m_Button = nullptr;
};

} // namespace MissionTests
