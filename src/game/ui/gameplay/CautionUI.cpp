/*
 * Show and Hide share one helper with the two players swapped, which stops the opposite animation
 * before starting its own and skips a player that is not bound.
 */
#include "game/ui/gameplay/CautionUI.h"

#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::UI::Gameplay
{
namespace
{

void Switch(Engine::FeedbackPlayer* _stop, Engine::FeedbackPlayer* _play)
{
    if (_stop != nullptr)
        _stop->StopFeedbacks();
    if (_play != nullptr)
        _play->PlayFeedbacks();
}

} // namespace

void CautionUI::Show()
{
    Switch(m_HideFB.Get(), m_ShowFB.Get());
}

void CautionUI::Hide()
{
    Switch(m_ShowFB.Get(), m_HideFB.Get());
}

} // namespace QF::Game::UI::Gameplay
