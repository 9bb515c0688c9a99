#pragma once

#include <MB_CentralAirport.h>
#include <engine/Object.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
class FeedbackPlayer;
class GameObject;
class VirtualCamera;
} // namespace Engine

namespace QF::Game::Components::Stations::Production
{

class FloorQueueController;
class ProductionStationIncremental;
class Station;

namespace UI
{
class UICentralAirportIncrementalWindow;
class UICentralAirportUnlockWindow;
class UIProductionStationUnlockZone;
} // namespace UI

// A hotel floor, bound to its CentralAirport row: its station slots, level controller, guest queue, two
// windows, camera and the scenery that changes when it opens. Locked until bought; never locked again.
class CentralAirport : public MB_CentralAirport
{
public:
    static constexpr std::string_view kConversationStage = "Stage2";
    static constexpr std::int32_t kConversationOnStage = 1;
    // The camera's blend into the floor's view, and how long the view stays (seconds of game time).
    static constexpr float kFocusBlend = 2.0f;
    static constexpr float kFocusSeconds = 3.0f;

    // Scene data.
    // The player level needed before the floor is offered for sale.
    std::int32_t m_FloorIndex = 0;
    Engine::Handle<FloorQueueController> m_FloorQueueController;
    Engine::Handle<Engine::VirtualCamera> VirtualCamera;
    // Shown while locked, hidden once unlocked.
    std::vector<Engine::Handle<Engine::GameObject>> HiddenObjects;
    // The built look, shown only while unlocked.
    Engine::Handle<Engine::GameObject> stationObject;
    Engine::Handle<UI::UIProductionStationUnlockZone> unlockZone;
    Engine::Handle<UI::UICentralAirportUnlockWindow> UnlockWindow;
    Engine::Handle<UI::UICentralAirportIncrementalWindow> IncrementalWindow;
    Engine::Handle<Engine::FeedbackPlayer> fbSelectStation;

    // Found on the floor's own object by Initialize.
    Engine::Handle<ProductionStationIncremental> incremental;
    // Every Station below the floor, inactive ones included, in hierarchy order; set by Initialize.
    std::vector<Engine::Handle<Station>> airports;

    void Initialize();
    // Buys the floor's first level and opens the floor, its stage and its first slot, and pops its scenery
    // in; true when the floor is (now) unlocked, false when the purchase failed (it logged why; nothing
    // changed).
    bool UnlockStation();
    // Marks a locked slot pack-spawned and unlocks it; nothing for none or an unlocked slot.
    void UnlockStationSlot(Station* _slot);
    // The first slot whose row name equals `_slotName` exactly, or none.
    Station* GetSlot(std::string_view _slotName) const;
    // The unlocked slots, in order.
    std::vector<Station*> GetActiveSlots() const;
    // Some slot, locked or not, is a room.
    bool IsHaveRoom() const;
    // Some slot, locked or not, has a point that is neither busy nor dirty.
    bool IsHaveFreeStation() const;
    // A tap on one of the floor's stations (select) and the tap that follows (deselect).
    void OnSelect();
    void OnDeselect();
    void OnLockStation();
    void OnUnlockStation();
    // The floor's camera takes the view for kFocusSeconds (drag-pan off meanwhile).
    virtual void Focus();
    virtual void Unfocus();

    ProductionStationIncremental* IncrementalController();

protected:
    void OnCloned(const Engine::CloneMap& _map) override;

private:
    std::vector<Station*> Slots() const;
};

} // namespace QF::Game::Components::Stations::Production
