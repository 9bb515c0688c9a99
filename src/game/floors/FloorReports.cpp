/*
 * Passes small reports, saves and effects on to managers and objects that may be absent. Each
 * function looks its target up at the moment of the call, keeps nothing between calls and does
 * nothing when the lookup gives null, so most callers need no check of their own.
 */
#include "game/floors/FloorReports.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/missions/MissionManager.h"

#include <DB_Currency.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components
{

void CompleteChallengeStep(const std::shared_ptr<DB_DailyChallengeType>& _type)
{
    if (auto* challenges = Challenges::DailyChallengeManager::Instance())
        challenges->CompleteChallengeStep(_type, 1);
}

void CompleteMissionStep(const std::shared_ptr<DB_Stage>& _stage,
                         const std::shared_ptr<DB_MissionType>& _type)
{
    if (auto* missions = Missions::MissionManager::Instance())
        missions->CompleteMissionStep(_stage, _type, 1);
}

void SavePlayerState()
{
    if (auto* data = Core::Data::PlayerDataSo::Instance())
        data->SaveToFile("");
}

Core::Data::Local::Wallet::CurrencyBalance* CashBalance()
{
    auto* wallet = Core::Managers::WalletManager::Instance();
    // The missing wallet's null is handed on, so this is the one result here that a caller has to
    // test before use.
    return wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr;
}

void SetActive(const Engine::Handle<Engine::GameObject>& _object, bool _active)
{
    // The handle is resolved once into a local pointer, so the test and the call concern the same
    // object.
    if (Engine::GameObject* object = _object.Get())
        object->SetActive(_active);
}

void Play(const Engine::Handle<Engine::FeedbackPlayer>& _player)
{
    if (Engine::FeedbackPlayer* player = _player.Get())
        player->PlayFeedbacks();
}

} // namespace QF::Game::Components
