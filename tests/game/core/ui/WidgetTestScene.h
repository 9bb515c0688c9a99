/*
 * Builds a small but complete game scene for widget tests and turns components into screen taps. A
 * test calls BuildWidgets first; it creates the event system, wallet and shop screen, then the
 * canvas with the test's widgets, and last the top layer and the UI manager that points to it. The
 * balance and top-layer helpers go through the managers' instances, so they work only after that
 * build.
 */
#pragma once

#include "support/ManagerSceneTest.h"
#include "support/TapDriver.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/kit/Node.h"
#include "game/kit/Style.h"
#include "game/managers/UIManager.h"
#include "game/ui/screens/UIScreenShop.h"

#include <engine/GameObject.h>
#include <engine/Input.h>
#include <engine/Scene.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/GraphicRaycaster.h>
#include <engine/ui/InputModule.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/world/Gestures.h>

#include <functional>
#include <string>

// A canvas at the 1080x1920 reference on a 540x960 screen with the game's wallet, a UI manager whose top
// layer is the canvas's last child, and the shop screen; the test builds its widgets under the canvas
// (`_build`), inside the scene build, so their hooks see what it set. Input through a tap driver.
class WidgetTestScene : public ManagerSceneTest
{
protected:
    using CurrencyBalance = QF::Core::Data::Local::Wallet::CurrencyBalance;
    using Node = QF::Game::Kit::Node;

    void SetUp() override
    {
        // The base sets up first, then the screen takes half the reference size in both
        // directions.
        ManagerSceneTest::SetUp();
        Engine::Screen::SetSize(540, 960);
    }

    static void BuildWidgets(const std::function<void(Node _canvas)>& _build)
    {
        Build("Widgets",
              [_build]
              {
                  Engine::GameObject* events = Engine::GameObject::Create("EventSystem");
                  events->AddComponent<Engine::UI::EventSystem>();
                  events->AddComponent<Engine::UI::InputModule>();
                  events->AddComponent<Engine::Gestures>();
                  Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                  wallet->AddComponent<QF::Core::Managers::WalletManager>();
                  // Called once the wallet manager is on the object and before the test's widgets
                  // are built.
                  QF::Core::Managers::WalletManager::CreateBalances(*wallet);
                  Engine::GameObject::Create("UIScreenShop")
                      ->AddComponent<QF::Game::UI::Screens::Shop::UIScreenShop>();

                  Node canvas = Node::Create("Canvas");
                  canvas.Add<Engine::UI::Canvas>();
                  auto& scaler = canvas.Add<Engine::UI::CanvasScaler>();
                  // At 540 pixels for 1080 units the scale is 0.5, so a widget 200 units wide
                  // covers 100 pixels.
                  scaler.SetUiScaleMode(Engine::UI::eScaleMode::ScaleWithScreenSize);
                  scaler.SetReferenceResolution(
                      {QF::Game::Kit::Style::kReferenceWidth, QF::Game::Kit::Style::kReferenceHeight});
                  canvas.Add<Engine::UI::GraphicRaycaster>();
                  // The first child, so it draws behind the widgets that `_build` adds.
                  canvas.Child("Sky").Image("ui/white", QF::Game::Kit::Style::kSkyTop);
                  _build(canvas);
                  // Created after `_build`, because later siblings draw on top; made earlier, it
                  // would lie under the test's widgets.
                  Node top = canvas.Child("TopLayer");
                  auto& manager =
                      *Engine::GameObject::Create("UIManager")->AddComponent<QF::Game::Managers::UIManager>();
                  // Set within the build, so the manager's hooks already see the layer.
                  manager.topLayerTransform = &top.Rect();
              });
        TapDriver::Wait(1);
    }

    // Returns a reference into the wallet. The result of the lookup is dereferenced unchecked, so
    // the currency must be one that has a balance.
    static CurrencyBalance& Balance(const std::string& _currency)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_currency);
    }
    static Engine::UI::RectTransform& TopLayer()
    {
        return *QF::Game::Managers::UIManager::Instance()->topLayerTransform;
    }

    // Taps the middle of a component's rectangle as the canvas draws it.
    void TapOn(const Engine::Component& _component)
    {
        const auto* rect = _component.GetComponent<Engine::UI::RectTransform>();
        Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(_component.gameObject());
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(canvas, nullptr);
        // The rectangle is converted to screen pixels, so the canvas scale is already included: a
        // centre at 540, 960 in reference units is tapped at 270, 480.
        m_Tap.Tap(Engine::UI::RectTransformUtility::ScreenRect(*rect, canvas->eventCamera()).center());
    }

    TapDriver m_Tap;
};
