/*
 * Checks that the stage loading screen shows the picture of the current chapter, and that without
 * a current stage its Show does nothing at all. Each test sets the player's progress first,
 * because the screen is then shown and read after a one-second wait.
 */
#include "support/InterfaceSceneTest.h"

#include "game/ui/screens/UIScreenStageLoading.h"

#include <DB_PlayerProgress.h>
#include <engine/ui/Image.h>

namespace
{

using QF::Game::UI::Screens::StageLoading::UIScreenStageLoading;

class StageLoadingTest : public InterfaceSceneTest
{
protected:
    void SetUp() override
    {
        InterfaceSceneTest::SetUp();
        LoadInterface();
        ASSERT_NE(UIScreenStageLoading::Instance(), nullptr);
    }
    // Shows the screen with animation; counts the actions that ran once the show had time to end.
    void ShowAndWait()
    {
        UIScreenStageLoading::Instance()->Show([this] { ++m_Started; }, [this] { ++m_Completed; }, true);
        TapDriver::WaitSeconds(1.0);
    }

    int m_Started = 0;
    int m_Completed = 0;
};

TEST_F(StageLoadingTest, ShowsThePictureOfTheChapterOfTheCurrentStage)
{
    // The index counts from zero, so 1 stands for the chapter whose picture is named chapter2.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(1);
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(2);
    ShowAndWait();
    EXPECT_TRUE(UIScreenStageLoading::Instance()->IsVisible());
    EXPECT_EQ(UIScreenStageLoading::Instance()->imgChapterIcon->sprite(), "icon/chapter2-splash");
    EXPECT_EQ(m_Started, 1);
    EXPECT_EQ(m_Completed, 1);
}

TEST_F(StageLoadingTest, WithoutACurrentStageItNeitherShowsNorRunsItsActions)
{
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(9); // past the chapter's four stages
    ShowAndWait();
    // The counters below matter to callers: one that continues in the completion action would wait
    // forever here.
    EXPECT_EQ(UIScreenStageLoading::Instance()->VisibilityState(), UIScreenStageLoading::eVisibility::Hidden);
    EXPECT_EQ(m_Started, 0);
    EXPECT_EQ(m_Completed, 0);
}

} // namespace
