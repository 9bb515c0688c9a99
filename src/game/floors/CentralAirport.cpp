/*
 * Takes a floor from locked to open. Initialize readies the level controller and the windows,
 * applies the look that fits the row's lock state, then collects the stations and initializes
 * them. UnlockStation pays for the first level, clears the lock flags, opens the first slot and
 * swaps the look. The slot queries read the airports list that Initialize rebuilds, so they depend
 * on it having run. OnSelect and OnDeselect show and hide the level window of an open floor.
 */
#include "game/floors/CentralAirport.h"

#include "core/managers/LevelManager.h"
#include "game/controllers/CameraController.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/PlayerState.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/Station.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/floors/UIProductionStationUnlockZone.h"
#include "game/stages/EnvironmentController.h"
#include "game/ui/gameplay/UIPopupConversation.h"

#include <DB_Chapter.h>
#include <DB_PlayerSettings.h>
#include <DB_Stage.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/world/VirtualCamera.h>

#include <algorithm>

namespace QF::Game::Components::Stations::Production
{
namespace
{

// The stage's position in its chapter's stage list; -1 when it is in none.
std::int32_t StagePosition(const DB_Stage& _stage)
{
    const auto chapter = _stage.Chapter();
    if (chapter == nullptr)
        return -1;
    const auto stages = chapter->FillStage();
    // Matched by row id, not by address. The third stage of a chapter gives 2.
    const auto found =
        std::ranges::find_if(stages, [&_stage](const auto& _s) { return _s->Id() == _stage.Id(); });
    return found != stages.end() ? static_cast<std::int32_t>(found - stages.begin()) : -1;
}

} // namespace

void CentralAirport::OnCloned(const Engine::CloneMap& _map)
{
    MB_CentralAirport::OnCloned(_map);
    // The copied handles refer to the source tree; each entry is remapped so that the clone works
    // on its own objects and stations.
    for (auto& hidden : HiddenObjects)
        Engine::RemapHandle(hidden, _map);
    for (auto& slot : airports)
        Engine::RemapHandle(slot, _map);
}

std::vector<Station*> CentralAirport::Slots() const
{
    std::vector<Station*> slots;
    // Entries whose station is gone are left out, so callers may use the pointers without a null
    // test, and a position in the result can differ from the one in airports.
    for (const auto& slot : airports)
        if (Station* station = slot.Get())
            slots.push_back(station);
    return slots;
}

ProductionStationIncremental* CentralAirport::IncrementalController()
{
    // Looked up on demand, so a purchase does not depend on Initialize having set the handle.
    if (!incremental)
        incremental = GetComponent<ProductionStationIncremental>();
    return incremental.Get();
}

void CentralAirport::Initialize()
{
    incremental = GetComponent<ProductionStationIncremental>();
    if (incremental)
        incremental->Initialize();

    if (UnlockWindow)
        UnlockWindow->Initialize();
    if (IncrementalWindow)
    {
        IncrementalWindow->Initialize();
        IncrementalWindow->Hide({}, {}, false);
    }

    if (IsLocked())
        OnLockStation();
    else
        OnUnlockStation();

    // Cleared first, so a second Initialize does not list stations twice.
    airports.clear();
    // The argument takes in inactive children: a locked floor has just had its built look switched
    // off, and any stations beneath it must still be found.
    const auto stations = GetComponentsInChildren<Station>(true);
    for (Station* station : stations)
        airports.emplace_back(station);
    // A second loop, so that the list is complete before the first station is initialized with
    // this floor; a station asking for its slots then sees all of them.
    for (Station* station : stations)
        station->Initialize(*this);
}

void CentralAirport::OnLockStation()
{
    // The exact mirror of OnUnlockStation: an object added to one needs its opposite in the other.
    SetActive(stationObject, false);
    SetActive(unlockZone ? &unlockZone->gameObject() : nullptr, true);
    for (const auto& hidden : HiddenObjects)
        SetActive(hidden, true);
}

void CentralAirport::OnUnlockStation()
{
    SetActive(stationObject, true);
    SetActive(unlockZone ? &unlockZone->gameObject() : nullptr, false);
    for (const auto& hidden : HiddenObjects)
        SetActive(hidden, false);
}

bool CentralAirport::UnlockStation()
{
    // An open floor counts as success and costs nothing, so a repeated call does not buy a second
    // level.
    if (!IsLocked())
        return true;
    ProductionStationIncremental* levels = IncrementalController();
    // The purchase is the step that can fail, so it comes before any flag or look changes.
    if (levels == nullptr || !levels->Increment())
        return false;

    const auto stage = Stage();
    if (CanUpgradeNextStage() && stage != nullptr)
        if (auto* levelManager = Core::Managers::LevelManager::Instance())
            levelManager->UnlockStage(StagePosition(*stage));

    // From here on IsLocked is false, which is what stops a later call from paying again.
    SetIsLocked(false);
    if (stage != nullptr)
        stage->SetIsLocked(false);

    // Only the first slot in hierarchy order opens with the floor; the others keep their own lock
    // state. A floor without stations skips this.
    if (const auto slots = Slots(); !slots.empty())
        UnlockStationSlot(GetSlot(slots.front()->name()));

    OnUnlockStation();
    // Bought during play: the scenery pops in (a floor open at load shows it at once).
    for (auto* environment : GetComponentsInChildren<Stages::Upgrade::EnvironmentController>(true))
        environment->UpgradeEnvironmentObjects();
    Focus();

    if (stage != nullptr && stage->name() == kConversationStage)
    {
        const auto settings = DB_PlayerSettings::E_Default();
        if (settings->ConversationIndex() == kConversationOnStage &&
            !::QF::Game::UI::Gameplay::UIPopupConversation::IsStoryHeld())
        {
            // Not awaited: the popup owns the conversation.
            if (auto* popup = ::QF::Game::UI::Gameplay::UIPopupConversation::Instance())
                popup->StartRoutine(popup->StartConversation(kConversationOnStage));
            // Moves the index from 1 to 2, so the equality test above no longer holds and this
            // conversation is not started again by the next floor bought on the stage.
            settings->SetConversationIndex(settings->ConversationIndex() + 1);
            SavePlayerState();
        }
    }

    // Covers every successful purchase; the save above runs only with the conversation.
    SavePlayerState();
    return true;
}

void CentralAirport::UnlockStationSlot(Station* _slot)
{
    if (_slot == nullptr || !_slot->IsLocked())
        return;
    // Set before Unlock, so that Unlock already runs with the mark in place. The guard above keeps
    // the mark off slots that were open before.
    _slot->SetIsPackSpawned(true);
    _slot->Unlock();
}

Station* CentralAirport::GetSlot(std::string_view _slotName) const
{
    for (Station* slot : Slots())
        if (slot->name() == _slotName)
            return slot;
    return nullptr;
}

std::vector<Station*> CentralAirport::GetActiveSlots() const
{
    std::vector<Station*> active;
    for (Station* slot : Slots())
        if (!slot->IsLocked())
            active.push_back(slot);
    return active;
}

bool CentralAirport::IsHaveRoom() const
{
    return std::ranges::any_of(Slots(), [](const Station* _slot)
                               { return _slot->m_StationType == Station::StationType::Room; });
}

bool CentralAirport::IsHaveFreeStation() const
{
    return std::ranges::any_of(Slots(),
                               [](const Station* _slot)
                               {
                                   // A station without work logic counts as having no free point.
                                   const StationWorkLogic* logic = _slot->m_StationWorkLogic.Get();
                                   return logic != nullptr && logic->IsHaveAvailablePoint();
                               });
}

void CentralAirport::OnSelect()
{
    if (!IsLocked())
    {
        UI::UICentralAirportIncrementalWindow* window = IncrementalWindow.Get();
        // With the window already up the tap ends here, so repeated taps do not replay the
        // feedback.
        if (window == nullptr || window->IsVisible())
            return;
        window->Show(true);
        Play(fbSelectStation);
        for (Station* slot : GetActiveSlots())
            Play(slot->ClickIncrementalFB);
        return;
    }
    // On a locked floor a tap only plays the floor's feedback, and not even that while the unlock
    // window is up.
    const UI::UICentralAirportUnlockWindow* window = UnlockWindow.Get();
    if (window != nullptr && window->IsVisible())
        return;
    Play(fbSelectStation);
}

void CentralAirport::OnDeselect()
{
    if (UI::UICentralAirportIncrementalWindow* window = IncrementalWindow.Get();
        window != nullptr && window->IsVisible())
        window->Hide({}, {}, false);
}

void CentralAirport::Focus()
{
    // Not awaited: the camera controller owns the focus and hands the view back when it ends.
    if (auto* camera = Controllers::CameraController::Instance())
        camera->StartRoutine(camera->DelayedFocus(VirtualCamera.Get(), kFocusBlend, kFocusSeconds, {}));
}

// Nothing to undo here: the focus started by Focus runs out by itself.
void CentralAirport::Unfocus() {}

} // namespace QF::Game::Components::Stations::Production
