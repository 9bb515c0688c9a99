/*
 * Runs world taps and floor purchases against a small built scene and checks what follows:
 * windows, feedbacks, cash, cameras and story conversations. SetUp builds the scene once per test
 * and leaves the tap targets in members. A test then turns a world position into a screen point
 * with ScreenOf, sends it through m_Tap and reads the result. Purchases call UnlockStation
 * directly, and waits let frames pass where an effect comes later than the call.
 */
#include "FloorSceneTest.h"
#include "game/controllers/WorldInputTest.h"
#include "support/Screenshot.h"

#include "game/floors/ObjectUnlockerChest.h"
#include "game/floors/Tip.h"
#include "game/helpers/GameCameras.h"
#include "game/kit/ObjectTemplates.h"
#include "game/kit/Style.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_PlayerSettings.h>
#include <DB_SharedPrefabs.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>
#include <engine/world/BoxCollider.h>
#include <engine/world/Camera.h>

#include <string>

namespace FloorTests
{
namespace
{

using QF::Game::Components::ObjectUnlockerChest;
using QF::Game::Components::Tip;
using QF::Game::Controllers::CameraController;
using QF::Game::Kit::GameLayers;
using QF::Game::Kit::ObjectTemplates;
using QF::Game::UI::Gameplay::UIPopupConversation;

// Edge length of a slot's box. With 2, the reception covers x -3 to -1 and y 2 to 4 and the room y
// 8 to 10, so the two targets never overlap, and the tip and chest at x 1.5 stand beside them.
constexpr float kSlotSize = 2.0f;
constexpr Engine::Vector3 kReceptionAt{-2.0f, 3.0f, 0.0f};
constexpr Engine::Vector3 kRoomAt{-2.0f, 9.0f, 0.0f};
constexpr Engine::Vector3 kTipPointAt{1.5f, 3.0f, -1.5f};
constexpr Engine::Vector3 kChestAt{1.5f, 8.0f, -1.5f};
constexpr Engine::Vector3 kLawnAt{1.5f, 5.5f, 0.0f};

// "SceneUI" and a chapter view over two floors of the first chapter (the open lobby, the locked rooms floor),
// each with one slot on screen as the player sees it: a box with its collider and tap target on "World".
// A tip pile and an unlock chest stand beside them, a lawn on "Ground" between. Taps go through
// Engine::Input only.
class FloorTapTest : public WorldInputTest, public FloorWorld
{
protected:
    // The order matters: the rows are reset before the base sets up, the managers exist before the
    // floors are built, and the slots get their layer and collider before Initialize runs on their
    // floors.
    void SetUp() override
    {
        Db::GameDatabase::ResetInstance(); // every test starts from the shipped rows
        WorldInputTest::SetUp();
        BuildWorld(
            [this]
            {
                AddManagers();
                m_Lobby = BuildFloor(FloorOf(0));
                m_Rooms = BuildFloor(FloorOf(1));
                Place(m_Lobby.Slot("Reception"), kReceptionAt);
                Place(m_Rooms.Slot("Room1"), kRoomAt);
                AddBox("Lawn", kLawnAt, Engine::Layers::Ground, false);
                Engine::GameObject& tipPoint = *Engine::GameObject::Create("TipPoint");
                tipPoint.transform().SetPosition(kTipPointAt);
                // The pile takes its position from the tip point it hangs under, while the chest
                // below has no parent and is moved itself.
                m_Tip = ObjectTemplates::Instantiate(DB_SharedPrefabs::E_Tip()->Prefab(), &tipPoint)
                            ->GetComponent<Tip>();
                Engine::GameObject& chest =
                    *ObjectTemplates::Instantiate(DB_SharedPrefabs::E_UnlockerChest()->Prefab(), nullptr);
                chest.transform().SetPosition(kChestAt);
                m_Chest = chest.GetComponent<ObjectUnlockerChest>();
            });
        OpenChallenges();
        m_Lobby.Floor->Initialize();
        m_Rooms.Floor->Initialize();
    }

