#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Object.h>

#include <string_view>
#include <vector>

class MB_Chapter;

namespace QF::Game::Components::Characters::Planes
{
class PlaneManager;
}
namespace QF::Game::Components::Stages::Upgrade
{
class StageController;
}
namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Chapter
{

// The chapter scene's stage controllers in stage order, and the questions asked of the chapter as a whole.
// No state of its own: every query reads rows and components at the moment of the call.
class ChapterController : public Core::Managers::SingletonManager<ChapterController>
{
public:
    using CentralAirport = Stations::Production::CentralAirport;
    using StageController = Stages::Upgrade::StageController;

    static constexpr std::string_view kInvalidStageIndex = "Geçerli sahne indeksi geçersiz!";
    static constexpr std::string_view kNoStageList = "m_ListStageController listesi null";
    static constexpr std::string_view kNoFloorList = "CentralAirports listesi null";

    // Scene data.
    // The binding of the chapter's Chapter row.
    Engine::Handle<MB_Chapter> ChapterData;
    // Position i is stage i of the chapter; 0 is the lobby, whose first floor's first station is the
    // reception.
    std::vector<Engine::Handle<StageController>> m_ListStageController;
    Engine::Handle<Characters::Planes::PlaneManager> planeManager;

    // The chapter start, after its stages and guest loops: the workers, the work queue with its assignment
    // loop, the unlock windows, then the waiting points (all free).
    void Initialize();
    // Every stage's first floor: its unlock window shown, animated, while the floor is locked, else hidden at
    // once. Again whenever the next stage is unlocked.
    void UnlockWindowControl();

    // The first floor of the stage after the player's current one; none at the chapter's last stage and
    // for a negative stage index (logged).
    CentralAirport* GetNextUnlockCentralAirport() const;
    // The first stage whose bound Stage row id reads `_id` exactly; none otherwise.
    StageController* GetStageController(std::string_view _id) const;
    // An unlocked stage drawn from the shared generator; none when every stage is locked.
    StageController* GetRandomStageController() const;
    // The unlocked floors of stages 1 and up, in order: guests never visit the lobby.
    std::vector<CentralAirport*> GetActiveAllFloors() const;
    // Some unlocked room of an unlocked floor, the lobby's included, has a free point and a point no guest
    // holds. A missing stage is logged and skipped; no stage at all is logged and answers false.
    bool IsHaveActiveRoom() const;
};

} // namespace QF::Game::Components::Chapter
