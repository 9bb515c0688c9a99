#pragma once

#include "core/singletons/SingletonManager.h"
#include "game/simulation/LiveCustomers.h"

#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
class CancellationToken;
class GameObject;
} // namespace Engine
namespace QF::Game::Components::Characters::Customers
{
class Customer;
class Investor;
} // namespace QF::Game::Components::Characters::Customers

namespace QF::Game::Managers
{

// Keeps the chapter's hotel populated: guests are created one spawn interval apart up to the chapter's guest
// count (refilled within a second when one leaves), the investor visits from player level 2 on, and the
// guests' walking speed is refreshed every 2 s in game state Game. One manager per chapter scene; it is the
// live-guest source while it exists.
class CustomerManager : public Core::Managers::SingletonManager<CustomerManager>,
                        public Simulation::ILiveCustomers
{
public:
    using Customer = Components::Characters::Customers::Customer;
    using Investor = Components::Characters::Customers::Investor;

    static constexpr std::string_view kSpawnLoopCanceled = "Customer spawn loop canceled.";
    static constexpr std::string_view kNoSpawnPoint = "CustomerManager: no guest spawn point or template.";
    // Game time between two tests of a full hotel or of a missing chapter.
    static constexpr int kFullWaitMs = 1000;
    // The investor first comes at this player level; the level is tested this often.
    static constexpr std::int32_t kInvestorPlayerLevel = 2;
    static constexpr int kInvestorLevelPollMs = 5000;
    static constexpr int kSpeedRefreshMs = 2000;

    // Scene data.
    Engine::Handle<Engine::GameObject> CustomerTemplate;
    Engine::Handle<Engine::GameObject> VIPCustomerTemplate;
    std::vector<Engine::Handle<Engine::GameObject>> SpawnPoints;
    Engine::Handle<Engine::GameObject> vipCustomerSpawnPoint;
    Engine::Handle<Engine::GameObject> vipCustomerWaitPoint;

    // The present investor; none once its object is gone.
    Engine::Handle<Investor> spawnedInvestor;
    // The guests created and not yet gone, in creation order (a guest whose object is gone otherwise stays
    // listed, and counted, as it would be).
    std::vector<Engine::Handle<Customer>> spawnedCustomers;

    CustomerManager() = default;
    // Scene data only: no guests, investor or subscriptions.
    CustomerManager(const CustomerManager& _other);

    // Starts the investor loop, the guest loop and the speed refresh, in that order; every call starts three
    // more. They end when the manager is disabled or destroyed.
    void Initialize();
    int CurrentCustomerCount() const override { return m_CurrentCustomerCount; }

    // A spawn point drawn from the shared generator; none without spawn points.
    Engine::GameObject* GetRandomSpawnPoint() const;
    // A guest at the point's world position, at the top level, started; none (logged) without a point or
    // template.
    Customer* CreateCustomer(Engine::GameObject* _spawnPoint);
    // The investor under its spawn point, started and walking to its wait point; none without a template.
    Investor* CreateVIPCustomer();
    // A guest gone: no longer listed, no longer counted.
    void HandleCustomerDestroyed(Customer* _customer);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    Engine::Task<void> DOStartCustomerSpawn(Engine::CancellationToken _token);
    Engine::Task<void> DOStartVipCustomerSpawn(Engine::CancellationToken _token);
    Engine::Task<void> DOUpdateCustomersSpeed(Engine::CancellationToken _token);

    int m_CurrentCustomerCount = 0;
    // One subscription per listed guest, in the order of spawnedCustomers.
    std::vector<Engine::Connection> m_CustomerConnections;
};

} // namespace QF::Game::Managers
