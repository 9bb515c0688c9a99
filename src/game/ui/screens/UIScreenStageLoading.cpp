/*
 * Picks the picture from the player's current stage, then lets the base class show the screen and
 * starts the idle feedback.
 */
#include "game/ui/screens/UIScreenStageLoading.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/TypedRows.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>

namespace QF::Game::UI::Screens::StageLoading
{

void UIScreenStageLoading::Show(const Action& _actionStart, const Action& _actionComplete, bool _animated)
{
    const auto stage = Db::RowAs<DB_Stage>(DB_PlayerProgress::E_Default()->CurrentStage().ToRow());
    if (stage == nullptr)
        return;
    // During a chapter unlock the progress row still names the chapter being completed.
    if (const auto chapter = stage->Chapter())
        if (Engine::UI::Image* icon = imgChapterIcon.Get())
            icon->SetSprite(chapter->SplashScreenIcon().Path);
    // The sprite is set before this call, so the screen does not come in with the picture of an
    // earlier chapter.
    UIScreen::Show(_actionStart, _actionComplete, _animated);
    if (Engine::FeedbackPlayer* idle = FbIdle.Get())
        idle->PlayFeedbacks();
}

} // namespace QF::Game::UI::Screens::StageLoading
