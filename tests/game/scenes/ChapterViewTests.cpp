/*
 * Loads the interface scene and the first chapter's scene on top of it, then checks how the
 * cameras, the drag rig and the picking of world objects are joined. One fixture does the loading;
 * the tests then drive it with simulated taps, and in screenshot builds also with real SDL window
 * events and with pictures whose colours are sampled. The order matters throughout: rows are reset
 * or changed first, then the scenes are loaded, then the stages are initialized, and only after
 * some frames are positions read.
 */
#include "support/CaseName.h"
#include "support/InterfaceSceneTest.h"
#include "support/Screenshot.h"

#if defined(HOTEL_SCREENSHOT_DIR)
#include "engine_sdl/SdlEvents.h"

#include <SDL2/SDL.h>
#include <engine_sdl/SdlBackend.h>
#endif

#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"
#include "game/chapter/ChapterController.h"
#include "game/components/CameraSync.h"
#include "game/controllers/CameraController.h"
#include "game/controllers/InputController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/helpers/CameraPinchHelper.h"
#include "game/helpers/GameCameras.h"
#include "game/kit/GameLayers.h"
#include "game/stages/StageController.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_Stage.h>
#include <db/GameDatabase.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/Camera.h>
#include <engine/world/CameraBrain.h>
#include <engine/world/CameraZoomExtension.h>
#include <engine/world/DragPan.h>
#include <engine/world/Physics.h>
#include <engine/world/VirtualCamera.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using Engine::Physics;
using QF::Game::Kit::GameLayers;

// "SceneUI" and the first chapter's scene, loaded as the level manager loads them, its stages started.
class ChapterViewTest : public InterfaceSceneTest
{
protected:
    // HotelPictureTest unlocks floors in the shared database, so without the reset a later test in
    // the same process could find them open.
    void SetUp() override
    {
        Db::GameDatabase::ResetInstance(); // every test starts from the shipped rows
        InterfaceSceneTest::SetUp();
    }
    // Leaves the chapter three frames old with its stages running. Rows that should shape the
    // stages' first state are changed before this call, as HotelPictureTest does.
    void LoadChapter()
    {
        LoadInterface();
        Engine::SceneManager::LoadScene(DB_Chapter::GetEntity(0)->SceneName());
        StartStages();
        TapDriver::Wait(3);
    }
    static void StartStages()
    {
        // Needs a ChapterController instance, so it runs after LoadScene and before the first
        // frame.
        for (const auto& stage :
             QF::Game::Components::Chapter::ChapterController::Instance()->m_ListStageController)
            stage->Initialize();
    }
    // The lobby's floor and its reception desk, the first station of the chapter.
    static QF::Game::Components::Stations::Production::CentralAirport& Lobby()
    {
        // Takes the first floor of the first stage, so both lists must be filled: call it only
        // once the chapter is loaded.
        return *QF::Game::Components::Chapter::ChapterController::Instance()
                    ->m_ListStageController.front()
                    ->centralAirports.front();
    }
    static Engine::GameObject& Reception() { return *Lobby().gameObject().FindChild("Reception"); }
    // A little above the desk's foot, where a player taps it.
    static Engine::Vector2 ScreenOfReception()
    {
        // The result holds for the camera's present place only. A drag or a zoom makes it stale,
        // so the tests read it before they move the view.
        const Engine::Vector3 screen =
            Main().WorldToScreenPoint(Reception().transform().position() + Engine::Vector3{0.0f, 0.5f, 0.0f});
        return {screen.x, screen.y};
    }
    static Engine::Camera& Main() { return *QF::Game::Helpers::GameCameras::MainCamera(); }
    static std::vector<std::string> StageNames()
    {
        // One name for each stage row of the chapter; the camera test compares their number with
        // the number of camera bounds.
        std::vector<std::string> names;
        for (const auto& stage : DB_Chapter::GetEntity(0)->FillStage())
            names.push_back(stage->name());
        return names;
    }
};

