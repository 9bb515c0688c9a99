#include "game/missions/UIButtonMission.h"

#include <DB_MissionData.h>
#include <DB_Missions.h>
#include <DB_PlayerProgress.h>

#include <algorithm>

namespace QF::Game::Components::Missions::UI
{
namespace
{

// The current chapter's missions are the Missions row at the chapter's index.
bool HasOpenMission()
{
    const int chapter = DB_PlayerProgress::E_Default()->CurrentChapterIndex();
    if (chapter < 0 || chapter >= DB_Missions::CountEntities())
        return false;
    const auto missions = DB_Missions::GetEntity(chapter)->MissionData();
    return missions &&
           std::any_of(missions->begin(), missions->end(),
                       [](const auto& _mission)
                       { return _mission && _mission->CompletedAmount() < _mission->RequiredAmount(); });
}

} // namespace

void UIButtonMission::CheckVisual()
{
    ++m_CheckVisualCount;
    if (HasOpenMission())
    {
        if (!IsVisible())
            Show(true);
    }
    else if (IsVisible())
        Hide(false);
}

} // namespace QF::Game::Components::Missions::UI
