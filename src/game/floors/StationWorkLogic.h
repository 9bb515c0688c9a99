#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Stations::Production
{
class Station;
}

// The work points of one station: where guests are served and what workers clean. Scene state only: every
// flag starts cleared when the scene loads and nothing is saved.
class StationWorkLogic : public Engine::Component
{
public:
    // Entry point ids (compared exactly).
    static constexpr std::string_view kWorkerEntryPoint = "WorkerEntryPoint";
    static constexpr std::string_view kCustomerEntryPoint = "CustomerEntryPoint";
    static constexpr std::string_view kRoomInside = "RoomInside";

    // A named place where a character stands while it uses a point.
    struct EntryPointData
    {
        std::string entryPointID;
        Engine::Handle<Engine::GameObject> entryPointTransform;
    };

    class StationWorkPoint
    {
    public:
        static constexpr std::int32_t kDefaultDirtyCount = 3;

        // Scene data.
        std::vector<EntryPointData> entryPoints;
        // The dirt visual (an object, or a model whose blend shape 0 shows the clean look); may be empty.
        Engine::Handle<Engine::GameObject> dirtyObject;

        // Public state of the point, read and written by guests, workers and the work assignment.
        bool isBusy = false;
        bool isDirty = false;
        bool isAssignedWorker = false;
        bool isAssignedCustomer = false;
        // Guest uses after which the point becomes dirty.
        std::int32_t dirtyCount = kDefaultDirtyCount;
        // Uses since the point was last made clean or dirty.
        std::int32_t currentDirtyCount = 0;

        // The first entry point with this id, or none.
        const EntryPointData* GetEntryPointData(std::string_view _entryPointID) const;
        void SetBusy(bool _value) { isBusy = _value; }
        // true counts one use and answers whether this use made the point dirty; false cleans it. Either
        // way the use count restarts when the dirt changes.
        bool SetDirty(bool _value);
        void AssignWorker(bool _value) { isAssignedWorker = _value; }
        void AssignCustomer(bool _value) { isAssignedCustomer = _value; }

        // Neither busy nor dirty.
        bool IsAvailable() const { return !isBusy && !isDirty; }
    };

    // Scene data, in scene order.
    std::vector<StationWorkPoint> workPoints;
    // Not read by code: the station reaches its points through its own field.
    Engine::Handle<QF::Game::Components::Stations::Production::Station> station;

    // Every point has a guest assigned; true for a station without points.
    bool AreAllStationsOccupied() const;
    bool IsHaveAvailablePoint() const;
    // The first point, in list order, that is neither busy nor dirty; none when every point is.
    StationWorkPoint* GetAvailablePoint();
    // The first dirty point, in list order, or none.
    StationWorkPoint* GetDirtyPoint();

protected:
    void OnCloned(const Engine::CloneMap& _map) override;
};
