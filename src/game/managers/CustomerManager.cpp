/*
 * Keeps the scene populated through three coroutine loops: one creates guests until the live count
 * reaches the chapter's number, one brings and removes an investor, and one refreshes walking
 * speeds. The guest list, its subscriptions and the counter are shared state: CreateCustomer grows
 * them together, and a guest's destroyed event shrinks them through HandleCustomerDestroyed. The
 * guest loop gets no signal about a free place; it sees the lowered count at its next test. The
 * object registers itself as live-guest source on creation, and Initialize has to be called before
 * any loop runs.
 */
#include "game/managers/CustomerManager.h"

#include "core/managers/AdManager.h"
#include "core/managers/GameManager.h"
#include "core/utilities/TimeExtensions.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/Customer.h"
#include "game/characters/Investor.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_StatsBase.h>
#include <db/TypedRows.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/LogWhenStopped.h>
#include <engine/Random.h>
#include <engine/Scheduler.h>
#include <engine/Transform.h>
#include <engine/fx/FeedbackStep.h>

#include <optional>

namespace QF::Game::Managers
{
namespace
{

using Components::Characters::MakeTokenSource;
using GameManager = Core::Managers::GameManager;
using Core::Utilities::TimeExtensions;

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->GameState == GameManager::eGameState::Game;
}

bool IsRewardedAdReady()
{
    const auto* ads = Core::Managers::AdManager::Instance();
    return ads != nullptr && ads->IsRewardedAdReady();
}

// The current chapter's guest count, read anew at every call; none without a current chapter row.
std::optional<std::int32_t> ChapterCustomerCount()
{
    const auto progress = DB_PlayerProgress::E_Default();
    const auto chapter =
        progress != nullptr ? Db::RowAs<DB_Chapter>(progress->CurrentChapter().ToRow()) : nullptr;
    // A missing progress row and a missing chapter both end here, so the spawn loop treats them
    // like a full hotel and waits.
    if (chapter == nullptr)
        return std::nullopt;
    return chapter->BaseCustomerCount();
}

} // namespace

// The guest list, its connections and the counter must start empty together, since removal relies
// on matching indexes. The handlers also capture the original's `this`, so they could not serve a
// copy.
CustomerManager::CustomerManager(const CustomerManager& _other)
    : SingletonManager(_other), Simulation::ILiveCustomers(_other), CustomerTemplate(_other.CustomerTemplate),
      VIPCustomerTemplate(_other.VIPCustomerTemplate), SpawnPoints(_other.SpawnPoints),
      vipCustomerSpawnPoint(_other.vipCustomerSpawnPoint), vipCustomerWaitPoint(_other.vipCustomerWaitPoint)
{
}

void CustomerManager::OnCloned(const Engine::CloneMap& _map)
{
    SingletonManager::OnCloned(_map);
    // The copied handles still refer to the original's points; the map leads them to the clones
    // made along with this object.
    for (auto& point : SpawnPoints)
        Engine::RemapHandle(point, _map);
}

void CustomerManager::OnCreated()
{
    SingletonManager::OnCreated();
    Simulation::SetLiveCustomers(this);
}

void CustomerManager::OnDestroyed()
{
    // Withdraws only its own registration: if another manager has registered since, clearing would
    // take that one away.
    if (&Simulation::LiveCustomers() == this)
        Simulation::SetLiveCustomers(nullptr);
}

void CustomerManager::Initialize()
{
    StartRoutine(DOStartVipCustomerSpawn(GetDisableCancellationToken()));
    StartRoutine(DOStartCustomerSpawn(GetDisableCancellationToken()));
    StartRoutine(DOUpdateCustomersSpeed(GetDisableCancellationToken()));
}

Engine::GameObject* CustomerManager::GetRandomSpawnPoint() const
{
    if (SpawnPoints.empty())
        return nullptr;
    // The upper bound is exclusive: three points give an index of 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(SpawnPoints.size()));
    return SpawnPoints[static_cast<std::size_t>(index)].Get();
}

