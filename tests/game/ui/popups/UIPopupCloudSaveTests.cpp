/*
 * Puts the device and another device's cloud record at different positions, lets the comparison
 * raise the cloud save popup, and presses one of its two choices. Keeping the local side must
 * overwrite the record and hide the popup; taking the cloud side must start a reload, which the
 * fixture collects in m_ReloadStates. Most cases get there through ReachThePopup, which sets the
 * local progress, writes the record and then runs the cloud initialization, in that order. Another
 * case gets there by switching cloud save on in the settings. The range cases repeat both choices
 * with positions the database does not have.
 */
#include "support/CaseName.h"
#include "support/CloudSaveTest.h"

#include "core/ui/Button/UIButton.h"
#include "game/ui/popups/UIPopupSettings.h"

#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <optional>
#include <ostream>
#include <string>

namespace
{

constexpr const char* kCloudTime = "2026-03-01T12:30:00+00:00";

// What one side of the popup shows: chapter and stage names, the stage's picture (none when hidden).
struct SideView
{
    std::string Chapter;
    std::string Stage;
    std::optional<std::string> Picture;

    // Lets a test compare a whole side at once, so a wrong chapter, stage or picture fails the
    // same check.
    bool operator==(const SideView&) const = default;
};

// GoogleTest finds this by argument type and uses it in failure messages, where a hidden picture
// reads "(no picture)".
void PrintTo(const SideView& _side, std::ostream* _out)
{
    *_out << _side.Chapter << " / " << _side.Stage << " / " << _side.Picture.value_or("(no picture)");
}

class CloudSavePopupTest : public CloudSaveTest
{
protected:
    // The device at chapter 0 stage 3, the other device's record at `_chapter`/`_stage`: start-up compares
    // them and asks the player.
    void ReachThePopup(int _chapter, int _stage)
    {
        // Both positions must be in place before the initialization starts, because it is their
        // difference that raises the question.
        Progress()->SetCurrentChapterIndex(0);
        Progress()->SetCurrentStageIndex(3);
        WriteRecord(*OtherDevice(), _chapter, _stage, kCloudTime);
        Cloud().StartRoutine(Cloud().DOInitialization());
        ASSERT_TRUE(RunUntil(60, [] { return PopupShows() == 1; }));
        RunFrames(30); // the show animation
        // Drops what start-up recorded, so that later checks see what the player's choice causes.
        Platform::ServiceRecorder::Clear();
    }
    static SideView Local()
    {
        const Popup& popup = PopupCloudSave();
        return View(*popup.txtLocalChapter, *popup.txtLocalStage, *popup.imgLocalStage);
    }
    static SideView CloudSide()
    {
        const Popup& popup = PopupCloudSave();
        return View(*popup.txtCloudChapter, *popup.txtCloudStage, *popup.imgCloudStage);
    }
    // The picture counts only while its object is active. A sprite name left on a hidden image is
    // therefore reported as no picture.
    static SideView View(const Engine::UI::Text& _chapter, const Engine::UI::Text& _stage,
                         const Engine::UI::Image& _picture)
    {
        return {_chapter.text(), _stage.text(),
                _picture.gameObject().activeSelf() ? std::optional<std::string>(_picture.sprite())
                                                   : std::nullopt};
    }
};

TEST_F(CloudSavePopupTest, BothSidesShowTheirProgressAndKeepingLocalUploadsItAndHides)
{
    ReachThePopup(1, 0);
    // Indices start at 0 and the names at 1: local chapter 0, stage 3 reads "Chapter1" and
    // "Stage4", and cloud chapter 1, stage 0 reads "Chapter2" and "Stage1".
    EXPECT_EQ(Local(), (SideView{"Chapter1", "Stage4", "icon/chapter1-stage4"}));
    EXPECT_EQ(CloudSide(), (SideView{"Chapter2", "Stage1", "icon/chapter2-stage1"}));
    EXPECT_FALSE(PopupCloudSave().isCloseable) << "a choice has to be made";

    ASSERT_TRUE(Press("BtnLocal"));
    // No frame runs between the press and this check, so a hide that waited for an animation would
    // fail here.
    EXPECT_EQ(PopupCloudSave().VisibilityState(), Popup::eVisibility::Hidden) << "at once";
    const auto device = OtherDevice();
    // The record was written with 1 and 0. Reading 0 and 3 back shows that the upload replaced it
    // with the local position.
    EXPECT_EQ(device->GetInt("ChapterIndex"), 0);
    EXPECT_EQ(device->GetInt("StageIndex"), 3);
    EXPECT_FALSE(KeysWritten().empty()) << "uploaded";
    EXPECT_TRUE(Cloud().IsSyncCompleted());
    EXPECT_TRUE(m_ReloadStates.empty()) << "no restore";
}

// F11: the first press turns the button off; the second one starts nothing.
TEST_F(CloudSavePopupTest, TakingTheCloudCopyTwiceRestoresOnce)
{
    // Stretches the reload over 30 frames, so that the presses below, at once and five frames
    // later, fall while the first restore is still running.
    m_ReloadFrames = 30;
    ReachThePopup(1, 0);
    ASSERT_TRUE(Press("BtnCloud"));
    EXPECT_FALSE(PopupCloudSave().btnCloud->interactable());
    // The result of this press is not checked; what matters is that no second restore follows.
    Press("BtnCloud");
    RunFrames(5);
    Press("BtnCloud");
    // Waits for the reload and also for the routines to end. The three frames after it give a
    // second restore the chance to show up in the count.
    ASSERT_TRUE(RunUntil(60, [this] { return !m_ReloadStates.empty() && Cloud().RoutineCount() == 0; }));
    RunFrames(3);
    EXPECT_EQ(m_ReloadStates.size(), 1u);
    // The record's chapter field says 1, but the saved data inside it was taken while the device
    // stood at chapter 0, stage 3. The restore follows the data and not the field.
    EXPECT_EQ(Progress()->CurrentChapterIndex(), 0) << "the record's own bytes: chapter 0, stage 3";
    // The absent message shows that the disabled button stopped the press itself, before the cloud
    // code had to refuse it.
    EXPECT_FALSE(Logged("Cloud To Repo ignored: a restore is already running")) << "never asked twice";
}

// Switching cloud save on in the settings finds a record that differs: the loading screen covers the
// settings and waits for the player's answer, so the question must be above both and answerable.
TEST_F(CloudSavePopupTest, SwitchedOnFromTheSettingsThePopupAnswersAboveTheLoadingScreen)
{
    using Settings = QF::Game::UI::Popups::Settings::UIPopupSettings;
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(false);
    // The record has to exist before the button is pressed, since switching on is what compares it
    // with the device.
    WriteRecord(*OtherDevice(), 1, 0, kCloudTime);
    Settings::Instance()->Show(true);
    RunFrames(40);
    ASSERT_TRUE(Press("BtnEnableCloudSave"));
    ASSERT_TRUE(RunUntil(120, [] { return PopupShows() == 1; }));
    RunFrames(30);
    ASSERT_TRUE(Loading().IsVisible());

    ASSERT_TRUE(Press("BtnLocal"));
    EXPECT_EQ(PopupCloudSave().VisibilityState(), Popup::eVisibility::Hidden);
    // The loading screen goes away after the answer, which shows that it was waiting for the
    // choice.
    ASSERT_TRUE(RunUntil(60, [] { return !Loading().IsVisible(); }));
    EXPECT_EQ(OtherDevice()->GetInt("ChapterIndex"), 0);
    RunFrames(2);
    EXPECT_TRUE(Settings::Instance()->IsVisible());
    EXPECT_TRUE(Settings::Instance()->btnDisableCloudSave->gameObject().activeSelf())
        << "the switch-on completed";
}

// A position written into the cloud record, the cloud side expected for it, and the button that
// answers the question.
struct OutOfRangeCase
{
    const char* Name;
    int Chapter;
    int Stage;
    SideView Expected;
    const char* Button;
};

using TestSupport::PrintTo;

class CloudSavePopupRangeTest : public CloudSavePopupTest,
                                public ::testing::WithParamInterface<OutOfRangeCase>
{
};

// A record of a newer build names positions this database lacks: "?" and no picture there, and either
// choice still goes through.
TEST_P(CloudSavePopupRangeTest, ShowsAQuestionMarkAndBothChoicesStillWork)
{
    const OutOfRangeCase& c = GetParam();
    ReachThePopup(c.Chapter, c.Stage);
    EXPECT_EQ(CloudSide(), c.Expected);
    // A position that cannot be resolved on the cloud side must leave the local side as it is.
    EXPECT_EQ(Local(), (SideView{"Chapter1", "Stage4", "icon/chapter1-stage4"}));

    ASSERT_TRUE(Press(c.Button));
    // Each button has its own proof: the local choice writes chapter 0 over the odd record, while
    // the cloud choice must reach a reload.
    if (std::string(c.Button) == "BtnLocal")
    {
        EXPECT_EQ(PopupCloudSave().VisibilityState(), Popup::eVisibility::Hidden);
        EXPECT_EQ(OtherDevice()->GetInt("ChapterIndex"), 0);
    }
    else
    {
        ASSERT_TRUE(RunUntil(60, [this] { return !m_ReloadStates.empty(); }));
    }
}

// Chapter and stage are each tried past the end and below zero. An unknown chapter makes the stage
// unknown too, even at stage 0, while a known chapter keeps its name: chapter 1 with stage 5 gives
// "Chapter2" and "?". Each button is pressed in two of the four cases.
INSTANTIATE_TEST_SUITE_P(Records, CloudSavePopupRangeTest,
                         ::testing::Values(OutOfRangeCase{.Name = "ChapterPastTheLast",
                                                          .Chapter = 2,
                                                          .Stage = 0,
                                                          .Expected = {"?", "?", std::nullopt},
                                                          .Button = "BtnLocal"},
                                           OutOfRangeCase{.Name = "NegativeChapter",
                                                          .Chapter = -1,
                                                          .Stage = 0,
                                                          .Expected = {"?", "?", std::nullopt},
                                                          .Button = "BtnCloud"},
                                           OutOfRangeCase{.Name = "StagePastTheChapter",
                                                          .Chapter = 1,
                                                          .Stage = 5,
                                                          .Expected = {"Chapter2", "?", std::nullopt},
                                                          .Button = "BtnCloud"},
                                           OutOfRangeCase{.Name = "NegativeStage",
                                                          .Chapter = 0,
                                                          .Stage = -3,
                                                          .Expected = {"Chapter1", "?", std::nullopt},
                                                          .Button = "BtnLocal"}),
                         TestSupport::CaseName());

} // namespace
