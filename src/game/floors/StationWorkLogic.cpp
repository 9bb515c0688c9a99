/*
 * Keeps the state of a station's work points and answers which one is free, dirty or taken.
 * Searches run in list order and return a pointer into the vector, so adding or removing points
 * invalidates a result that is still held.
 */
#include "game/floors/StationWorkLogic.h"

#include "game/floors/Station.h"

#include <engine/fx/FeedbackStep.h>

#include <algorithm>

const StationWorkLogic::EntryPointData*
StationWorkLogic::StationWorkPoint::GetEntryPointData(std::string_view _entryPointID) const
{
    const auto found = std::ranges::find(entryPoints, _entryPointID, &EntryPointData::entryPointID);
    return found != entryPoints.end() ? &*found : nullptr;
}

// With dirtyCount 3, the first two uses return false, and the third sets isDirty, restarts the
// count and returns true. A dirtyCount of 1 or less dirties the point on every use.
bool StationWorkLogic::StationWorkPoint::SetDirty(bool _value)
{
    if (!_value)
    {
        isDirty = false;
        currentDirtyCount = 0;
        return false;
    }
    ++currentDirtyCount;
    if (currentDirtyCount < dirtyCount)
        return false;
    isDirty = true;
    currentDirtyCount = 0;
    return true;
}

bool StationWorkLogic::AreAllStationsOccupied() const
{
    return std::ranges::all_of(workPoints, &StationWorkPoint::isAssignedCustomer);
}

bool StationWorkLogic::IsHaveAvailablePoint() const
{
    return std::ranges::any_of(workPoints, &StationWorkPoint::IsAvailable);
}

StationWorkLogic::StationWorkPoint* StationWorkLogic::GetAvailablePoint()
{
    const auto found = std::ranges::find_if(workPoints, &StationWorkPoint::IsAvailable);
    return found != workPoints.end() ? &*found : nullptr;
}

StationWorkLogic::StationWorkPoint* StationWorkLogic::GetDirtyPoint()
{
    const auto found = std::ranges::find_if(workPoints, &StationWorkPoint::isDirty);
    return found != workPoints.end() ? &*found : nullptr;
}

void StationWorkLogic::OnCloned(const Engine::CloneMap& _map)
{
    // Handles are held by value inside the points, so each is remapped in place to its counterpart
    // in the clone.
    for (StationWorkPoint& point : workPoints)
    {
        Engine::RemapHandle(point.dirtyObject, _map);
        for (EntryPointData& entry : point.entryPoints)
            Engine::RemapHandle(entry.entryPointTransform, _map);
    }
}
