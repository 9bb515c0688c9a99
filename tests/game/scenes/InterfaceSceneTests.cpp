/*
 * Checks the interface scene as a whole: that each window in the game's table has a usable object
 * tree, that the UI manager lists no window the table lacks, and that the canvas is drawn by the
 * camera its database row names. Two further tests show the sample popup, one to close it by a tap
 * and one, in screenshot builds, to measure its place inside a safe area. Each test calls
 * LoadInterface before it asks for an instance, since the windows live in that scene.
 */
#include "support/InterfaceSceneTest.h"
#include "support/Screenshot.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Popup/UIPopup.h"
#include "core/ui/Screen/UISafeArea.h"
#include "game/managers/UIManager.h"
#include "game/scenes/InterfaceScene.h"
#include "game/ui/popups/UIPopupSample.h"

#include <DB_GameCamera.h>
#include <engine/IdentifiedObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Image.h>
#include <engine/world/Camera.h>
#include <engine/world/Physics.h>

#include <set>
#include <string>
#include <vector>

namespace
{

using QF::Game::Scenes::InterfaceWindow;
using QF::Game::UI::Popups::UIPopupSample;
using UIElement = QF::UI::Core::Components::Element::UIElement;
using QF::UI::Core::Components::UISafeArea;

// What every window of the interface must have, whatever it shows.
void CheckWindowTree(const InterfaceWindow& _window, UIElement& _element)
{
    // Adds the window's name to each failure below, as the calls come from a loop. The checks are
    // EXPECTs, so one run reports the faults of all windows.
    SCOPED_TRACE(std::string(_window.Name));
    EXPECT_EQ(_element.gameObject().name, _window.Name) << "the window's object is named after its type";
    EXPECT_NE(Engine::UI::Canvas::Find(_element.gameObject()), nullptr) << "under a canvas";
    EXPECT_FALSE(_element.GetComponentsInChildren<UISafeArea>(true).empty()) << "a safe area on its content";
    EXPECT_NE(_element.Container.Get(), nullptr) << "a container switched by the element";
    for (Engine::UI::Image* image : _element.GetComponentsInChildren<Engine::UI::Image>(true))
        EXPECT_FALSE(image->sprite().empty()) << image->gameObject().name << " has no sprite key";
}

TEST_F(InterfaceSceneTest, EveryWindowHasItsTreeAndEveryListedWindowIsReachable)
{
    LoadInterface();
    ASSERT_FALSE(QF::Game::Scenes::InterfaceWindows().empty());
    std::set<const UIElement*> reached;
    for (const InterfaceWindow& window : QF::Game::Scenes::InterfaceWindows())
    {
        UIElement* element = window.Instance();
        // Ends the whole test on a missing window, because the next line dereferences it.
        ASSERT_NE(element, nullptr) << window.Name << " has no instance in \"SceneUI\"";
        CheckWindowTree(window, *element);
        // Must stay above the popup check: screens skip the rest of the loop, yet the manager's
        // screen list is compared with this set too.
        reached.insert(element);
        if (!window.IsPopup)
            continue;
        // A closeable popup needs its close button and its background.
        auto* sample = dynamic_cast<UIPopupSample*>(element);
        // The cast gives null for a popup of another type, which then has no close button to
        // prove.
        if (sample != nullptr && sample->isCloseable)
        {
            EXPECT_NE(sample->buttonClose.Get(), nullptr) << window.Name;
            EXPECT_NE(sample->imgBackground.Get(), nullptr) << window.Name;
        }
    }
    const auto* manager = QF::Game::Managers::UIManager::Instance();
    ASSERT_NE(manager, nullptr) << "the UI manager lives in \"SceneUI\"";
    // Goes from the manager's lists to the table and compares addresses, so a listed second copy
    // of a known window fails as well.
    for (const auto* list : {&manager->PopupList(), &manager->ScreenList()})
        for (const auto& listed : *list)
        {
            ASSERT_NE(listed.Get(), nullptr);
            EXPECT_TRUE(reached.contains(listed.Get()))
                << listed->gameObject().name << " is listed but unknown";
        }
    EXPECT_NE(manager->topLayerTransform.Get(), nullptr);
}

TEST_F(InterfaceSceneTest, TheCanvasIsDrawnByTheUICameraOfItsRow)
{
    LoadInterface();
    const auto row = DB_GameCamera::E_UICamera();
    ASSERT_NE(row, nullptr);
    // The row gives the identified scene object, not the camera itself, so the camera is fetched
    // from it as a component.
    Engine::IdentifiedObject* identified = row->Camera();
    ASSERT_NE(identified, nullptr) << "the row's scene object is in \"SceneUI\"";
    auto* camera = identified->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic());
    // The chapter test expects its own camera to be the engine's main one while this scene is
    // loaded too, so this one must not carry the tag.
    EXPECT_FALSE(camera->taggedMain());
    EXPECT_EQ(camera->cullingMask(), Engine::Physics::LayerBit(Engine::Layers::UI));
    auto* sample = UIPopupSample::Instance();
    ASSERT_NE(sample, nullptr);
    Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(sample->gameObject());
    ASSERT_NE(canvas, nullptr);
    // Asked of the root, since the canvas found above the popup may be nested in another one.
    EXPECT_EQ(canvas->rootCanvas().renderMode(), Engine::UI::eRenderMode::ScreenSpaceCamera);
    // Compares addresses: it must be this very camera, not one with equal settings.
    EXPECT_EQ(canvas->rootCanvas().worldCamera(), &camera->canvasCamera());
}

