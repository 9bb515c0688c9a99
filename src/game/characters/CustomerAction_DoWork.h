#pragma once

#include "game/characters/CustomerAIAction.h"

#include <string_view>

namespace QF::Game::Components::Characters::Customers::AI
{

// The guest uses its station: the progress circle over the floor's visit duration, the departure, the
// payment, and the point released (dirty on every dirtyCount-th use, which queues its cleaning).
class CustomerAction_DoWork : public CustomerAIAction
{
public:
    static constexpr std::string_view kDoingWork = "Doing Work";
    static constexpr std::string_view kCompleteWork = "Complete Work";
    static constexpr std::string_view kNextAction = "Next Action";
    static constexpr std::string_view kExitHotel = "Exit Hotel";
    static constexpr std::string_view kProgressCancelled = "ProgressCircleAsync işlemi iptal edildi.";

    CustomerAction_DoWork() = default;
    CustomerAction_DoWork(const CustomerAction_DoWork& _other) : CustomerAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _tokenSource) override;
    Engine::Task<void> DOWork(TokenSource _tokenSource);
    // Fills the guest's progress circle over the floor's CustomerWorkSpeed seconds; a cancellation is
    // logged and ends it normally.
    Engine::Task<void> ProgressCircleAsync(TokenSource _tokenSource);
    // The departure: the station's pause, down from a seat, a pause.
    Engine::Task<void> DOCustomerActionComplete(TokenSource _tokenSource);
};

} // namespace QF::Game::Components::Characters::Customers::AI
