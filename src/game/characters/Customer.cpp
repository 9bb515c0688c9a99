/*
 * Runs a guest's start-up, its answer to a tap, the payment and tip of a visit, and the
 * frame-by-frame move of a container. Initialize readies the movement and the tracker before the
 * brain gets its first job, since that job starts running at once. TakeWorkCash and CreateTip both
 * read the visited station from the shared work tracker, so they must be called while that station
 * is still the current one. A missing label, wallet or feedback is skipped and the rest of the
 * call goes on.
 */
#include "game/characters/Customer.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CustomerAction_WaitReception.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerSkinController.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/floors/Station.h"
#include "game/floors/Tip.h"
#include "game/kit/ObjectTemplates.h"
#include "game/ui/gameplay/PricePerMilInfoUI.h"

#include <DB_CentralAirport.h>
#include <DB_Currency.h>
#include <DB_SharedPrefabs.h>
#include <DB_StatsPlayer.h>
#include <engine/GameObject.h>
#include <engine/Random.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Text.h>
#include <engine/world/ParticleSystem.h>

#include <algorithm>
#include <any>
#include <string>

namespace QF::Game::Components::Characters::Customers
{

void Customer::Initialize()
{
    Character::Initialize();
    if (Characters::CharacterMovement* movement = CharacterMovement.Get())
        movement->ChangeSpeed(1.0f);
    CustomerWorkTracker* tracker = WorkTracker.Get();
    if (tracker != nullptr)
    {
        tracker->owner = this;
        // The upper bound of the draw is exclusive, hence the + 1: with a totalWorkCount of 5 the
        // guest makes 2, 3, 4 or 5 visits. CustomerAction_DoWork compares against this number to
        // choose between another visit and the exit.
        tracker->maxWorkCount = Engine::Random::Range(kMinWorkCount, tracker->totalWorkCount + 1);
    }
    // The chain runs up to its first wait before the look is drawn.
    if (CustomerBrain* brain = AIBrain.Get())
    {
        brain->Initialize();
        brain->ActivateBrain();
        brain->AssignJob(brain->GetAIAction<AI::CustomerAction_WaitReception>());
    }
    if (const CustomerSkinController* skin = m_SkinController.Get())
    {
        CustomerSkinController::SetRandomActive(skin->bodyTypes);
        CustomerSkinController::SetRandomActive(skin->hairStyles);
    }
}

void Customer::Interact()
{
    // Raised on every tap, also on one that gives no speed-up because an earlier one still runs.
    if (OnInteracted())
        OnInteracted()();
    Characters::CharacterMovement* movement = CharacterMovement.Get();
    if (movement == nullptr || movement->isFastClicking)
        return;
    if (Engine::FeedbackPlayer* click = FbOnClick.Get())
        click->PlayFeedbacks();
    // Three times the speed for 1 s, then a straight fall over 6 s, so halfway down, 3 s into the
    // fall, the factor is 2. Taps within these 7 s stop at the check above and neither replay the
    // feedback nor restart the fall.
    movement->ClickFastAsync(kClickSpeedMultiplier, kClickLerpSeconds);
}

void Customer::SetInfoText(std::string_view _text) const
{
    if (Engine::UI::Text* label = m_InfoText.Get())
        label->SetText(std::string(_text));
}

void Customer::TakeWorkCash()
{
    const CustomerWorkTracker* tracker = WorkTracker.Get();
    const Stations::Production::Station* station =
        tracker != nullptr ? tracker->currentStation.Get() : nullptr;
    // A station whose row or floor row is gone has no price to pay.
    if (station == nullptr || station->BoundRow() == nullptr)
        return;
    const auto floor = station->CentralAirport();
    if (floor == nullptr)
        return;
    const Db::BigInteger amount = floor->PricePerMil().ToBigInteger();
    if (auto* label = m_PricePerMilInfoUI.Get())
        label->SetPricePerMil(amount);
    auto* wallet = Core::Managers::WalletManager::Instance();
    if (auto* cash = wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr)
        cash->AddBalance(amount, kPaymentSource, nullptr, kPaymentParticleSeconds, false);
    // Rolled even when there was no wallet or label, but not when the station has no price.
    CreateTip();
}

void Customer::CreateTip()
{
    const auto stats = DB_StatsPlayer::E_Default();
    if (stats == nullptr)
        return;
    // The draw is 0 to 99, so a TipChance of 15 tips on 0 to 14; 0 never tips and 100 always does.
    if (Engine::Random::Range(0, kTipRollRange) >= stats->TipChance())
        return;
    const double perMinute = Db::BigInt::ToDouble(stats->OfflineEarningRewardPerMinute().ToBigInteger());
    const double share = perMinute * static_cast<double>(stats->TipRate());
    // An income of 1200 per minute at a TipRate of 0.05 gives 60. An income of 10 gives 0.5, which
    // the minimum below turns into 1. The product is a double, so very large incomes give a tip
    // that is exact only in its leading digits.
    Db::BigInteger tip = Core::Utilities::BigIntegerExtensions::ToBigInteger(std::any(share));
    if (tip < 1)
        tip = 1;

    const CustomerWorkTracker* tracker = WorkTracker.Get();
    const Stations::Production::Station* station =
        tracker != nullptr ? tracker->currentStation.Get() : nullptr;
    Engine::GameObject* tipPoint = station != nullptr ? station->TipPoint.Get() : nullptr;
    if (tipPoint == nullptr)
        return;
    // Tips gather in one pile per tip point: an existing pile grows, and a new one is made under
    // the point only when there is none.
    Tip* pile = tipPoint->GetComponentInChildren<Tip>();
    if (pile == nullptr)
        if (Engine::GameObject* created =
                Kit::ObjectTemplates::Instantiate(DB_SharedPrefabs::E_Tip()->Prefab(), tipPoint))
            pile = created->GetComponent<Tip>();
    if (pile != nullptr)
        pile->IncreaseAmount(tip);
}

// Static and without any access to a guest, so it can go on when the guest that started it is
// gone; the container itself is looked up again after each wait because it may be removed in
// between.
Engine::Task<void> Customer::MoveContainerLerp(Engine::Handle<Engine::GameObject> _container,
                                               Engine::Vector3 _targetPosition, float _duration,
                                               Engine::CancellationToken _token)
{
    if (!_container)
        co_return;
    const Engine::Vector3 start = _container->transform().localPosition;
    float elapsed = 0.0f;
    while (true)
    {
        if (!_container)
            co_return;
        // Tested before the cancellation, so a move whose time is up still lands exactly on the
        // target. A duration of 0 or less also ends here, which keeps the division below from ever
        // seeing 0.
        if (elapsed >= _duration)
        {
            _container->transform().localPosition = _targetPosition;
            co_return;
        }
        if (_token.IsCancellationRequested())
            co_return;
        // Time is added before the first wait, so the first step is already taken in the starting
        // frame. With a duration of 0.5 s and frames of 0.1 s, that step puts the container a
        // fifth of the way.
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / _duration, 0.0f, 1.0f);
        _container->transform().localPosition = start + (_targetPosition - start) * t;
        co_await Engine::Scheduler::NextFrame(_token);
    }
}

} // namespace QF::Game::Components::Characters::Customers