TEST_F(InterfaceSceneTest, ATapOnTheBackgroundClosesTheSamplePopupOnceItsDelayHasRun)
{
    LoadInterface();
    UIPopupSample& sample = *UIPopupSample::Instance();
    sample.Show(true);
    // Waits out the close button's delay; the assertion below makes sure of it before the tap.
    TapDriver::WaitSeconds(0.6);
    ASSERT_TRUE(sample.buttonClose->IsVisible());
    m_Tap.Tap({30, 30});
    // No frame is run after the tap, so the popup must already be hidden when Tap returns.
    EXPECT_FALSE(sample.IsVisible());
}

#if defined(HOTEL_SCREENSHOT_DIR)
TEST_F(InterfaceSceneTest, TheSamplePopupInsideANotchAndTheBannerBand)
{
    TestScreenshot::UseRealFonts();
    // A 40 px notch at the top, a 34 px home bar below.
    Engine::Screen::SetSafeArea({0, 34, 540, 886});
    LoadInterface();
    UIPopupSample& sample = *UIPopupSample::Instance();
    sample.Show(true);
    sample.safeArea->SetBannerHeight(QF::UI::Core::Components::BANNER_HEIGHT);
    TapDriver::WaitSeconds(0.7);
    ASSERT_TRUE(sample.buttonClose->IsVisible()) << "the close button after its delay";
    std::string error;
    const auto pixels = TestScreenshot::Write("sceneui-sample-popup.png", error);
    // Back to the default fonts before the assertion can end the test.
    TestScreenshot::UseDefaultFonts();
    ASSERT_TRUE(pixels) << error;
    // The band and the notch stay dimmed: the panel's middle is raised by half of (34 + 168 - 40) px.
    const auto& area = sample.safeArea->rectTransform();
    // Anchors are fractions of the 960 px height, counted from below. The lower edge lies at 34 +
    // 168 = 202 px (about 0.2104), the upper one at 34 + 886 = 920 px (about 0.9583). Their middle
    // is 561 px, 81 above the screen's middle of 480.
    EXPECT_NEAR(area.anchorMin().y, (34.0f + 168.0f) / 960.0f, 1e-6f);
    EXPECT_NEAR(area.anchorMax().y, 920.0f / 960.0f, 1e-6f);
}
#endif

} // namespace
