#pragma once

#include <memory>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
template <class T> class Handle;
} // namespace Engine

class DB_DailyChallengeType;
class DB_MissionType;
class DB_Stage;

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::Game::Components
{

// What floors, stations, chests and tips report after a change, each with amount 1; nothing when the
// manager is absent.
void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type);
void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                         const std::shared_ptr<DB_MissionType>& _type);
// Writes the player state to the local save (coalesced to the frame's end).
void SavePlayerState();
// The balance of currency row Cash, or none without a wallet.
Core::Data::Local::Wallet::CurrencyBalance* CashBalance();

// The looks of floors and stations: each does nothing for none.
void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active);
void Play(const Engine::Handle<Engine::FeedbackPlayer>& _player);

} // namespace QF::Game::Components
