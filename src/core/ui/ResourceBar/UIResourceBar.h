#pragma once

#include "core/ui/Element/UIElement.h"

#include <db/BigInteger.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/RoutineSlot.h>
#include <engine/Task.h>

#include <vector>

class MB_Currency;

namespace Engine
{
class CancellationToken;
class FeedbackPlayer;
class GameObject;
class UIParticleEffect;
} // namespace Engine

namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace QF::Core::Data::Local::Wallet
{
class CurrencyBalance;
}

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::UI::Core::Components::ResourceBar
{

// One currency balance of the wallet as a pretty number. Money added with a sender flies as a burst of UI
// particles from the sender to the bar (drawn under the UI manager's top layer), and the number counts to the
// new balance over adjustDuration of game time from the first particle on; money spent counts down; a balance
// set directly shows at once. An unlimited balance shows the infinity sign instead, without the add button.
// The add button opens the shop on the currency's packs.
class UIResourceBar : public Element::UIElement
{
public:
    using CurrencyBalance = ::QF::Core::Data::Local::Wallet::CurrencyBalance;

    static constexpr float kDefaultAdjustDuration = 0.5f;

    UIResourceBar();
    // Copies the settings; the binding, the bursts and the count-up stay with the original.
    UIResourceBar(const UIResourceBar& _other);
    ~UIResourceBar() override;

    // Scene settings.
    Engine::Handle<Engine::UI::Text> textValue;
    Engine::Handle<Engine::UI::Image> imageInfinity;
    Engine::Handle<Button::UIButton> buttonAdd;
    // The burst's template; each add with a sender flies a copy of it.
    Engine::Handle<Engine::UIParticleEffect> particleAttraction;
    // Stopped when a count-up ends while it plays.
    Engine::Handle<Engine::FeedbackPlayer> fbAdjust;
    // Played once per arriving particle.
    Engine::Handle<Engine::FeedbackPlayer> fbParticleFinished;
    // Gates the count-up: when clear, adds and spends change the number only at the next enable or direct
    // balance change.
    bool getIconFromDB = true;
    float adjustDuration = kDefaultAdjustDuration; // seconds of game time
    // Animate balance changes; when clear they show at once.
    bool autoAdjust = true;
    // The bar's icon and the particles' container: drawn by the scene, not used by the bar.
    Engine::Handle<Engine::UI::Image> imageIcon;
    Engine::Handle<Engine::UI::RectTransform> particleContainer;
    // Which currency the bar shows.
    Engine::Handle<MB_Currency> currencyData;

    // The value shown now.
    const Db::BigInteger& Balance() const { return balance; }
    // The wallet balance the bar is bound to, or none.
    CurrencyBalance* BoundBalance() const;
    // The bursts in flight, oldest first.
    std::vector<Engine::UIParticleEffect*> SpawnedParticleEffects() const;

    // Binds the bar to its balance (run on every enable).
    virtual void Setup();
    // Plays the arrival feedback.
    virtual void OnAnyParticleFinished();
    // A balance set directly: shown at once.
    virtual void OnBalanceChanged();
    // Money arriving: without a sender the count-up starts now, with one a burst flies from it first.
    // `_overrideSorting` is unused: bursts always fly under the top layer, above every window.
    virtual void OnAddBalance(Engine::GameObject* _sender, float _particleDuration, bool _overrideSorting);
    // Takes a burst whose last particle arrived off the list and destroys it.
    virtual void DestroyParticle(Engine::UIParticleEffect* _effect);
    virtual void OnSpendBalance();
    virtual void OnClickButtonAdd();
    // Animates to the balance when autoAdjust, else shows it at once.
    virtual void StartAdjusting();
    virtual void AdjustInstant();
    virtual void SetValue(const Db::BigInteger& _value);

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

    // A burst of particles from `_emitterConstraintTransform` to the bar.
    virtual Engine::Task<void> DOCreateParticle(Engine::GameObject* _emitterConstraintTransform,
                                                float _particleDuration, bool _overrideSorting);
    // Stops a running count-up and starts one from the value shown now.
    virtual Engine::Task<void> DOStartAdjusting();
    virtual Engine::Task<void> DOAdjustValue(Engine::CancellationToken _token);

    Db::BigInteger balance;
    Engine::Handle<CurrencyBalance> currencyBalance;
    // The running count-up; each count-up cancels the one before.
    Engine::RoutineSlot m_Adjusting;

private:
    struct SpawnedParticleEffect
    {
        Engine::Handle<Engine::UIParticleEffect> Effect;
        Engine::Connections Listeners;
    };

    std::vector<SpawnedParticleEffect> spawnedParticleEffectList;
};

} // namespace QF::UI::Core::Components::ResourceBar
