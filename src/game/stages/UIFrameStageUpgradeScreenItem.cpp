/*
 * Stores the model and the rewarded flag, counts the call, and writes the card's title when both a
 * title text and a card are present.
 */
#include "game/stages/UIFrameStageUpgradeScreenItem.h"

#include <DB_StageUpgrade.h>
#include <engine/ui/Text.h>

#include <utility>

namespace QF::Game::Components::Stages::Upgrade::UI
{

void UIFrameStageUpgradeScreenItem::Initialize(StageUpgradeItemModel _model, bool _isRewarded)
{
    m_Model = std::move(_model);
    m_IsRewarded = _isRewarded;
    ++m_InitializeCount;
    if (Engine::UI::Text* title = m_Title.Get(); title != nullptr && m_Model.Data)
        title->SetText(m_Model.Data->Title());
}

} // namespace QF::Game::Components::Stages::Upgrade::UI
