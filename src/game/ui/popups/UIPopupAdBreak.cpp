/*
 * Works out a cash reward when the popup is shown and pays it in GiveReward. Both Show overloads
 * pass through Initialize, which stores the amount and writes it on the label, so the payment
 * matches the number displayed.
 */
#include "game/ui/popups/UIPopupAdBreak.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/BigIntegerExtensions.h"

#include <DB_Currency.h>
#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>

namespace QF::Game::UI::Popups::AdBreak
{

void UIPopupAdBreak::Show(std::string_view _source)
{
    source = std::string(_source);
    Show({}, {}, true);
}

void UIPopupAdBreak::Show(const Action& _actionStart, const Action& _actionComplete, bool _animated)
{
    // Runs before the base Show, so the label is already up to date when the popup appears.
    Initialize();
    UIPopup::Show(_actionStart, _actionComplete, _animated);
}

void UIPopupAdBreak::Initialize()
{
    const auto stats = DB_StatsPlayer::E_Default();
    const Db::BigInteger perMinute =
        stats != nullptr ? stats->OfflineEarningRewardPerMinute().ToBigInteger() : Db::BigInteger();
    // An income of 250 per minute gives 250; zero income or missing stats gives the fixed amount,
    // so the reward is not empty.
    rewardAmount = perMinute > 0 ? perMinute : Db::BigInteger(kRewardWithoutIncome);
    if (Engine::UI::Text* text = txtRewardAmount.Get())
        text->SetText(Core::Utilities::BigIntegerExtensions::GetPrettyValue(rewardAmount));
}

void UIPopupAdBreak::GiveReward()
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    if (auto* cash = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr)
        cash->AddBalance(rewardAmount, source, txtRewardAmount ? &txtRewardAmount->gameObject() : nullptr,
                         kParticleSeconds, false);
    Hide({}, {}, false);
}

} // namespace QF::Game::UI::Popups::AdBreak
