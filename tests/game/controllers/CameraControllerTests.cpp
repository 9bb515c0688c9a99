/*
 * Checks how the camera controller takes the view away from the player and gives it back. It does
 * so by raising another virtual camera's priority, by moving the drag-pan's own transform onto a
 * target, or by playing the conversation due at a chapter's start. The longer operations return a
 * task; the tests step time with TapDriver and look at priority, blend time, the pan's enabled
 * state and the number of callbacks along the way. Disabling the controller or unloading the
 * popup's scene in mid-task must leave the view usable and skip the work that was to follow. For
 * conversations, the progress and settings rows decide what plays and whether it is counted.
 */
#include "WorldInputTest.h"

#include "game/controllers/CameraController.h"
#include "game/ui/gameplay/UIPopupConversation.h"
#include "support/CaseName.h"

#include <DB_PlayerProgress.h>
#include <DB_PlayerSettings.h>
#include <engine/world/CameraBrain.h>
#include <engine/world/DragPan.h>
#include <engine/world/Rotations.h>
#include <engine/world/VirtualCamera.h>

#include <ostream>

namespace
{

using QF::Game::Controllers::CameraController;
using QF::Game::UI::Gameplay::UIPopupConversation;

// The chapter view with one more virtual camera at priority 0 (a floor's) and a target object to move to.
class CameraControllerTest : public WorldInputTest
{
protected:
    void SetUp() override
    {
        WorldInputTest::SetUp();
        // BuildWorld() creates the chapter view first, then runs this callback and waits three
        // frames, so the controller, its pan and its brain exist before a test body starts.
        BuildWorld(
            []
            {
                Engine::GameObject& floor = *Engine::GameObject::Create("FloorCamera");
                floor.AddComponent<Engine::VirtualCamera>()->SetPriority(0);
                // Away from the default view centre at (0, 6, 0), so that a move changes both x
                // and y and can be measured.
                Engine::GameObject::Create("Target")->transform().SetPosition({4, 3, 0});
            });
    }
    // These helpers dereference what they find without a check, so they work only once the world
    // has been built.
    static CameraController& Controller() { return *CameraController::Instance(); }
    static Engine::DragPan& Drag() { return *Controller().DragCamera.Get(); }
    static Engine::VirtualCamera& FloorCamera()
    {
        return *TapDriver::FindObject("FloorCamera")->GetComponent<Engine::VirtualCamera>();
    }
    static Engine::GameObject& Target() { return *TapDriver::FindObject("Target"); }
};

TEST_F(CameraControllerTest, FocusAndUnFocusSetThePriorityAndTheBlendTimeEvenWithoutACamera)
{
    Engine::CameraBrain& brain = *Controller().brain.Get();
    // Focus raises the camera from 0 to 3, and UnFocus puts it back to 0. The second argument is
    // written to the brain as its default blend time in both directions.
    Controller().Focus(&FloorCamera(), 2.5f);
    EXPECT_EQ(FloorCamera().priority(), 3);
    EXPECT_FLOAT_EQ(brain.defaultBlendTime(), 2.5f);
    Controller().UnFocus(&FloorCamera(), 1.5f);
    EXPECT_EQ(FloorCamera().priority(), 0);
    EXPECT_FLOAT_EQ(brain.defaultBlendTime(), 1.5f);
    // With no camera there is no priority to change, yet the blend time is still applied.
    Controller().Focus(nullptr, 0.5f);
    EXPECT_FLOAT_EQ(brain.defaultBlendTime(), 0.5f);
}

TEST_F(CameraControllerTest, DelayedFocusHoldsTheCameraForItsDelayThenUnfocusesRunsTheActionAndFreesThePan)
{
    int actions = 0;
    // The 2 is the blend time handed to the brain and the 3 is how long the camera is held. The
    // pan and the priority change inside the call itself, as the next checks run before any frame
    // has passed.
    const auto task = Controller().DelayedFocus(&FloorCamera(), 2, 3, [&actions] { ++actions; });
    EXPECT_FALSE(Drag().enabled());
    EXPECT_EQ(FloorCamera().priority(), 3);
    EXPECT_FLOAT_EQ(Controller().brain->defaultBlendTime(), 2.0f);

    // The two waits bracket the end of the hold: 2.9 s is just before it and 2.9 + 0.2 = 3.1 s
    // just after. The blend time is not added to the hold, otherwise the task would still be
    // running at 3.1 s.
    TapDriver::WaitSeconds(2.9);
    EXPECT_EQ(FloorCamera().priority(), 3);
    EXPECT_FALSE(Drag().enabled());
    EXPECT_EQ(actions, 0);

    TapDriver::WaitSeconds(0.2);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(FloorCamera().priority(), 0);
    // The action runs once, and only after the hold. It had not run at 2.9 s.
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Drag().enabled());
}

