#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Hotel
{

// Beats once a second of game time and folds a draw of the shared generator into a checksum, so that a
// run's summary shows that the clock, the tasks and the seed behave the same from run to run.
struct HeartbeatTotals
{
    std::int64_t beats = 0;
    std::uint64_t checksum = 0;
};

class Heartbeat final : public Engine::Component
{
public:
    using Totals = HeartbeatTotals;

    static Totals LastTotals() { return s_Totals; }

protected:
    void OnEnabled() override;

private:
    static inline Totals s_Totals;
};

} // namespace Hotel
