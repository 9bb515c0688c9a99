#include "game/ui/screens/UIScreenStageLoading.h"

#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/TypedRows.h>

namespace QF::Game::UI::Screens::StageLoading
{

void UIScreenStageLoading::Show(const Action& _actionStart, const Action& _actionComplete, bool _animated)
{
    if (Db::RowAs<DB_Stage>(DB_PlayerProgress::E_Default()->CurrentStage().ToRow()) == nullptr)
        return;
    UIWindowStandIn::Show(_actionStart, _actionComplete, _animated);
}

} // namespace QF::Game::UI::Screens::StageLoading
