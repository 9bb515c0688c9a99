/*
 * Brings a new guest through check-in: it queues at the reception, is handed to the WorkManager as
 * work, waits until it is served, pays and gives up its place. DOTask finds the desk and keeps it
 * in stationReception, which DOMoveToStation then uses to join the line and follow it to the head.
 * The wait ends through the tracker's isTakenHotel, which this step polls but does not set.
 */
#include "game/characters/CustomerAction_WaitReception.h"

#include "game/chapter/ChapterController.h"
#include "game/characters/Customer.h"
#include "game/characters/CustomerAction_MoveNextAction.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/Station_Reception.h"
#include "game/managers/WorkManager.h"
#include "game/stages/StageController.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components::Characters::Customers::AI
{
namespace
{

using Stations::Production::Station_Reception;

// Stage 0, floor 0, slot 0, when it is a reception.
Station_Reception* FindReception()
{
    // Each list is tested before front(), which is undefined on an empty one; the final cast gives
    // null when the first slot holds another kind of station.
    const auto* chapter = Chapter::ChapterController::Instance();
    if (chapter == nullptr || chapter->m_ListStageController.empty())
        return nullptr;
    const auto* lobby = chapter->m_ListStageController.front().Get();
    if (lobby == nullptr || lobby->centralAirports.empty())
        return nullptr;
    const auto* floor = lobby->centralAirports.front().Get();
    if (floor == nullptr || floor->airports.empty())
        return nullptr;
    return dynamic_cast<Station_Reception*>(floor->airports.front().Get());
}

} // namespace

Engine::Task<void> CustomerAction_WaitReception::DOTask(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    Customer* guest = owner.Get();
    CustomerWorkTracker* tracker = Tracker();
    if (guest == nullptr || tracker == nullptr)
        co_return;
    guest->SetInfoText(kInfoText);
    stationReception = FindReception();
    Station_Reception* reception = stationReception.Get();
    if (reception == nullptr)
        co_return;
    tracker->currentStation = reception;
    co_await DOMoveToStation(_tokenSource);

    // Offered only after the guest has walked up the line; the desk is tested again because it may
    // have gone during that wait.
    if (auto* work = Managers::WorkManager::Instance(); work != nullptr && stationReception)
        work->AddWork(stationReception.Get(), guest, tracker->currentWorkPoint);
    if (Engine::GameObject* speech = guest->m_SpeechContainer.Get())
        speech->SetActive(true);
    while (!tracker->isTakenHotel)
        co_await Engine::Scheduler::Delay(kQueuePollMs, token);

    if (Engine::FeedbackPlayer* hide = guest->m_HideSpeechFB.Get())
        hide->PlayFeedbacks();
    guest->TakeWorkCash();
    guest->ActionDoWork.Invoke();
    // The place in the line is held through check-in and payment, so the guest behind does not
    // become first before this one is done.
    if (Station_Reception* desk = stationReception.Get())
        desk->LeaveQueue(guest);
    if (_tokenSource != nullptr && !_tokenSource->IsCancellationRequested())
        if (const CustomerBrain* customerBrain = guest->AIBrain.Get())
            nextAction = customerBrain->GetAIAction<CustomerAction_MoveNextAction>();
}

Engine::Task<void> CustomerAction_WaitReception::DOMoveToStation(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Customer* guest = owner.Get();
    Station_Reception* reception = stationReception.Get();
    if (guest == nullptr || reception == nullptr)
        co_return;
    reception->JoinQueue(guest);
    Engine::Transform* first = reception->GetQueuePointTransform(guest);
    if (first == nullptr)
        co_return;
    Engine::Handle<Engine::GameObject> target = &first->gameObject();
    co_await WalkTo(target, _tokenSource);
    while (true)
    {
        reception = stationReception.Get();
        if (reception == nullptr || reception->IsCustomerFirst(guest) || token.IsCancellationRequested())
        {
            // Clears the mood of a guest that waited farther back, whichever of the three reasons
            // ended the wait.
            SetAngry(false);
            co_return;
        }
        co_await Engine::Scheduler::Delay(kQueuePollMs, token);
        // Continuing leads to the top of the loop, where the missing reception ends the wait.
        if ((reception = stationReception.Get()) == nullptr)
            continue;
        co_await FollowQueuePoint(reception->GetQueuePointTransform(guest), target, _tokenSource);
        // Index 1 stays calm, index 2 is angry, and moving up from 2 to 1 calms the guest again.
        if ((reception = stationReception.Get()) != nullptr)
            // The first two of the line are patient.
            SetAngry(reception->GetCustomerQueueIndex(guest) > 1);
    }
}

} // namespace QF::Game::Components::Characters::Customers::AI
