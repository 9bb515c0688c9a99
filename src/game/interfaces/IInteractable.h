#pragma once

#include <functional>

namespace QF::Game::Interfaces
{

// A world object that reacts the moment a finger goes down on its collider outside the UI (workers, guests,
// unlock chests). The component implementing it sits on the collider's scene object.
class IInteractable
{
public:
    using Callback = std::function<void()>;

    virtual ~IInteractable() = default;

    // Raised first thing in Interact() when set.
    virtual const Callback& OnInteracted() const = 0;
    virtual void SetOnInteracted(Callback _callback) = 0;

    virtual void Interact() = 0;
};

} // namespace QF::Game::Interfaces
