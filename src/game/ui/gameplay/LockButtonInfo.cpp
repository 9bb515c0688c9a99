/*
 * Runs the ordinary button click first, then passes the lock text to the UI manager if one exists.
 */
#include "game/ui/gameplay/LockButtonInfo.h"

#include "game/managers/UIManager.h"

namespace QF::Game::UI::Gameplay
{

void LockButtonInfo::OnPointerClick(Engine::UI::PointerEventData& _eventData)
{
    UIButton::OnPointerClick(_eventData);
    if (auto* manager = Managers::UIManager::Instance())
        manager->SetInfoText(m_Info);
}

} // namespace QF::Game::UI::Gameplay