    // Gives a slot what a tap needs to find it. Call it once per slot, as each call adds another
    // collider and tap target.
    static void Place(Station& _slot, Engine::Vector3 _at)
    {
        Engine::GameObject& object = _slot.gameObject();
        object.SetLayer(GameLayers::World);
        object.transform().SetPosition(_at);
        object.AddComponent<Engine::BoxCollider>()->SetSize({kSlotSize, kSlotSize, kSlotSize});
        object.AddComponent<QF::Game::SelectableObject>();
    }
    static UIPopupConversation& Conversation() { return *UIPopupConversation::Instance(); }

    BuiltFloor m_Lobby;
    BuiltFloor m_Rooms;
    // Found inside the BuildWorld callback, so both stay null until SetUp has run. The scene's
    // objects hold the components; the test only points at them.
    Tip* m_Tip = nullptr;
    ObjectUnlockerChest* m_Chest = nullptr;
};

TEST_F(FloorTapTest, TappingAStationOpensItsFloorsLevelWindowAndTappingAwayClosesIt)
{
    // The counters are attached before the tap, so the expected 1 is that tap's play alone.
    PlayCounter select;
    select.Watch(*m_Lobby.SelectFB);
    PlayCounter click;
    click.Watch(*m_Lobby.Slot("Reception").ClickIncrementalFB);

    m_Tap.Tap(ScreenOf(kReceptionAt));
    EXPECT_TRUE(m_Lobby.LevelWindow->IsVisible());
    EXPECT_EQ(select.Plays, 1);
    EXPECT_EQ(click.Plays, 1);

    m_Tap.Tap(ScreenOf(kLawnAt));
    EXPECT_FALSE(m_Lobby.LevelWindow->IsVisible()) << "the tap on the lawn deselected the reception";

    // Each floor has its own select feedback, so the locked floor needs a counter of its own. Its
    // level window must stay hidden, as a locked floor has no level to upgrade.
    PlayCounter lockedSelect;
    lockedSelect.Watch(*m_Rooms.SelectFB);
    m_Tap.Tap(ScreenOf(kRoomAt));
    EXPECT_EQ(lockedSelect.Plays, 1) << "a locked floor plays its tap";
    EXPECT_FALSE(m_Rooms.LevelWindow->IsVisible());
}

TEST_F(FloorTapTest, BuyingTheStage2FloorFocusesItsCameraAndTellsStoryConversation1Once)
{
    // Index 1 is the condition for the conversation; the next test buys the same floor at index 2
    // and hears nothing.
    DB_PlayerSettings::E_Default()->SetConversationIndex(1);
    Cash().SetBalance(1000);
    ASSERT_FALSE(Conversation().IsVisible());

    ASSERT_TRUE(m_Rooms.Floor->UnlockStation());

    EXPECT_EQ(Engine::VirtualCamera::HighestPriority(), m_Rooms.Camera)
        << "the floor's camera leads the view";
    // The conversation is looked for one frame after the purchase, not straight after the call.
    TapDriver::Wait(1);
    EXPECT_TRUE(Conversation().IsVisible());
    // The speech shown belongs to the index before the purchase, 1, while the stored index has
    // already moved on to 2. Together they show that the line is picked before the index rises.
    EXPECT_EQ(Conversation().m_CurrentSpeechData.m_ID, Conversation().m_SpeechDataList.at(1).m_ID);
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 2);

    TapDriver::WaitSeconds(3.0);
    EXPECT_EQ(m_Rooms.Camera->priority(), CameraController::kUnfocusPriority) << "the view handed back";
    // A low priority alone would not prove the handover, so another camera must also lead.
    EXPECT_NE(Engine::VirtualCamera::HighestPriority(), m_Rooms.Camera);
}

TEST_F(FloorTapTest, AnotherStageOrIndexTellsNoConversation)
{
    DB_PlayerSettings::E_Default()->SetConversationIndex(2);
    Cash().SetBalance(1000);

    ASSERT_TRUE(m_Rooms.Floor->UnlockStation());
    // The same single frame in which the conversation opens in the test above, so a hidden popup
    // here is not just a late one.
    TapDriver::Wait(1);

    EXPECT_FALSE(Conversation().IsVisible());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 2);
}

