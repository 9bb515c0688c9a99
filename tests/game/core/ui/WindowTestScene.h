#pragma once

#include "support/ManagerSceneTest.h"
#include "support/TapDriver.h"

#include "core/ui/Popup/UIPopup.h"
#include "core/ui/Screen/UIScreen.h"
#include "game/kit/Windows.h"
#include "game/managers/UIManager.h"

#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Scene.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/InputModule.h>
#include <engine/world/Gestures.h>

#include <string>

class TestPopup : public QF::UI::Core::Components::Popup::UIPopup<TestPopup>
{
public:
    int initializeCount = 0;
    void Initialize() override { ++initializeCount; }
};

class OtherPopup : public QF::UI::Core::Components::Popup::UIPopup<OtherPopup>
{
public:
    void Initialize() override {}
};

class TestScreen : public QF::UI::Core::Components::Screen::UIScreen<TestScreen>
{
};

// How the test scene's popup is set up before its hooks run.
struct PopupSetup
{
    float closeButtonDelay = 0.5f;
    bool isCloseable = true;
};

// A canvas built with the game's window tools: TestPopup and OtherPopup, a TestScreen and a UI manager
// listing them, loaded as the scene "Windows".
inline void BuildWindowScene(PopupSetup _setup = {})
{
    Engine::SceneManager::RegisterScene(
        "Windows",
        [_setup](Engine::Scene&)
        {
            Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
            events->AddComponent<Engine::UI::EventSystem>();
            events->AddComponent<Engine::UI::InputModule>();
            events->AddComponent<Engine::Gestures>();
            namespace Kit = QF::Game::Kit;
            Kit::Node canvas = Kit::Node::Create("Canvas");
            canvas.Add<Engine::UI::Canvas>();
            auto& scaler = canvas.Add<Engine::UI::CanvasScaler>();
            scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
            scaler.SetReferenceResolution({1080, 1920});
            canvas.Add<Engine::UI::GraphicRaycaster>();
            auto& screen = Kit::MakeScreen<TestScreen>(canvas, "TestScreen");
            auto& popup = Kit::MakePopup<TestPopup>(canvas, "TestPopup", "Test", {800, 600});
            popup.closeButtonDelay = _setup.closeButtonDelay;
            popup.isCloseable = _setup.isCloseable;
            auto& other = Kit::MakePopup<OtherPopup>(canvas, "OtherPopup", "Other", {700, 500});
            auto& manager =
                *Engine::GameObject::Create("UIManager")->AddComponent<QF::Game::Managers::UIManager>();
            manager.popupList = {&popup, &other};
            manager.screenList = {&screen};
        });
    Engine::SceneManager::LoadScene("Windows");
    TapDriver::Wait(1);
}

// The window scene on a 540x960 screen, the popup shown over the screen, input through a tap driver.
class WindowTestScene : public ManagerSceneTest
{
protected:
    using UIManager = QF::Game::Managers::UIManager;

    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Engine::Screen::SetSize(540, 960);
    }

    static void BuildWindows(PopupSetup _setup = {}) { BuildWindowScene(_setup); }

    static TestPopup& Popup() { return *TestPopup::Instance(); }
    static OtherPopup& Other() { return *OtherPopup::Instance(); }
    static TestScreen& Screen() { return *TestScreen::Instance(); }
    static UIManager& Manager() { return *UIManager::Instance(); }

    // A point of the dimmed background, away from the panel: the bottom-left corner of the screen.
    static Engine::Vector2 BackgroundPoint() { return {20, 20}; }

    TapDriver m_Tap;
};