TEST_F(ChapterViewTest, TheChapterSceneHoldsTheCamerasTheRigAndTheWorldInput)
{
    LoadChapter();
    // Looked up through the game's camera rows, then compared with the engine's own main camera:
    // two ways that must end at the same object.
    Engine::Camera* main = QF::Game::Helpers::GameCameras::MainCamera();
    ASSERT_NE(main, nullptr) << "the \"MainCamera\" row names the chapter's camera";
    EXPECT_EQ(Engine::Camera::main(), main) << "tagged main";
    EXPECT_NE(main->GetComponent<Engine::CameraBrain>(), nullptr);
    EXPECT_NE(main->GetComponent<QF::Game::Components::CameraSync>(), nullptr);
    Engine::Camera* worldUI = QF::Game::Helpers::GameCameras::WorldUICamera();
    ASSERT_NE(worldUI, nullptr) << "the \"WorldUICamera\" row";
    // Compared as a whole, so any further layer in the mask fails the test too.
    EXPECT_EQ(worldUI->cullingMask(), Physics::LayerBit(GameLayers::WorldUI));

    auto* controller = QF::Game::Controllers::CameraController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->DragCamera.Get(), nullptr);
    EXPECT_EQ(controller->brain.Get(), main->GetComponent<Engine::CameraBrain>());
    // One bounds entry for each stage: adding a stage row without its bounds in the scene breaks
    // this.
    EXPECT_EQ(controller->m_CameraBounds.size(), StageNames().size());

    Engine::GameObject* view = TapDriver::FindObject("DefaultCamera");
    ASSERT_NE(view, nullptr);
    auto* virtualCamera = view->GetComponent<Engine::VirtualCamera>();
    EXPECT_EQ(virtualCamera->priority(), 1) << "above an unfocused camera (0), below a focused one (3)";
    // This link is what lets a drag move the picture: DragPan moves its own object, the virtual
    // camera follows that object, and the main camera moves with it. The drag test below checks
    // both ends of the chain.
    EXPECT_EQ(virtualCamera->follow(), &controller->DragCamera->gameObject());
    auto* pinch = view->GetComponent<QF::Game::Helpers::CameraPinchHelper>();
    ASSERT_NE(pinch, nullptr);
    EXPECT_TRUE(pinch->clamp);
    EXPECT_EQ(pinch->clampMin, 10.0f);
    EXPECT_EQ(pinch->clampMax, 60.0f);
    // The helper must point at the zoom extension on its own object, and the controller at this
    // same helper, not merely at one of the right type.
    EXPECT_EQ(pinch->m_RigZoomExtension.Get(), view->GetComponent<Engine::CameraZoomExtension>());
    EXPECT_EQ(controller->m_CameraPinchHelper.Get(), pinch);

    auto* picker = QF::Game::ObjectPicker::Instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->m_MainCamera.Get(), main);
    EXPECT_EQ(picker->tapThreshold, 20.0f);
    EXPECT_EQ(picker->uiLayerMask, Physics::LayerBit(Engine::Layers::UI));
    EXPECT_EQ(picker->worldUILayerMask, Physics::LayerBit(GameLayers::WorldUI));
    // Only the Ground bit is tested here, as the world mask may hold further layers.
    EXPECT_NE(picker->worldLayerMask & Physics::LayerBit(Engine::Layers::Ground), 0u)
        << "the ground stops rays";
    EXPECT_NE(Engine::SceneManager::FindFirstActive<QF::Game::Controllers::InputController>(), nullptr);

    Engine::GameObject* lawn = TapDriver::FindObject("Lawn");
    ASSERT_NE(lawn, nullptr);
    // Ties in with the picker's mask above: the lawn stops rays only while it lies on a layer that
    // the mask holds.
    EXPECT_EQ(lawn->layer(), Engine::Layers::Ground);
}

TEST_F(ChapterViewTest, ATapOnTheReceptionOpensTheLobbysLevelWindowAndADragPansTheView)
{
    LoadChapter();
    // The screen point is worked out here, before the drag below shifts the camera.
    m_Tap.Tap(ScreenOfReception());
    TapDriver::Wait(1);
    EXPECT_TRUE(Lobby().IncrementalWindow->IsVisible());

    Engine::DragPan& drag = *QF::Game::Controllers::CameraController::Instance()->DragCamera.Get();
    // Both positions are copies. References would follow the drag and the comparisons below would
    // then compare a value with itself.
    const Engine::Vector3 before = drag.transform().position();
    const Engine::Vector3 cameraBefore = Main().transform().position();
    // The pointer travels 100 px to the left, well over the picker's tapThreshold of 20, so the
    // release must not count as a tap that changes the selection.
    m_Tap.Drag({270, 300}, {170, 300}, 10);
    TapDriver::Wait(2);
    EXPECT_GT(drag.transform().position().x, before.x) << "a drag to the left moves the view to the right";
    EXPECT_GT(Main().transform().position().x, cameraBefore.x) << "the camera follows";
    EXPECT_TRUE(Lobby().IncrementalWindow->IsVisible()) << "a drag is no tap: the selection stays";
}

