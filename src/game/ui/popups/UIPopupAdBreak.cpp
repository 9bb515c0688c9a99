#include "game/ui/popups/UIPopupAdBreak.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"

#include <DB_Currency.h>
#include <DB_StatsPlayer.h>

namespace QF::Game::UI::Popups::AdBreak
{

void UIPopupAdBreak::Show(std::string_view _source)
{
    m_Source = std::string(_source);
    Initialize();
    m_VisibilityState = eVisibility::Shown;
}

void UIPopupAdBreak::Initialize()
{
    const auto stats = DB_StatsPlayer::E_Default();
    const Db::BigInteger perMinute =
        stats ? stats->OfflineEarningRewardPerMinute().ToBigInteger() : Db::BigInteger();
    m_RewardAmount = perMinute > 0 ? perMinute : Db::BigInteger(kMinimumReward);
}

void UIPopupAdBreak::GiveReward()
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    if (auto* cash = wallet ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr)
        cash->AddBalance(m_RewardAmount, m_Source, nullptr, 1.0f, false);
    m_VisibilityState = eVisibility::Hidden;
}

} // namespace QF::Game::UI::Popups::AdBreak
