#pragma once

#include "ManagerSceneTest.h"
#include "TapDriver.h"

#include "core/managers/GameManager.h"
#include "game/scenes/GameScenes.h"

#include <engine/Input.h>
#include <engine/Scene.h>

#include <string>

// "SceneUI" as the game builds it, loaded into the game world on a 540x960 screen, with a tap driver.
class InterfaceSceneTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        QF::Game::Scenes::RegisterGameScenes();
    }

    static void LoadInterface()
    {
        Engine::SceneManager::LoadScene(std::string(QF::Core::Managers::GameManager::SCENE_UI));
        TapDriver::Wait(1); // the canvas is drawn once, so its objects can be hit
    }

    TapDriver m_Tap;
};