#if defined(HOTEL_SCREENSHOT_DIR)
// The chapter in the game's window, on the display under Xvfb (else SDL's dummy video driver), driven by
// window events as SDL sends them.
class ChapterWindowTest : public ChapterViewTest
{
protected:
    // LoadChapter is not used here because it advances with TapDriver::Wait, while this fixture's
    // frames must also pump the window's events and present the picture. If the window fails to
    // open, googletest skips the test's body but still calls TearDown.
    void SetUp() override
    {
        ChapterViewTest::SetUp();
        // SDL chooses its video driver when video starts, so the variable has to be set before
        // Open.
        if (std::getenv("DISPLAY") == nullptr)
            SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(m_Backend.Open("Hotel", 540, 960, error)) << error;
        LoadInterface();
        Engine::SceneManager::LoadScene(DB_Chapter::GetEntity(0)->SceneName());
        StartStages();
        Frames(3);
    }
    void TearDown() override
    {
        // Closed before the base class tears down, the reverse of the order in SetUp.
        m_Backend.Close();
        ChapterViewTest::TearDown();
    }

    // One round is events in, one game frame, picture out, so events pushed before a call reach
    // the game in its first frame. A failed ASSERT here leaves only this helper; the calling test
    // goes on, marked as failed.
    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
        {
            ASSERT_TRUE(m_Backend.PumpEvents());
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
            m_Backend.Present();
        }
    }
    void SaveWindow()
    {
        // The folder may exist already: create_directories accepts that. A failed save is reported
        // without ending the test.
        std::string error;
        const std::filesystem::path folder = HOTEL_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(Engine::SavePng(m_Backend.Capture(), (folder / "chapter-window.png").string(), error))
            << error;
    }

    Engine::SdlBackend m_Backend{TestScreenshot::Fonts()};
};

TEST_F(ChapterWindowTest, AClickOnTheReceptionOpensItsFloorALeftDragPansAndTheWheelZooms)
{
    const Engine::Vector2 desk = ScreenOfReception();
    // Brings the pointer over the desk with no button held, so that the press starts there.
    EngineSdlTests::PushMotion(desk, false);
    EngineSdlTests::PushButton(SDL_MOUSEBUTTONDOWN, desk);
    // Press and release fall in different frames, so the game sees one frame with the button held
    // rather than both changes at once.
    Frames(1);
    EngineSdlTests::PushButton(SDL_MOUSEBUTTONUP, desk);
    Frames(2);
    EXPECT_TRUE(Lobby().IncrementalWindow->IsVisible());

    Engine::DragPan& drag = *QF::Game::Controllers::CameraController::Instance()->DragCamera.Get();
    const Engine::Vector3 before = drag.transform().position();
    EngineSdlTests::PushMotion({270, 300}, false);
    EngineSdlTests::PushButton(SDL_MOUSEBUTTONDOWN, {270, 300});
    Frames(1);
    // Ten motions of 10 px, from 260 down to 170, each in a frame of its own, so the pan is built
    // up step by step as with a real mouse.
    for (int x = 260; x >= 170; x -= 10)
    {
        EngineSdlTests::PushMotion({static_cast<float>(x), 300}, true);
        Frames(1);
    }
    EngineSdlTests::PushButton(SDL_MOUSEBUTTONUP, {170, 300});
    Frames(2);
    // The margin of 1 is about half the expected way, so the check proves a real pan without
    // depending on its exact length.
    EXPECT_GT(drag.transform().position().x, before.x + 1.0f) << "about 2 units for 100 px";

    auto& pinch =
        *TapDriver::FindObject("DefaultCamera")->GetComponent<QF::Game::Helpers::CameraPinchHelper>();
    // Read before the wheel turns: a notch multiplies the zoom, so the expected value is worked
    // out from this one.
    const float zoom = pinch.zoom;
    // Over the lawn: the lobby's open level window takes the wheel over it.
    EngineSdlTests::PushMotion({270, 850}, false);
    EngineSdlTests::PushWheel(1);
    Frames(2);
    EXPECT_NEAR(pinch.zoom, zoom * QF::Game::Helpers::CameraPinchHelper::kWheelZoomPerNotch, 1e-3f);
    // Saved last, so the picture shows the view after the pan and the zoom.
    SaveWindow();
}

