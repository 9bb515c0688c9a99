/*
 * Writes pictures of the main screen and of the name panel, and is compiled only when
 * HOTEL_SCREENSHOT_DIR is defined. The fixture switches to the real fonts for the test's length.
 * Each test starts the game, brings the screen into the wanted state, checks that state and then
 * writes the picture, so a wrong state is reported along with its image.
 */
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "game/components/ChangeName.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"

#include <engine/ui/InputField.h>
#include <engine/ui/Text.h>

#include <string>

#if defined(HOTEL_SCREENSHOT_DIR)
namespace
{

using QF::Game::UI::Screens::Game::UIScreenGame;
using Inventory = QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory;

class GameScreenPictureTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        TestScreenshot::UseRealFonts();
    }
    // Undoes SetUp() in reverse order: the default fonts return before the game is torn down.
    void TearDown() override
    {
        TestScreenshot::UseDefaultFonts();
        RunningGameTest::TearDown();
    }

    static void Picture(const std::string& _name)
    {
        std::string error;
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
    }

    // Clicks the name field and types `_text` into it, replacing what it held.
    void TypeName(const std::string& _text)
    {
        ASSERT_TRUE(m_Mouse.TapObject("NameField"));
        // One backspace per frame. Sixteen is more than the ten characters a valid name can have,
        // so such a name is cleared completely.
        for (int i = 0; i < 16; ++i)
        {
            // The text is added from within the input phase of a single frame; removing the hook
            // after that frame keeps it from being typed again.
            const int hook =
                Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, [] { Engine::Input::AddText("\b"); });
            TapDriver::Wait(1);
            Engine::FrameLoop::RemoveHook(hook);
        }
        // Capturing by reference is enough, as the hook is removed before this method returns.
        const int hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input,
                                                    [&_text] { Engine::Input::AddText(_text); });
        TapDriver::Wait(1);
        Engine::FrameLoop::RemoveHook(hook);
    }
};

TEST_F(GameScreenPictureTest, TheBareHudAfterTheFirstConversation)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(FinishConversation());
    TapDriver::WaitSeconds(1.5);
    EXPECT_TRUE(UIScreenGame::Instance()->IsVisible());
    Picture("hud-bare.png");
}

TEST_F(GameScreenPictureTest, TheNamePanelWithAnErrorAndThenASuccess)
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(FinishConversation());
    ASSERT_TRUE(m_Mouse.TapObject("BtnInventory"));
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(Inventory::Instance()->m_ChangeName->IsVisible());

    // Two characters, one below the minimum of three, so the rename is refused.
    TypeName("Bo");
    ASSERT_TRUE(m_Mouse.TapObject("Rename"));
    TapDriver::Wait(2);
    EXPECT_EQ(Inventory::Instance()->m_ChangeName->m_ErrorMessage->text(),
              "Name must be between 3 and 10 characters.");
    Picture("name-panel-error.png");

    // Eight characters, within the range of 3 to 10. TypeName() clears the refused name first.
    TypeName("Bonnie_3");
    ASSERT_TRUE(m_Mouse.TapObject("Rename"));
    TapDriver::Wait(2);
    EXPECT_EQ(Inventory::Instance()->m_ChangeName->m_ErrorMessage->text(), "Name successfully changed!");
    Picture("name-panel-success.png");
}

} // namespace
#endif
