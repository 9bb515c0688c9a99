/*
 * Plays out one visit of a guest to its current station and picks the step that follows. DOTask
 * announces the start and awaits DOWork, which runs the progress circle, then the departure, then
 * the payment, and last frees the work point. Back in DOTask the completion is announced and
 * nextAction is set to another visit or the exit. The steps share the guest's work tracker, whose
 * current station and work point have to stay set until DOWork is done with them.
 */
#include "game/characters/CustomerAction_DoWork.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerAction_Exit.h"
#include "game/characters/CustomerAction_MoveNextAction.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/floors/Station.h"
#include "game/floors/StationTypeDescriptor.h"
#include "game/managers/WorkManager.h"

#include <DB_CentralAirport.h>
#include <engine/GameObject.h>
#include <engine/LogWhenStopped.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Image.h>

namespace QF::Game::Components::Characters::Customers::AI
{
namespace
{

using Stations::Production::Station;

// The visit's duration on the station's floor (seconds); 0 without its rows.
float VisitSeconds(const Station& _station)
{
    // The row is checked before the floor is asked for, in the same order as in
    // Customer::TakeWorkCash.
    if (_station.BoundRow() == nullptr)
        return 0.0f;
    const auto floor = _station.CentralAirport();
    return floor != nullptr ? floor->CustomerWorkSpeed() : 0.0f;
}

} // namespace

Engine::Task<void> CustomerAction_DoWork::DOTask(TokenSource _tokenSource)
{
    // A cancelled step leaves before any event is raised and leaves nextAction as it was.
    if (_tokenSource != nullptr && _tokenSource->IsCancellationRequested())
        co_return;
    CustomerWorkTracker* tracker = Tracker();
    Customer* guest = owner.Get();
    if (tracker == nullptr || guest == nullptr)
        co_return;
    tracker->onWorkStart.Invoke();
    if (const Station* station = tracker->currentStation.Get())
        if (Engine::FeedbackPlayer* start = station->StationWorkStartFB.Get())
            start->PlayFeedbacks();
    co_await DOWork(_tokenSource);
    // Also raised when DOWork returned early because its station was gone, so the guest still
    // moves on to a next step. The count is compared only after this event, so a listener that
    // changes it is taken into account.
    tracker->onWorkCompleted.Invoke();
    const CustomerBrain* customerBrain = guest->AIBrain.Get();
    // With a maxWorkCount of 3, a completed count of 2 leads to another visit and 3 to the exit.
    if (tracker->completedWorkCount < tracker->maxWorkCount)
    {
        guest->SetInfoText(kNextAction);
        nextAction =
            customerBrain != nullptr ? customerBrain->GetAIAction<CustomerAction_MoveNextAction>() : nullptr;
    }
    else
    {
        guest->SetInfoText(kExitHotel);
        nextAction = customerBrain != nullptr ? customerBrain->GetAIAction<CustomerAction_Exit>() : nullptr;
    }
}

Engine::Task<void> CustomerAction_DoWork::DOWork(TokenSource _tokenSource)
{
    Customer* guest = owner.Get();
    CustomerWorkTracker* tracker = Tracker();
    if (guest == nullptr || tracker == nullptr)
        co_return;
    guest->SetInfoText(kDoingWork);
    co_await ProgressCircleAsync(_tokenSource);
    co_await DOCustomerActionComplete(_tokenSource);
    // Paid before the point is looked at, so the early return below cannot cost the payment.
    guest->TakeWorkCash();
    guest->ActionDoWork.Invoke();
    guest->SetInfoText(kCompleteWork);

    // Read only now, after the waits, because the station may have been removed during them. The
    // work point is a plain pointer that cannot tell this itself, so it is used only while the
    // station is there.
    Station* station = tracker->currentStation.Get();
    StationWorkLogic::StationWorkPoint* point = tracker->currentWorkPoint;
    // The point lives in its station: gone with it.
    if (station == nullptr || point == nullptr || tracker->IsPlaceholder(point))
        co_return;
    // Both flags are cleared together so that the point no longer counts as taken, whether or not
    // it needs cleaning.
    point->isBusy = false;
    point->isAssignedCustomer = false;
    // True only for the use that calls for cleaning; only then is the station marked and one job
    // queued for this point.
    if (point->SetDirty(true))
    {
        station->SetDirtyStation(*point, true);
        if (auto* work = Managers::WorkManager::Instance())
            work->AddWork(station, guest, point);
    }
}

Engine::Task<void> CustomerAction_DoWork::ProgressCircleAsync(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Customer* guest = owner.Get();
    const CustomerWorkTracker* tracker = Tracker();
    if (guest == nullptr || tracker == nullptr)
        co_return;
    const Station* station = tracker->currentStation.Get();
    // Without a station or its rows the duration is 0: the loop is skipped, nothing is divided by
    // 0, and the circle is hidden again within the same call.
    const float duration = station != nullptr ? VisitSeconds(*station) : 0.0f;
    // Copies of the handles, so nothing after the first wait has to read the guest again.
    const Engine::Handle<Engine::GameObject> circle = guest->ProgressCircle;
    const Engine::Handle<Engine::UI::Image> fill = guest->ProgressSlider;
    if (circle)
        circle->SetActive(true);
    if (fill)
        fill->SetFillAmount(0.0f);
    // However the progress ends, cancelled included, the circle goes.
    struct HideCircle
    {
        Engine::Handle<Engine::GameObject> Circle;
        // Goes through the handle because the circle may have been removed while the progress was
        // waiting.
        ~HideCircle()
        {
            if (Engine::GameObject* shown = Circle.Get())
                shown->SetActive(false);
        }
    } const hide{circle};
    Engine::LogWhenStopped stopped{std::string(kProgressCancelled)};
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        // Counted before the wait, so the fill moves in the starting frame: for a visit of 2 s
        // with frames of 0.5 s it shows 0.25, 0.5, 0.75 and 1.
        elapsed += Engine::Time::deltaTime();
        if (fill)
            fill->SetFillAmount(elapsed / duration);
        co_await stopped.Wait(Engine::Scheduler::WaitForEndOfFrame(token));
    }
}

Engine::Task<void> CustomerAction_DoWork::DOCustomerActionComplete(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Customer* guest = owner.Get();
    const CustomerWorkTracker* tracker = Tracker();
    Station* station = tracker != nullptr ? tracker->currentStation.Get() : nullptr;
    if (guest == nullptr || station == nullptr)
        co_return;
    // The station can disappear during its own pause, so it is held by a handle and fetched again
    // afterwards. The body is taken now for the same reason, which keeps the guest out of the code
    // after the wait.
    const Engine::Handle<Station> held = station;
    const Engine::Handle<Engine::GameObject> body = guest->container;
    co_await station->DOStationActionStart(_tokenSource);
    station = held.Get();
    if (station == nullptr)
        co_return;
    // Only station types with a seat height need the way down; it returns the body to the local
    // origin. Guests of other stations go straight to the closing pause.
    if (Stations::Production::GetStationTypeDescriptor(station->m_StationType).SeatHeight)
        co_await Customer::MoveContainerLerp(body, Engine::Vector3::zero(),
                                             CustomerAction_MoveNextAction::kSeatSeconds, token);
    co_await Engine::Scheduler::Delay(kPauseMs, token);
}

} // namespace QF::Game::Components::Characters::Customers::AI
