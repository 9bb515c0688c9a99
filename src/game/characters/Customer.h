#pragma once

#include "game/characters/Character.h"

#include <engine/Cancellation.h>
#include <engine/Event.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <string_view>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
class ParticleSystem;
} // namespace Engine
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Characters::Customers
{

class CustomerBrain;
class CustomerSkinController;
class CustomerWorkTracker;

// A guest of the hotel: it queues at the reception, is checked in, visits stations, pays the floor's price
// after the check-in and after every visit, sometimes tips, and leaves by the elevator.
class Customer : public Character
{
public:
    static constexpr std::string_view kPaymentSource = "Customer Do Work";
    // Seconds of the payment's coin particles.
    static constexpr float kPaymentParticleSeconds = 1.0f;
    // A tap: this many times the walking speed for 1 s, then back to normal over kClickLerpSeconds.
    static constexpr float kClickSpeedMultiplier = 3.0f;
    static constexpr float kClickLerpSeconds = 6.0f;
    // Tip roll: a draw in [0, kTipRollRange) below TipChance (a percentage) tips.
    static constexpr int kTipRollRange = 100;
    // The least number of visits a guest makes.
    static constexpr int kMinWorkCount = 2;

    // Scene data.
    Engine::Handle<CustomerWorkTracker> WorkTracker;
    Engine::Handle<CustomerSkinController> m_SkinController;
    // Plays while the guest waits impatiently in a line.
    Engine::Handle<Engine::ParticleSystem> m_AngryParticle;
    // The speech bubble shown while the guest waits for its check-in, and its hide.
    Engine::Handle<Engine::GameObject> m_SpeechContainer;
    Engine::Handle<Engine::FeedbackPlayer> m_HideSpeechFB;
    Engine::Handle<CustomerBrain> AIBrain;
    // The status over the guest ("Waiting Reception", "Doing Work", …); may be hidden.
    Engine::Handle<Engine::UI::Text> m_InfoText;
    // Raised once when the guest leaves, just before its object is removed.
    Engine::Event<Customer*> OnCustomerDestroyed;

    // Start-up of a new guest: movement and speed, the visit count, the chain up to its first wait, the look.
    void Initialize() override;
    // A tap: OnInteracted, and a speed-up unless one runs.
    void Interact() override;
    // Pays the current station's floor price into the cash balance, shows it over the guest, then the tip
    // roll.
    void TakeWorkCash();
    // With a draw below TipChance, adds max(1, income per minute × TipRate) to the current station's tip
    // pile (a new one when it has none).
    void CreateTip();
    // Moves `_container`'s local position straight to `_targetPosition` over `_duration` seconds of frame
    // time, one step per frame; a cancellation ends it where it stands.
    static Engine::Task<void> MoveContainerLerp(Engine::Handle<Engine::GameObject> _container,
                                                Engine::Vector3 _targetPosition, float _duration,
                                                Engine::CancellationToken _token);
    void SetInfoText(std::string_view _text) const;
};

} // namespace QF::Game::Components::Characters::Customers
