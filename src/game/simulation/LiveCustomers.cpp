/*
 * Keeps one pointer to the registered guest source and falls back to a constant zero source, so
 * callers get a usable reference without a null check.
 */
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

} // namespace

const ILiveCustomers& LiveCustomers()
{
    return s_Source != nullptr ? *s_Source : s_NoCustomers;
}

void SetLiveCustomers(const ILiveCustomers* _source)
{
    s_Source = _source;
}

int EstimatedGuestCount(int _minimumGuests)
{
    // With a minimum of 3, 0 guests give 3 and 5 guests give 5.
    return std::max(_minimumGuests, LiveCustomers().CurrentCustomerCount());
}

} // namespace QF::Game::Simulation
