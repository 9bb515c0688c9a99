#pragma once

#include "ManagerSceneTest.h"
#include "TapDriver.h"

#include "core/managers/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <engine/Input.h>
#include <engine/Scene.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/cloud/DirectoryCloudStore.h>

#include <memory>
#include <string>
#include <vector>

// The whole game as a player starts it (start scene, "SceneUI", the first chapter) on a 540x960 screen, over
// fresh simulated services and a private data folder, with a mouse that clicks through Engine::Input.
class RunningGameTest : public ManagerSceneTest
{
protected:
    using GameManager = QF::Core::Managers::GameManager;

    // Start-up with instant services takes about 6 s, the first conversation about 2 s of taps.
    static constexpr int kStartUpFrames = 60 * 30;
    // Anywhere on the story panel: every tap there belongs to the conversation.
    static constexpr Engine::Vector2 kStoryTap{270, 480};

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Engine::Screen::SetSize(540, 960);
        Platform::DirectoryCloudStoreOptions cloud;
        cloud.Folder = (m_Folder / "cloud").string();
        Platform::CloudKeyValueStore::SetInstance(std::make_shared<Platform::DirectoryCloudStore>(cloud));
        QF::Game::Scenes::RegisterGameScenes();
    }

    // Launches the start scene and runs until start-up has ended in game state Game.
    static bool StartGame()
    {
        Engine::SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName));
        return TapDriver::WaitUntil(
            []
            {
                const GameManager* game = GameManager::Instance();
                return game != nullptr && game->InitState == GameManager::eInitState::Initialized &&
                       game->GameState == GameManager::eGameState::Game;
            },
            kStartUpFrames);
    }

    // Clicks through the story conversation that the first chapter starts with, until its popup has closed.
    bool FinishConversation()
    {
        using QF::Game::UI::Gameplay::UIPopupConversation;
        if (!TapDriver::WaitUntil(
                [] {
                    return UIPopupConversation::Instance() != nullptr &&
                           UIPopupConversation::Instance()->IsVisible();
                },
                kStartUpFrames))
            return false;
        for (int tap = 0; tap < 40 && UIPopupConversation::Instance()->IsVisible(); ++tap)
        {
            m_Mouse.Tap(kStoryTap);
            TapDriver::Wait(1);
        }
        // The popup's hide and the starter's end.
        TapDriver::Wait(2);
        return !UIPopupConversation::Instance()->IsVisible();
    }

    // The game setting IsTutorialEnabled kept off from the next frame on, as `hotel --no-tutorial` keeps it.
    static void SwitchTutorialOff() { QF::Game::Scenes::KeepTutorialOff(); }

    static GameManager& Game() { return *GameManager::Instance(); }

    TapDriver m_Mouse{TapDriver::eVia::Mouse};
};