TEST_F(CameraControllerTest, MoveFocusCameraFollowsAMovingTargetAndLandsExactlyOnIt)
{
    const Engine::Vector3 start = Drag().transform().position();
    // A turn the view does not start with, so the rotation check at the end shows that the view
    // took over the target's rotation along with its position.
    Target().transform().SetRotation(Engine::Quaternion::Euler({0, 90, 0}));
    int actions = 0;
    // One second of blend and no delay, so the move begins at once. The flag and the disabled pan
    // are already visible when the call returns.
    const auto task = Controller().MoveFocusCamera(&Target(), 1, 0, [&actions] { ++actions; });
    EXPECT_TRUE(Controller().isMovingCamera);
    EXPECT_FALSE(Drag().enabled());

    int frames = 0;
    bool halfway = false;
    // The limit of 120 frames is twice the expected length. A move that never ends therefore fails
    // the assertion below instead of hanging the test.
    while (!task.IsDone() && frames < 120)
    {
        // The target walks 0.02 units a frame to the right.
        Target().transform().SetPosition(Target().transform().position() + Engine::Vector3{0.02f, 0, 0});
        // The target moves before the frame runs, so the controller's last step sees the final
        // position. That is what makes the exact comparisons below possible.
        TapDriver::Wait(1);
        ++frames;
        if (frames == 30)
        {
            // After 30 frames the target has walked from x = 4 to 4.6. The view must be strictly
            // between its start and that point, which rules out both a jump at the beginning and
            // one at the end.
            const Engine::Vector3 now = Drag().transform().position();
            halfway = now.x > start.x && now.x < Target().transform().position().x;
        }
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_NEAR(frames, 60, 2) << "one second of frames";
    EXPECT_TRUE(halfway) << "on the way at half a second";
    const Engine::Vector3 landed = Drag().transform().position();
    // Over about 60 frames the target walks 60 * 0.02 = 1.2 units, to roughly x = 5.2. A
    // controller that remembered the position from the call would land on 4 and fail here. The
    // comparison is exact because the view has to end on the target, not merely near it.
    const Engine::Vector3 goal = Target().transform().position();
    EXPECT_EQ(landed.x, goal.x);
    EXPECT_EQ(landed.y, goal.y);
    EXPECT_EQ(landed.z, goal.z);
    EXPECT_EQ(Drag().transform().rotation(), Target().transform().rotation());
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(Drag().enabled());
    EXPECT_FALSE(Controller().isMovingCamera);
}

// The parameter is the blend time in seconds. Both values leave no time to interpolate over.
class MoveJumpTest : public CameraControllerTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(MoveJumpTest, ABlendOfZeroOrLessJumpsOntoTheTargetOnceTheDelayHasRun)
{
    const Engine::Vector3 start = Drag().transform().position();
    const auto task = Controller().MoveFocusCamera(&Target(), GetParam(), 0.5f, {});
    // The delay is 0.5 s: at 0.45 s the view has not moved, and at 0.45 + 0.1 = 0.55 s it is on
    // the target. A blend without duration skips the movement but not the delay. The empty
    // callback passed above has to be accepted as well.
    TapDriver::WaitSeconds(0.45);
    EXPECT_EQ(Drag().transform().position().x, start.x);
    TapDriver::WaitSeconds(0.1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(Drag().transform().position().x, 4.0f);
    EXPECT_EQ(Drag().transform().position().y, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Blends, MoveJumpTest, ::testing::Values(0.0f, -1.0f),
                         [](const ::testing::TestParamInfo<float>& _info)
                         { return _info.param == 0.0f ? std::string("Zero") : std::string("Negative"); });

TEST_F(CameraControllerTest, ADisableCancellingDelayedFocusHandsTheViewBack)
{
    int actions = 0;
    auto task = Controller().DelayedFocus(&FloorCamera(), 2, 3, [&actions] { ++actions; });
    TapDriver::WaitSeconds(1);
    // One second into a hold of three, so the camera is still focused and the pan is off when the
    // cancel arrives.
    Controller().SetEnabled(false);
    // Leaves one frame for the cancelled task to finish and restore the view.
    TapDriver::Wait(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(FloorCamera().priority(), 0) << "the focused camera goes back to 0";
    EXPECT_TRUE(Drag().enabled()) << "the player can pan again";
    EXPECT_EQ(actions, 0) << "a cancelled focus skips its action";

    // Enabled again, the controller works with a fresh source.
    Controller().SetEnabled(true);
    // Starting again must not inherit the earlier cancel. The hold is 0.5 s, so 0.6 s is enough,
    // and the count reaches 1 only because the cancelled run added nothing.
    const auto again = Controller().DelayedFocus(&FloorCamera(), 2, 0.5f, [&actions] { ++actions; });
    TapDriver::WaitSeconds(0.6);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(actions, 1);
}

TEST_F(CameraControllerTest, ADisableCancellingMoveFocusCameraInItsDelayHandsTheViewBack)
{
    const Engine::Vector3 start = Drag().transform().position();
    int actions = 0;
    // One second of blend after one second of delay. The disable at 0.5 s falls within the delay,
    // before the view has started to move, so the position must equal the start exactly.
    auto task = Controller().MoveFocusCamera(&Target(), 1, 1, [&actions] { ++actions; });
    TapDriver::WaitSeconds(0.5);
    Controller().SetEnabled(false);
    TapDriver::Wait(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(Controller().isMovingCamera);
    EXPECT_TRUE(Drag().enabled());
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(Drag().transform().position().x, start.x) << "the view did not move";
}

TEST_F(CameraControllerTest, AConversationCutShortByAReloadOfItsPopupIsNotCounted)
{
    // First chapter, first stage, index 0: the combination for which the first conversation is
    // due.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(0);
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(0);
    DB_PlayerSettings::E_Default()->SetConversationIndex(0);
    // Taken after the rows are set, so these setup calls cannot be mistaken for a save made by the
    // conversation.
    const std::uint64_t writes = Data().WriteCount();
    const auto task = Controller().StartCameraFunction();
    ASSERT_TRUE(UIPopupConversation::Instance()->IsVisible());
    // Lets the conversation get under way, so that the unload interrupts it instead of preventing
    // it.
    TapDriver::WaitSeconds(0.3);

    // As a cloud restore reloads "SceneUI".
    (void)Engine::SceneManager::UnloadSceneAsync(std::string(QF::Core::Managers::GameManager::SCENE_UI));
    // A few frames for the unload to happen and for the waiting task to end.
    TapDriver::Wait(4);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), 0) << "it plays again at the next load";
    // Checked together with the pending flag, since a save may be scheduled without having been
    // written yet.
    EXPECT_EQ(Data().WriteCount(), writes);
    EXPECT_FALSE(Data().HasPendingSave());
}

// The conversation gate at chapter start: what the progress and settings rows read, what plays.
struct GateCase
{
    const char* Name;
    int Chapter;
    // The default keeps the rows short: only the row about a later stage has to name it.
    int Stage = 0;
    int ConversationIndex;
    // The conversation played (its m_ID), or "" for none.
    const char* Played;
    // Expected index once the gate has finished. It equals ConversationIndex when nothing was due.
    int IndexAfter;
    // True when the gate must have caused a write or left one pending.
    bool Saved;
    // Only the first two conversations are authored, so the third chapter's is outside the list.
    bool ShortList = false;
};

using TestSupport::PrintTo;

class ConversationGateTest : public CameraControllerTest, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(ConversationGateTest, StartCameraFunctionPlaysAtMostTheDueConversationAndCountsIt)
{
    const GateCase& gate = GetParam();
    UIPopupConversation& popup = *UIPopupConversation::Instance();
    std::vector<UIPopupConversation::SpeechData> conversations;
    // Four conversations of one line each. The ids match the list positions, so the recorded id
    // tells which entry was chosen.
    for (const char* id : {"C0", "C1", "C2", "C3"})
        conversations.push_back({id, {{"Rosa", "Hi.", false}}});
    // Keeps C0 and C1 only, so position 3 lies outside the list.
    if (gate.ShortList)
        conversations.resize(2);
    popup.m_SpeechDataList = conversations;
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(gate.Chapter);
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(gate.Stage);
    DB_PlayerSettings::E_Default()->SetConversationIndex(gate.ConversationIndex);
    // Counted after the progress and settings have been changed, so that only writes from the gate
    // itself make a difference below.
    const std::uint64_t writes = Data().WriteCount();

    const auto task = Controller().StartCameraFunction();
    // Read straight after the start, while the popup is still open. Later it is hidden again, and
    // an unplayed gate could no longer be told from a finished one.
    const std::string played = popup.IsVisible() ? popup.m_CurrentSpeechData.m_ID : std::string();
    // Through the line and the tap-to-continue marker.
    for (int i = 0; i < 10 && !task.IsDone(); ++i)
        m_Tap.Tap({270, 480});
    // The conversation's end, its starter's and the gate's last frame.
    TapDriver::Wait(4);

    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(played, gate.Played);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(DB_PlayerSettings::E_Default()->ConversationIndex(), gate.IndexAfter);
    // Either sign counts as saved: a write that has already happened or one still pending. A row
    // that plays nothing must show neither.
    EXPECT_EQ(Data().WriteCount() > writes || Data().HasPendingSave(), gate.Saved);
}

// A conversation is due only at stage 0 and when the index equals the chapter, and counting it
// adds one to the index. Chapters 0 and 1 play the entry at their own number, but chapter 2 on
// index 2 plays C3, not C2. In the last row position 3 is missing from the shortened list: no
// popup opens, yet the index still goes from 2 to 3 and is saved, so the gate does not come up
// again.
INSTANTIATE_TEST_SUITE_P(Table, ConversationGateTest,
                         ::testing::Values(GateCase{.Name = "FirstChapterPlaysConversation0",
                                                    .Chapter = 0,
                                                    .ConversationIndex = 0,
                                                    .Played = "C0",
                                                    .IndexAfter = 1,
                                                    .Saved = true},
                                           GateCase{.Name = "FirstChapterOnceCountedPlaysNothing",
                                                    .Chapter = 0,
                                                    .ConversationIndex = 1,
                                                    .Played = "",
                                                    .IndexAfter = 1,
                                                    .Saved = false},
                                           GateCase{.Name = "FirstChapterLaterStagePlaysNothing",
                                                    .Chapter = 0,
                                                    .Stage = 1,
                                                    .ConversationIndex = 0,
                                                    .Played = "",
                                                    .IndexAfter = 0,
                                                    .Saved = false},
                                           GateCase{.Name = "SecondChapterPlaysConversation1",
                                                    .Chapter = 1,
                                                    .ConversationIndex = 1,
                                                    .Played = "C1",
                                                    .IndexAfter = 2,
                                                    .Saved = true},
                                           GateCase{.Name = "SecondChapterOnIndex0PlaysNothing",
                                                    .Chapter = 1,
                                                    .ConversationIndex = 0,
                                                    .Played = "",
                                                    .IndexAfter = 0,
                                                    .Saved = false},
                                           GateCase{.Name = "ThirdChapterOnIndex2PlaysConversation3",
                                                    .Chapter = 2,
                                                    .ConversationIndex = 2,
                                                    .Played = "C3",
                                                    .IndexAfter = 3,
                                                    .Saved = true},
                                           GateCase{.Name = "ThirdChapterOnIndex3PlaysNothing",
                                                    .Chapter = 2,
                                                    .ConversationIndex = 3,
                                                    .Played = "",
                                                    .IndexAfter = 3,
                                                    .Saved = false},
                                           GateCase{.Name = "AnIndexOutsideTheListIsStillCounted",
                                                    .Chapter = 2,
                                                    .ConversationIndex = 2,
                                                    .Played = "",
                                                    .IndexAfter = 3,
                                                    .Saved = true,
                                                    .ShortList = true}),
                         TestSupport::CaseName());

} // namespace
