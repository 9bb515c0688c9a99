/*
 * Plays the show feedback each time the character's work event fires. The amount travels
 * separately through SetPricePerMil, so the popup displays whatever was written last.
 */
#include "game/ui/gameplay/PricePerMilInfoUI.h"

#include "core/utilities/BigIntegerExtensions.h"
#include "game/characters/Character.h"

#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Text.h>

namespace QF::Game::UI::Gameplay
{

void PricePerMilInfoUI::OnEnabled()
{
    if (Components::Characters::Character* character = m_Character.Get())
        m_Connections += character->ActionDoWork.Connect([this] { OnWorkComplete(); });
}

void PricePerMilInfoUI::OnStarted()
{
    // Starts the label from its hide feedback, before OnWorkComplete has anything to show.
    if (Engine::FeedbackPlayer* hide = m_HideFB.Get())
        hide->PlayFeedbacks();
}

void PricePerMilInfoUI::SetPricePerMil(const Db::BigInteger& _pricePerMil)
{
    if (Engine::UI::Text* label = m_PricePerMilText.Get())
        label->SetText(Core::Utilities::BigIntegerExtensions::GetPrettyValue(_pricePerMil));
}

void PricePerMilInfoUI::OnWorkComplete()
{
    if (Engine::FeedbackPlayer* show = m_ShowFB.Get())
        show->PlayFeedbacks();
}

} // namespace QF::Game::UI::Gameplay
