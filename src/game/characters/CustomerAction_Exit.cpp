/*
 * Ends a guest's stay: it walks to the elevator point found for its height, announces its removal
 * and destroys its game object. DOTask only checks for cancellation and hands on to DoExit. The
 * guest is looked up anew through owner after each wait, because it may be gone by then.
 */
#include "game/characters/CustomerAction_Exit.h"

#include "game/characters/Customer.h"
#include "game/elevator/ElevatorManager.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>

namespace QF::Game::Components::Characters::Customers::AI
{

Engine::Task<void> CustomerAction_Exit::DOTask(TokenSource _tokenSource)
{
    if (_tokenSource != nullptr && _tokenSource->IsCancellationRequested())
        co_return;
    co_await DoExit(_tokenSource);
}

Engine::Task<void> CustomerAction_Exit::DoExit(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    Engine::Handle<Engine::GameObject> elevator;
    if (const auto* elevators = Elevator::ElevatorManager::Instance())
        elevator = elevators->GetElevatorPoint(transform().position().y);
    // A guest standing on no floor's height is removed where it stands, so that it is still counted out.
    if (elevator)
        co_await WalkTo(elevator, _tokenSource);
    Customer* guest = owner.Get();
    if (guest == nullptr)
        co_return;
    // Raised before the pause, so that listeners receive a guest that still exists.
    guest->OnCustomerDestroyed.Invoke(guest);
    co_await Engine::Scheduler::Delay(kPauseMs, token);
    if (Customer* leaving = owner.Get())
        Engine::GameObject::Destroy(&leaving->gameObject());
}

} // namespace QF::Game::Components::Characters::Customers::AI
