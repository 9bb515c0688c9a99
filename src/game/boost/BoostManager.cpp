/*
 * Records boost activations as rows and answers questions about a boost from those rows.
 * ActivateBoost creates or extends a row according to the effect type, and the queries find it
 * again through GetActiveBoost. Times are read from LocalNow, so stored and compared values share
 * the same clock. The manager keeps no boost list of its own.
 */
#include "game/boost/BoostManager.h"

#include "core/managers/AnalyticManager.h"
#include "core/utilities/LocalNow.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_PlayerProgress.h>

namespace QF::Game::Components::Boost
{
namespace
{

// The row is tied to the default player progress and starts now. The end time is left unset, since
// only time-based boosts get one from the caller.
std::shared_ptr<DB_ActiveBoost> NewActiveRow(const std::shared_ptr<DB_Boost>& _boost)
{
    const auto progress = DB_PlayerProgress::E_Default();
    auto row = DB_ActiveBoost::NewEntity(*progress);
    row->SetPlayerProgress(progress);
    row->SetBoost(_boost);
    row->SetStartTime(Core::Utilities::LocalNow());
    return row;
}

} // namespace

std::shared_ptr<DB_ActiveBoost> BoostManager::GetActiveBoost(const std::shared_ptr<DB_Boost>& _boost)
{
    if (!_boost)
        return nullptr;
    // The row's own boost is tested first, so rows without one are skipped before the comparison.
    return DB_ActiveBoost::FindEntity(
        [&](const DB_ActiveBoost& _row)
        { return _row.Boost() && Db::SameRow(_row.Boost().get(), _boost.get()); });
}

void BoostManager::ActivateBoost(const std::shared_ptr<DB_Boost>& _boost, const Db::Hashtable* _parameters)
{
    if (_boost)
    {
        auto* analytics = Core::Managers::AnalyticManager::Instance();
        switch (_boost->BoostEffectType())
        {
        case eBoostEffectType::TimeBased:
            if (auto active = GetActiveBoost(_boost))
            {
                // Minutes are added to the stored end time, not to now, so remaining time is kept:
                // 10 minutes left plus a 30-minute boost gives 40.
                active->SetEndTime(active->EndTime().AddMinutes(_boost->Duration()));
                if (analytics)
                    analytics->ActivateBoost(_boost, true);
            }
            else
            {
                auto row = NewActiveRow(_boost);
                // Counted from the row's own start, not a second clock reading, so the total time
                // is exactly Duration.
                row->SetEndTime(row->StartTime().AddMinutes(_boost->Duration()));
                if (analytics)
                    analytics->ActivateBoost(_boost, false);
            }
            break;
        case eBoostEffectType::Forever:
            // Unlike the time-based case, no existing row is looked for, so activating twice makes
            // two rows.
            NewActiveRow(_boost);
            if (analytics)
                analytics->ActivateBoost(_boost, false);
            break;
        case eBoostEffectType::OneTime:
        {
            auto row = NewActiveRow(_boost);
            if (_parameters != nullptr)
                row->SetParameters(*_parameters);
            if (analytics)
                analytics->ActivateBoost(_boost, false);
            break;
        }
        }
    }
    // Raised for a null boost too, when no row was made, so listeners must not take the event as
    // proof of a new row.
    OnBoostActivated.Invoke();
}

bool BoostManager::IsBoostActive(const std::shared_ptr<DB_Boost>& _boost) const
{
    // A null boost yields no row, so _boost can be dereferenced below.
    const auto active = GetActiveBoost(_boost);
    if (!active)
        return false;
    switch (_boost->BoostEffectType())
    {
    case eBoostEffectType::Forever:
        return true;
    case eBoostEffectType::TimeBased:
        return active->EndTime() > Core::Utilities::LocalNow();
    case eBoostEffectType::OneTime:
        break;
    }
    return false;
}

Db::TimeSpan BoostManager::GetRemainingTime(const std::shared_ptr<DB_Boost>& _boost) const
{
    const auto active = GetActiveBoost(_boost);
    // Negative once the end time has passed, because the row is still found then.
    return active ? active->EndTime() - Core::Utilities::LocalNow() : Db::TimeSpan();
}

Db::TimeSpan BoostManager::GetTotalTime(const std::shared_ptr<DB_Boost>& _boost) const
{
    const auto active = GetActiveBoost(_boost);
    // Extensions count too: a 30-minute boost activated twice gives 60 minutes.
    return active ? active->EndTime() - active->StartTime() : Db::TimeSpan();
}

} // namespace QF::Game::Components::Boost
