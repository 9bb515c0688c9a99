#include "game/simulation/LiveCustomers.h"

#include <algorithm>

namespace QF::Game::Simulation
{

namespace
{

class NoCustomers final : public ILiveCustomers
{
public:
    int CurrentCustomerCount() const override { return 0; }
};

const NoCustomers s_NoCustomers;
const ILiveCustomers* s_Source = nullptr;
int s_GuestFloor = 0;

} // namespace

const ILiveCustomers& LiveCustomers()
{
    return s_Source != nullptr ? *s_Source : s_NoCustomers;
}

void SetLiveCustomers(const ILiveCustomers* _source)
{
    s_Source = _source;
}

int EstimatedGuestCount()
{
    return std::max(s_GuestFloor, LiveCustomers().CurrentCustomerCount());
}

GuestCountFloor::GuestCountFloor(int _count) : m_Previous(s_GuestFloor)
{
    s_GuestFloor = _count;
}

GuestCountFloor::~GuestCountFloor()
{
    s_GuestFloor = m_Previous;
}

} // namespace QF::Game::Simulation
