/*
 * Binds the bar to one wallet balance and moves the shown number towards it. Setup finds the
 * balance and listens to it. An addition with a sender goes through DOCreateParticle, whose burst
 * starts the count-up from its own start event; spends and additions without a sender go straight
 * to StartAdjusting, which either jumps to the amount or has DOAdjustValue run in m_Adjusting.
 * Both ways end in SetValue, so balance holds the last value set and the next count-up begins
 * there.
 */
#include "core/ui/ResourceBar/UIResourceBar.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/managers/UIManager.h"
#include "game/ui/screens/UIScreenShop.h"

#include <DB_Shop.h>
#include <MB_Currency.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <string>

namespace QF::UI::Core::Components::ResourceBar
{
namespace
{

using ::QF::Core::Utilities::BigIntegerExtensions;
using ::QF::Game::UI::Screens::Shop::UIScreenShop;

// The shop category of a currency's packs; none for a currency the shop sells no packs of.
std::shared_ptr<DB_Shop> PacksOf(const std::string& _currency)
{
    // The comparison is exact and case-sensitive, and a currency without a branch here gets
    // nullptr, which makes the add button do nothing.
    if (_currency == "Cash")
        return DB_Shop::E_CashPacks();
    if (_currency == "Gem")
        return DB_Shop::E_GemsPacks();
    if (_currency == "SkipIt")
        return DB_Shop::E_SkipItPacks();
    return nullptr;
}

} // namespace

UIResourceBar::UIResourceBar() = default;

// The settings are listed by hand, so a new one must be added here too, or copies get its default
// value.
UIResourceBar::UIResourceBar(const UIResourceBar& _other)
    : UIElement(_other), textValue(_other.textValue), imageInfinity(_other.imageInfinity),
      buttonAdd(_other.buttonAdd), particleAttraction(_other.particleAttraction), fbAdjust(_other.fbAdjust),
      fbParticleFinished(_other.fbParticleFinished), getIconFromDB(_other.getIconFromDB),
      adjustDuration(_other.adjustDuration), autoAdjust(_other.autoAdjust), imageIcon(_other.imageIcon),
      particleContainer(_other.particleContainer), currencyData(_other.currencyData)
{
}

UIResourceBar::~UIResourceBar() = default;

UIResourceBar::CurrencyBalance* UIResourceBar::BoundBalance() const
{
    return currencyBalance.Get();
}

std::vector<Engine::UIParticleEffect*> UIResourceBar::SpawnedParticleEffects() const
{
    std::vector<Engine::UIParticleEffect*> effects;
    // An effect that no longer exists gives a null handle and is skipped, so the result can be
    // shorter than the list.
    for (const SpawnedParticleEffect& spawned : spawnedParticleEffectList)
        if (Engine::UIParticleEffect* effect = spawned.Effect.Get())
            effects.push_back(effect);
    return effects;
}

void UIResourceBar::OnEnabled()
{
    UIElement::OnEnabled();
    if (Button::UIButton* button = buttonAdd.Get())
        m_Connections += button->OnClickedEvent.Connect([this] { OnClickButtonAdd(); });
    Setup();
}

void UIResourceBar::OnDestroyed()
{
    // Their last arrival would have destroyed them through this bar's listeners, which go with it.
    for (SpawnedParticleEffect& spawned : spawnedParticleEffectList)
        if (Engine::UIParticleEffect* effect = spawned.Effect.Get())
            Engine::GameObject::Destroy(&effect->gameObject());
    spawnedParticleEffectList.clear();
    UIElement::OnDestroyed();
}

void UIResourceBar::Setup()
{
    auto* wallet = ::QF::Core::Managers::WalletManager::Instance();
    MB_Currency* currency = currencyData.Get();
    // The wallet is asked only for a currency with a bound row. Otherwise the binding is cleared
    // and the bar keeps its last number, since AdjustInstant and DOAdjustValue do nothing without
    // a balance.
    CurrencyBalance* bound = wallet != nullptr && currency != nullptr && currency->BoundRow()
                                 ? wallet->GetCurrencyBalance(currency->name())
                                 : nullptr;
    currencyBalance = bound;
    if (bound == nullptr)
        return;

    // The number and the infinity sign exclude each other. The choice is made only here, so a
    // balance that becomes unlimited later changes the look at the next Setup.
    const bool unlimited = bound->IsUnlimited();
    if (Engine::UI::Image* infinity = imageInfinity.Get())
        infinity->gameObject().SetActive(unlimited);
    if (Engine::UI::Text* text = textValue.Get())
        text->gameObject().SetActive(!unlimited);

    m_Connections += bound->ActionAddBalance.Connect(
        [this](Engine::GameObject* _sender, float _duration, bool _overrideSorting)
        { OnAddBalance(_sender, _duration, _overrideSorting); });
    m_Connections += bound->ActionSpendBalance.Connect([this] { OnSpendBalance(); });
    m_Connections += bound->ActionBalanceChanged.Connect([this] { OnBalanceChanged(); });

    // Catches up with changes made while the bar was not listening, without animating them.
    AdjustInstant();
    if (unlimited)
        if (Button::UIButton* button = buttonAdd.Get())
            button->gameObject().SetActive(false);
}

void UIResourceBar::OnAnyParticleFinished()
{
    if (Engine::FeedbackPlayer* player = fbParticleFinished.Get())
        player->PlayFeedbacks();
}

void UIResourceBar::OnBalanceChanged()
{
    AdjustInstant();
}

void UIResourceBar::OnAddBalance(Engine::GameObject* _sender, float _particleDuration, bool _overrideSorting)
{
    if (_sender == nullptr)
    {
        StartAdjusting();
        return;
    }
    // An inactive bar starts no burst; its next enable runs Setup, which shows the full amount.
    if (isActiveAndEnabled())
        StartRoutine(DOCreateParticle(_sender, _particleDuration, _overrideSorting));
}

Engine::Task<void> UIResourceBar::DOCreateParticle(Engine::GameObject* _emitterConstraintTransform,
                                                   float _particleDuration, bool /*_overrideSorting*/)
{
    auto* manager = ::QF::Game::Managers::UIManager::Instance();
    Engine::UIParticleEffect* original = particleAttraction.Get();
    Engine::UI::RectTransform* topLayer = manager != nullptr ? manager->topLayerTransform.Get() : nullptr;
    // Without a burst to wait for, the number counts at once rather than never.
    if (original == nullptr || topLayer == nullptr)
    {
        StartAdjusting();
        co_return;
    }

    Engine::GameObject* copy =
        Engine::GameObject::Instantiate(original->gameObject(), &topLayer->gameObject());
    auto* effect = copy->GetComponent<Engine::UIParticleEffect>();
    effect->Lifetime = _particleDuration;
    effect->EmitterConstraint = _emitterConstraintTransform;

    // The reference points into the vector and holds only until the list next grows or shrinks, so
    // it is used up before Play can raise events. Keeping the listeners beside their effect lets
    // one burst be dropped without touching the others.
    SpawnedParticleEffect& spawned = spawnedParticleEffectList.emplace_back();
    spawned.Effect = effect;
    spawned.Listeners += effect->OnStart.Connect([this] { StartAdjusting(); });
    spawned.Listeners += effect->OnParticleArrived.Connect([this] { OnAnyParticleFinished(); });
    // The burst that finished goes, not the oldest: bursts of different lengths end out of order.
    spawned.Listeners += effect->OnLastParticleArrived.Connect([this, effect] { DestroyParticle(effect); });

    // Lifetime, emitter and listeners are set before Play, so a start event raised during that
    // call still begins the count-up.
    copy->SetActive(true);
    effect->Play();
    co_return;
}

void UIResourceBar::DestroyParticle(Engine::UIParticleEffect* _effect)
{
    // A null effect matches the first entry whose effect is already gone; that entry is dropped
    // and the check below skips the destroy.
    const auto it =
        std::find_if(spawnedParticleEffectList.begin(), spawnedParticleEffectList.end(),
                     [_effect](const SpawnedParticleEffect& _s) { return _s.Effect.Get() == _effect; });
    if (it == spawnedParticleEffectList.end())
        return;
    // Taken off the list first: destroying the object may raise nothing more of this burst.
    SpawnedParticleEffect spawned = std::move(*it);
    spawnedParticleEffectList.erase(it);
    // When the last arrival made this call, its own listener is dropped here too; _effect is a
    // parameter passed by value, so it can still be used below.
    spawned.Listeners.Clear();
    if (_effect != nullptr)
        Engine::GameObject::Destroy(&_effect->gameObject());
}

void UIResourceBar::OnSpendBalance()
{
    StartAdjusting();
}

void UIResourceBar::OnClickButtonAdd()
{
    CurrencyBalance* bound = currencyBalance.Get();
    MB_Currency* currency = currencyData.Get();
    if (bound != nullptr && bound->IsUnlimited())
        return;
    if (currency == nullptr || !currency->BoundRow())
        return;
    // A currency named Gem, for example, opens the shop on the gems packs; the shop stays closed
    // if there is no such category or no shop instance.
    const std::shared_ptr<DB_Shop> category = PacksOf(currency->name());
    UIScreenShop* shop = UIScreenShop::Instance();
    if (category == nullptr || shop == nullptr)
        return;
    shop->Show(category, {}, {}, true);
}

void UIResourceBar::StartAdjusting()
{
    if (!autoAdjust)
    {
        AdjustInstant();
        return;
    }
    // An inactive bar skips the animation, as its next enable shows the amount at once.
    if (isActiveAndEnabled())
        StartRoutine(DOStartAdjusting());
}

Engine::Task<void> UIResourceBar::DOStartAdjusting()
{
    // Restart replaces a count-up in progress, so two never write the number in turn. With no
    // balance or with getIconFromDB clear, the running one is stopped and no new one begins.
    if (currencyBalance && getIconFromDB)
        m_Adjusting.Restart(*this,
                            [this](Engine::CancellationToken _token) { return DOAdjustValue(_token); });
    else
        m_Adjusting.Stop();
    co_return;
}

Engine::Task<void> UIResourceBar::DOAdjustValue(Engine::CancellationToken _token)
{
    CurrencyBalance* bound = currencyBalance.Get();
    if (bound == nullptr)
        co_return;
    float elapsed = 0.0f;
    const Db::BigInteger end = bound->Amount();
    // Starting from the value last set lets a count-up that replaces another go on from where that
    // one stood, instead of jumping back.
    const Db::BigInteger start = balance;
    while (elapsed <= adjustDuration && !_token.IsCancellationRequested())
    {
        elapsed += Engine::Time::deltaTime();
        // With a duration of 0.5 and frames of 0.2 seconds, t is 0.4, 0.8 and then 1.2, after
        // which the loop ends. A duration of zero uses 1.0 and so avoids dividing by zero.
        const double t = adjustDuration > 0.0f ? static_cast<double>(elapsed / adjustDuration) : 1.0;
        SetValue(BigIntegerExtensions::Lerp(start, end, t));
        co_await Engine::Scheduler::NextFrame(_token);
    }
    // The frame steps rarely land exactly on t = 1, so the exact balance is written last.
    SetValue(end);
    if (Engine::FeedbackPlayer* player = fbAdjust.Get(); player != nullptr && player->IsPlaying())
        player->StopFeedbacks();
}

void UIResourceBar::AdjustInstant()
{
    if (CurrencyBalance* bound = currencyBalance.Get())
        SetValue(bound->Amount());
}

void UIResourceBar::SetValue(const Db::BigInteger& _value)
{
    // Recorded even when there is no text to update, because the next count-up reads its start
    // from here.
    balance = _value;
    if (Engine::UI::Text* text = textValue.Get())
        text->SetText(BigIntegerExtensions::GetPrettyValue(_value));
}

} // namespace QF::UI::Core::Components::ResourceBar
