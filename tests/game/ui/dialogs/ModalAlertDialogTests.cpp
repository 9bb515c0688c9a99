/*
 * Runs the modal alert dialog inside the launched game and follows an answer from the tapped
 * button to its effects. The fixture installs the dialog, opens the settings popup and taps the
 * button that raises the question. Each case then taps beside the panel, which must change
 * nothing, and taps one answer. The recorded answer, the cloud save setting and the popup's
 * visibility show where that answer went.
 */
#include "game/core/startup/StartUpTest.h"
#include "support/CaseName.h"
#include "support/TapDriver.h"

#include "game/ui/dialogs/ModalAlertDialog.h"
#include "game/ui/popups/UIPopupSettings.h"

#include <DB_PlayerSettings.h>
#include <engine/Input.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/dialog/AlertDialog.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{

using QF::Game::UI::Popups::Settings::UIPopupSettings;

struct ModalCase
{
    const char* Name;
    const char* Button; // the panel's button object the player taps
    int Index;
    bool CloudSaveAfter;
    bool SettingsShownAfter;
};

using TestSupport::PrintTo;

// The window's dialog: the game running with cloud save on, the settings popup open, the remove-account
// question asked by a tap on "Turn Off".
class ModalAlertDialogTest : public StartUpTest, public ::testing::WithParamInterface<ModalCase>
{
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        // Fixes the coordinates used below: a tap at {20, 480} lands near the left edge at half
        // height.
        Engine::Screen::SetSize(540, 960);
        // Installed before the launch, so the question asked later goes through this dialog.
        Platform::AlertDialog::Set(std::make_unique<QF::Game::UI::Dialogs::ModalAlertDialog>());
        LaunchToInitialized(false, true);
        UIPopupSettings::Instance()->Show(true);
        m_Tap.WaitSeconds(0.7);
        // Cleared just before the question is asked, so that the records and Answers() cover this
        // one dialog only.
        Platform::ServiceRecorder::Clear();
        ASSERT_TRUE(m_Tap.TapObject("BtnDisableCloudSave"));
        m_Tap.WaitSeconds(0.5);
    }
    // Counts only "answer" events; the dialog service may hold other records too.
    static std::size_t Answers()
    {
        std::size_t count = 0;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("dialog"))
            count += record.Event == "answer" ? 1 : 0;
        return count;
    }

    TapDriver m_Tap;
};

TEST_P(ModalAlertDialogTest, OnlyItsButtonsAnswerAndTheAnswerGoesToTheSettingsPopup)
{
    const ModalCase& c = GetParam();
    ASSERT_NE(TapDriver::FindObject("AlertDialog"), nullptr) << "the panel is up";
    // A tap beside the panel lands on its backdrop: nothing below is pressed, nothing is answered.
    m_Tap.Tap({20, 480});
    m_Tap.Wait(2);
    EXPECT_EQ(Answers(), 0u);
    EXPECT_TRUE(UIPopupSettings::Instance()->IsVisible());

    ASSERT_TRUE(m_Tap.TapObject(c.Button));
    m_Tap.Wait(2);
    EXPECT_EQ(TapDriver::FindObject("AlertDialog"), nullptr) << "taken away";
    const auto records = Platform::ServiceRecorder::Records("dialog");
    // Fatal when empty, because back() on an empty container is undefined.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().Event, "answer");
    // The fallback -1 matches neither expected index, so a record without the field fails.
    EXPECT_EQ(records.back().Fields.value("index", -1), c.Index);
    EXPECT_EQ(Answers(), 1u);
    EXPECT_EQ(DB_PlayerSettings::E_Default()->CloudSaveEnabled(), c.CloudSaveAfter);
    EXPECT_EQ(UIPopupSettings::Instance()->IsVisible(), c.SettingsShownAfter);
}

// Index 0 turns cloud save off and leaves the settings popup open; index 1 keeps cloud save on and
// closes the popup.
INSTANTIATE_TEST_SUITE_P(Answers, ModalAlertDialogTest,
                         ::testing::Values(ModalCase{.Name = "Yes",
                                                     .Button = "Button1",
                                                     .Index = 0,
                                                     .CloudSaveAfter = false,
                                                     .SettingsShownAfter = true},
                                           ModalCase{.Name = "No",
                                                     .Button = "Button2",
                                                     .Index = 1,
                                                     .CloudSaveAfter = true,
                                                     .SettingsShownAfter = false}),
                         TestSupport::CaseName());

} // namespace
