#pragma once

namespace QF::Game::Simulation
{

// The guests alive in the running chapter, as the guest manager counts them (created and not yet gone).
// The guest manager registers itself while it exists; without one there are no guests.
class ILiveCustomers
{
public:
    virtual ~ILiveCustomers() = default;
    virtual int CurrentCustomerCount() const = 0;
};

// The registered source, or one that answers 0 when none is registered.
const ILiveCustomers& LiveCustomers();
// Registers _source (not owned; it must outlive its registration); nullptr goes back to no guests.
void SetLiveCustomers(const ILiveCustomers* _source);

// The guest count the income estimate draws with: the guests alive, never fewer than `_minimumGuests`.
int EstimatedGuestCount(int _minimumGuests);

} // namespace QF::Game::Simulation