CustomerManager::Customer* CustomerManager::CreateCustomer(Engine::GameObject* _spawnPoint)
{
    const Engine::GameObject* original = CustomerTemplate.Get();
    // GetRandomSpawnPoint's null result ends up here, so a scene without points is logged at this
    // one place. The count stays as it was, and the spawn loop tries again after its interval.
    if (_spawnPoint == nullptr || original == nullptr)
    {
        Engine::Debug::LogError(kNoSpawnPoint);
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Instantiate(
        *original, _spawnPoint->transform().position(), Engine::Quaternion::identity());
    Customer* customer = object->GetComponent<Customer>();
    // Without the component nothing would list or count the new object, so it is destroyed again.
    if (customer == nullptr)
    {
        Engine::GameObject::Destroy(object);
        Engine::Debug::LogError(kNoSpawnPoint);
        return nullptr;
    }
    Engine::Connection connection =
        customer->OnCustomerDestroyed.Connect([this](Customer* _gone) { HandleCustomerDestroyed(_gone); });
    customer->Initialize();
    // The counter and both lists change together; index i must mean the same guest in both,
    // because HandleCustomerDestroyed erases by one shared index.
    ++m_CurrentCustomerCount;
    spawnedCustomers.emplace_back(customer);
    m_CustomerConnections.push_back(std::move(connection));
    return customer;
}

// Looks the guest up by pointer. One that is not listed changes nothing, so a repeated call cannot
// lower the count twice.
void CustomerManager::HandleCustomerDestroyed(Customer* _customer)
{
    // A guest is listed once; its subscription goes with it.
    for (std::size_t i = 0; i < spawnedCustomers.size(); ++i)
        if (spawnedCustomers[i].Get() == _customer)
        {
            // With guests A, B and C, losing B erases index 1 from both lists, which leaves A and
            // C still paired with their own subscriptions and a count of 2.
            spawnedCustomers.erase(spawnedCustomers.begin() + static_cast<std::ptrdiff_t>(i));
            m_CustomerConnections.erase(m_CustomerConnections.begin() + static_cast<std::ptrdiff_t>(i));
            --m_CurrentCustomerCount;
            return;
        }
}

CustomerManager::Investor* CustomerManager::CreateVIPCustomer()
{
    const Engine::GameObject* original = VIPCustomerTemplate.Get();
    Engine::GameObject* spawnPoint = vipCustomerSpawnPoint.Get();
    if (original == nullptr || spawnPoint == nullptr)
        return nullptr;
    Investor* investor = Engine::GameObject::Instantiate(*original, spawnPoint)->GetComponent<Investor>();
    // Stored even when null, because the visit loop tests this handle to decide whether there is a
    // stay to wait out.
    spawnedInvestor = investor;
    if (investor == nullptr)
        return nullptr;
    investor->Initialize();
    Components::Characters::CharacterMovement* movement = investor->CharacterMovement.Get();
    // Without a movement or a wait point the investor is still returned, only no walk is started
    // here.
    if (movement != nullptr && vipCustomerWaitPoint)
        // Owned by the investor: the walk ends with its object. Nothing cancels its source.
        investor->StartRoutine(movement->DOMove(vipCustomerWaitPoint, MakeTokenSource()));
    return investor;
}

Engine::Task<void> CustomerManager::DOStartCustomerSpawn(Engine::CancellationToken _token)
{
    // A disabled or destroyed manager frees the loop in its wait, after cancelling `_token`: that too is
    // told.
    Engine::LogWhenStopped stopped(std::string(kSpawnLoopCanceled), _token);
    while (!_token.IsCancellationRequested())
    {
        // The chapter's count is read again after each wait, since it can change meanwhile. With a
        // count of 5 and 3 guests, two are created one interval apart, then the test fails and the
        // outer wait takes over.
        for (auto count = ChapterCustomerCount(); count && m_CurrentCustomerCount < *count;
             count = ChapterCustomerCount())
        {
            CreateCustomer(GetRandomSpawnPoint());
            // Waits after a failed creation too, so a scene without a template does not retry
            // without pause.
            co_await stopped.Wait(Engine::Scheduler::Delay(
                TimeExtensions::ToMilliSeconds(DB_StatsBase::E_Default()->CustomerSpawnInterval()), _token));
        }
        // With a full hotel the inner loop is not entered, and without this wait the outer one
        // would spin without yielding.
        co_await stopped.Wait(Engine::Scheduler::Delay(kFullWaitMs, _token));
    }
}

Engine::Task<void> CustomerManager::DOStartVipCustomerSpawn(Engine::CancellationToken _token)
{
    // The level is a gate passed once and not tested again. Reaching it may be noticed up to 5 s
    // late, and the start time is waited out after that.
    while (DB_PlayerProgress::E_Default()->CurrentPlayerLevel() < kInvestorPlayerLevel)
        co_await Engine::Scheduler::Delay(kInvestorLevelPollMs, _token);
    co_await Engine::Scheduler::Delay(
        TimeExtensions::ToMilliSeconds(DB_StatsBase::E_Default()->InvestorStartTime()), _token);
    while (!_token.IsCancellationRequested())
    {
        // Ad readiness is tested before the cooldown and not again after it.
        while (!IsRewardedAdReady())
            co_await Engine::Scheduler::NextFrame(_token);
        // An investor already present skips cooldown and creation and goes straight to its stay.
        if (!spawnedInvestor)
        {
            co_await Engine::Scheduler::Delay(
                TimeExtensions::ToMilliSeconds(DB_StatsBase::E_Default()->InvestorSpawnCoolDown()), _token);
            CreateVIPCustomer();
        }
        if (spawnedInvestor)
        {
            co_await Engine::Scheduler::Delay(
                TimeExtensions::ToMilliSeconds(DB_StatsBase::E_Default()->InvestorStayDuration()), _token);
            // Fetched anew after the wait, as the investor may have gone during its stay. The
            // reset then lets the next round create another.
            if (Investor* investor = spawnedInvestor.Get())
                Engine::GameObject::Destroy(&investor->gameObject());
            spawnedInvestor.Reset();
        }
        // Gives up at least a frame per round, whatever the configured durations are.
        co_await Engine::Scheduler::NextFrame(_token);
    }
}

Engine::Task<void> CustomerManager::DOUpdateCustomersSpeed(Engine::CancellationToken _token)
{
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        // Outside the Game state speeds are left alone, but the timer goes on.
        if (InGame())
            for (const auto& entry : spawnedCustomers)
            {
                const Customer* customer = entry.Get();
                Components::Characters::CharacterMovement* movement =
                    customer != nullptr ? customer->CharacterMovement.Get() : nullptr;
                // A guest with isFastClicking set is passed over and gets its speed refreshed at
                // the first pass after the flag clears.
                if (movement != nullptr && !movement->isFastClicking)
                    movement->ChangeSpeed(1.0f);
            }
        co_await Engine::Scheduler::Delay(kSpeedRefreshMs, _token);
    }
}

} // namespace QF::Game::Managers
