#pragma once

#include "game/interfaces/IInteractable.h"

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>

namespace Engine
{
class Animator;
class FeedbackPlayer;
class GameObject;
class ParticleSystem;
} // namespace Engine
namespace Engine::UI
{
class Image;
}
namespace QF::Game::UI::Gameplay
{
class PricePerMilInfoUI;
}

namespace QF::Game::Components::Characters
{

class CharacterMovement;

// A character that walks the hotel's floors (worker, guest, investor): its movement, body and the pieces
// shown over it. A finger on its collider calls Interact.
class Character : public Engine::Component, public Interfaces::IInteractable
{
public:
    // Scene data.
    Engine::Handle<Characters::CharacterMovement> CharacterMovement;
    Engine::Handle<Engine::Animator> Animator;
    // Holds the visible body (hidden while a worker is locked).
    Engine::Handle<Engine::GameObject> container;
    // The smoke plays at normal speed, the trail during a speed-up or a boost; either may be absent.
    Engine::Handle<Engine::ParticleSystem> m_ParticleSmoke;
    Engine::Handle<Engine::ParticleSystem> m_ParticleTrail;
    // The work progress circle over the character, and its image whose fill (0 to 1) shows the progress.
    Engine::Handle<Engine::GameObject> ProgressCircle;
    Engine::Handle<Engine::UI::Image> ProgressSlider;
    // The income label over the character.
    Engine::Handle<QF::Game::UI::Gameplay::PricePerMilInfoUI> m_PricePerMilInfoUI;
    // Played when a tap speeds the character up.
    Engine::Handle<Engine::FeedbackPlayer> FbOnClick;
    // Raised by a guest after each payment.
    Engine::Event<> ActionDoWork;

    Character() = default;
    Character(const Character& _other);

    // Initializes the movement.
    virtual void Initialize();

    const Callback& OnInteracted() const override { return m_OnInteracted; }
    void SetOnInteracted(Callback _callback) override { m_OnInteracted = std::move(_callback); }
    // Nothing for a plain character; workers and guests react to the tap.
    void Interact() override {}

private:
    Callback m_OnInteracted;
};

} // namespace QF::Game::Components::Characters
