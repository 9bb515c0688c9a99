/*
 * Gathers tips into one pile and pays it out when the pile is selected. Selection leads to
 * PickTip, which closes the pile before it pays, then reports the challenge step, plays the effect
 * and destroys the object after a delay.
 */
#include "game/floors/Tip.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/SelectableObject.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProgressReports.h"

#include <DB_DailyChallengeType.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components
{

void Tip::OnEnabled()
{
    if (auto* selectable = GetComponent<SelectableObject>())
        m_Connections += selectable->OnSelect.Connect([this] { PickTip(); });
}

void Tip::ShowAmount()
{
    if (Engine::UI::Text* label = tipAmountText.Get())
        label->SetText(Core::Utilities::BigIntegerExtensions::GetPrettyValue(amount));
}

void Tip::IncreaseAmount(const Db::BigInteger& _amount)
{
    amount += _amount;
    ShowAmount();
}

void Tip::PickTip()
{
    if (m_Collected)
        return;
    // Set before the payment, so a pick raised from inside these calls returns at once.
    m_Collected = true;
    // The sum is copied first because the next line empties the pile.
    const Db::BigInteger paid = amount;
    amount = 0;
    gameObject().SetParent(nullptr);
    if (auto* cash = CashBalance())
        cash->AddBalance(paid, kSource, &gameObject(), kParticleDuration, false);
    CompleteChallengeStep(DB_DailyChallengeType::E_CollectTip());
    Play(fbPickup);
    Engine::GameObject::Destroy(&gameObject(), kDestroyDelay);
}

} // namespace QF::Game::Components