TEST_F(FloorTapTest, ATapOnATipPilePaysItOnce)
{
    // Three raises make one pile of 5 + 7 + 1 = 13, and 100 + 13 = 113. A second payout would give
    // 126.
    Cash().SetBalance(100);
    for (int amount : {5, 7, 1})
        m_Tip->IncreaseAmount(amount);
    const Engine::Vector2 pile = ScreenOf(m_Tip->transform().position() + Engine::Vector3{0.0f, 0.07f, 0.0f});

    m_Tap.Tap(pile);
    // Same screen point again: the emptied pile must neither pay nor count a second time. The
    // challenge counts collections, not coins, hence 1 and not 13.
    m_Tap.Tap(pile);

    EXPECT_EQ(Cash().Amount(), Db::BigInteger(113));
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_CollectTip()), 1);
}

TEST_F(FloorTapTest, AFingerOnAChestOpensItOnce)
{
    // Two separate signals are counted, the touch on the chest and its unlocking, because the
    // second tap must repeat neither.
    int interacted = 0;
    int unlocked = 0;
    m_Chest->SetOnInteracted([&] { ++interacted; });
    Engine::Connection opened = m_Chest->ActionChestUnlocked.Connect([&] { ++unlocked; });
    const Engine::Vector2 chest = ScreenOf(kChestAt + Engine::Vector3{0.0f, 0.2f, 0.0f});

    m_Tap.Tap(chest);
    m_Tap.Tap(chest);
    // Leaves time for a late second opening to show up in the counts.
    TapDriver::WaitSeconds(0.5);

    EXPECT_EQ(interacted, 1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(ChallengeSteps(DB_DailyChallengeType::E_OpenCrates()), 1);
}

#if defined(HOTEL_SCREENSHOT_DIR)
TEST_F(FloorTapTest, ThePilesAmountIsDrawnByTheWorldUICameraFacingIt)
{
    TestScreenshot::UseRealFonts();
    for (int amount : {5, 7, 1})
        m_Tip->IncreaseAmount(amount);
    TapDriver::Wait(2);

    const auto* canvas = m_Tip->gameObject().GetComponentInChildren<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Engine::Camera* worldUI = QF::Game::Helpers::GameCameras::WorldUICamera();
    ASSERT_NE(worldUI, nullptr);
    EXPECT_EQ(canvas->worldCamera(), &worldUI->canvasCamera());
    std::string error;
    const auto pixels = TestScreenshot::Write("floor-taps-world.png", error);
    // Put back before the assertion below, which would leave the test at once if the picture
    // failed.
    TestScreenshot::UseDefaultFonts();
    ASSERT_TRUE(pixels) << error;
    // The cream plate above the pile (screen y runs up, image rows down).
    const Engine::Vector2 plate = ScreenOf(m_Tip->tipAmountText->transform().position());
    const Engine::Rgba8 cream = Engine::Rgba8::From(QF::Game::Kit::Style::kPanel);
    int creamPixels = 0;
    // Scans 61 by 17 pixels, 1037 in all, around the amount. Rows are flipped: in an image 1000
    // high, screen y 300 is row 699. More than 100 exact matches are enough, since the digits
    // cover part of the plate.
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -30; dx <= 30; ++dx)
            if (pixels->At(static_cast<int>(plate.x) + dx,
                           pixels->height - 1 - static_cast<int>(plate.y) + dy) == cream)
                ++creamPixels;
    EXPECT_GT(creamPixels, 100) << "the plate around the amount";
}
#endif

} // namespace
} // namespace FloorTests
