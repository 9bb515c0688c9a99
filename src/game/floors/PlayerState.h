#pragma once

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Game::Components
{

// Writes the player state to the local save (coalesced to the frame's end).
void SavePlayerState();
// The balance of currency row Cash, or none without a wallet.
Core::Data::Local::Wallet::CurrencyBalance* CashBalance();

} // namespace QF::Game::Components
