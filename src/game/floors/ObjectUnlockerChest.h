#pragma once

#include "game/interfaces/IInteractable.h"

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Math.h>
#include <engine/Object.h>

#include <utility>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
} // namespace Engine

namespace QF::Game::Components
{

// A chest standing where a locked worker or structure will appear. The first tap (or Unlock) plays its
// opening; when the opening ends the owner is told (ActionChestUnlocked) and the chest goes 1 s later.
class ObjectUnlockerChest : public Engine::Component, public Interfaces::IInteractable
{
public:
    static constexpr float kDestroyDelay = 1.0f;

    // Scene data; not used by code.
    Engine::Handle<Engine::GameObject> Container;
    // Raised when the opening has completed; owners subscribe their unlock.
    Engine::Event<> ActionChestUnlocked;
    Engine::Handle<Engine::FeedbackPlayer> fbIdle;
    Engine::Handle<Engine::FeedbackPlayer> fbShow;
    Engine::Handle<Engine::FeedbackPlayer> fbUnlock;
    // Set by the first tap; later taps are ignored.
    bool isInteracted = false;

    // Raised at the first tap.
    const Callback& OnInteracted() const override { return m_OnInteracted; }
    void SetOnInteracted(Callback _callback) override { m_OnInteracted = std::move(_callback); }
    // A finger on the chest: the first one raises OnInteracted and plays the opening; later ones do nothing.
    void Interact() override;
    // Plays the opening without the one-tap guard (a bought structure).
    void Unlock();

    // A chest of the "UnlockerChest" template at `_position`, turned as `_owner` and beside it (under its
    // parent, so that it goes with the owner's scene); none without the template.
    static ObjectUnlockerChest* PlaceBeside(const Engine::Component& _owner, Engine::Vector3 _position);

protected:
    void OnEnabled() override;

private:
    Callback m_OnInteracted;

    void PlayUnlock();
    void OnShow();
    void OnUnlock();
};

} // namespace QF::Game::Components