// The first chapter as a new game has it (the lobby open, every other floor locked), and with every floor
// open and every other slot open: each station type's built look beside the locked one.
struct HotelPicture
{
    // Becomes part of the picture's file name, so two cases with the same name would overwrite
    // each other's file.
    std::string Name;
    bool Open = false;
};

using TestSupport::PrintTo;

class HotelPictureTest : public ChapterViewTest, public ::testing::WithParamInterface<HotelPicture>
{
protected:
    // The picture's colour a little above the foot of a station of the first chapter.
    static Engine::Rgba8 ColourOf(const Engine::RgbaImage& _pixels, int _stage, const std::string& _slot)
    {
        // The stage index counts from 0, and at() throws for a stage that doesn't exist. Only the
        // first floor of the stage is searched for the slot.
        const auto& stage =
            *QF::Game::Components::Chapter::ChapterController::Instance()->m_ListStageController.at(
                static_cast<std::size_t>(_stage));
        const Engine::GameObject& slot = *stage.centralAirports.front()->gameObject().FindChild(_slot);
        const Engine::Vector3 screen =
            Main().WorldToScreenPoint(slot.transform().position() + Engine::Vector3{0.0f, 1.1f, 0.0f});
        // Screen y grows upwards while the picture's rows count from the top, so y is turned over:
        // in a picture 960 px high, y = 100 is read from row 859.
        return _pixels.At(static_cast<int>(screen.x), _pixels.height - 1 - static_cast<int>(screen.y));
    }
};

TEST_P(HotelPictureTest, TheHotelAsTheRendererDrawsIt)
{
    TestScreenshot::UseRealFonts();
    for (const auto& stage : DB_Chapter::GetEntity(0)->FillStage())
        for (const auto& floor : stage->FillCentralAirport())
        {
            // Leaves the inner loop only. In the new game case this happens at the first floor of
            // each stage, so no row is changed.
            if (!GetParam().Open)
                break;
            floor->SetIsLocked(false);
            const auto slots = floor->FillAirport();
            // Opens slots 0, 2, 4 and so on. With five slots, 1 and 3 keep their shipped state.
            for (std::size_t i = 0; i < slots.size(); i += 2)
                slots[i]->SetIsLocked(false);
        }
    LoadChapter();
    TapDriver::WaitSeconds(1);
    std::string error;
    const auto pixels = TestScreenshot::Write(fmt::format("chapter-hotel-{0}.png", GetParam().Name), error);
    // Comes before the assertion, so a failed picture doesn't leave the real fonts switched on for
    // the tests that follow.
    TestScreenshot::UseDefaultFonts();
    ASSERT_TRUE(pixels.has_value()) << error;

    const Engine::Rgba8 desk = ColourOf(*pixels, 0, "Reception");
    // Blue must lead red by more than 40: with red at 100, blue needs at least 141. The sum is an
    // int, so it doesn't wrap at 255.
    EXPECT_GT(desk.b, desk.r + 40) << "the open reception is blue";
    // Index 1 is the second stage, whose floor is locked in a new game, so this one sample tells
    // the two cases apart.
    const Engine::Rgba8 room = ColourOf(*pixels, 1, "Room1");
    if (GetParam().Open)
        EXPECT_GT(room.b, room.r + 40) << "an open room is blue";
    else
        EXPECT_TRUE(room.r == room.g && room.g == room.b) << "a locked room is grey";
}

INSTANTIATE_TEST_SUITE_P(Chapter1, HotelPictureTest,
                         ::testing::Values(HotelPicture{"NewGame", false},
                                           HotelPicture{"EveryFloorOpen", true}),
                         TestSupport::CaseName());
#endif

} // namespace
