#pragma once

#include "core/singletons/SingletonManager.h"

#include <cstdint>

namespace QF::Game::Managers
{

// Stand-in until the guest simulation is built.
// No guest ever spawns.
class CustomerManager : public Core::Managers::SingletonManager<CustomerManager>
{
public:
    // Starts the guest, investor and walking-speed loops (none yet).
    void Initialize() { ++m_InitializeCount; }
    std::int32_t CurrentCustomerCount() const { return 0; }
    int InitializeCount() const { return m_InitializeCount; }

private:
    int m_InitializeCount = 0;
};

} // namespace QF::Game::Managers
