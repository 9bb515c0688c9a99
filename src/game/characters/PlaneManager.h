#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/DatabaseId.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <functional>
#include <string_view>
#include <vector>

namespace Engine
{
class CancellationToken;
}

namespace QF::Game::Components::Characters::Planes
{

class MainPlane;
class Plane;

// Sets up every worker of the chapter, refreshes their walking speed once a second (in game state Game)
// and on boosts, switches their boost trail, and shows the player's own worker once the game screen shows
// its inventory button. One manager per chapter scene.
class PlaneManager : public Core::Managers::SingletonManager<PlaneManager>
{
public:
    static constexpr std::string_view kNoChapter =
        "LevelManager.Instance or CurrentChapterController is null.";
    static constexpr std::string_view kNoStageList = "m_ListStageController is null.";
    static constexpr std::string_view kNoPlanes = "Planes in a stageController is null.";
    static constexpr std::string_view kNoPlane = "A plane in Planes is null.";
    // Game time between two speed refreshes.
    static constexpr int kSpeedRefreshMs = 1000;

    // The stages' workers in stage order, rebuilt by Initialize.
    std::vector<Engine::Handle<Plane>> planes;
    // Scene data: the player's own worker, outside every stage.
    Engine::Handle<MainPlane> m_MainPlane;
    // Set once the refresh has set up the player's own worker after it was shown.
    bool isInited = false;

    // Sets up the stages' workers and the player's own (shown or not), then starts the speed refresh.
    void Initialize();
    // Every stage worker not in a tap speed-up gets its row's speed; the player's own worker is set up again
    // once shown, or shown once the game screen's inventory button is.
    void OnUpdateWorkersSpeed();
    // The stage workers not in a speed-up show the trail (boosted) or the smoke.
    void OnUpdateWorkersTrail(bool _isBoosted);
    // The first stage worker bound to the row with that id; none otherwise.
    Plane* GetPlane(const Db::DatabaseId& _rowId) const;
    void OnBoostActivated();
    void OnBoostDeactivated();

    // Visits the workers of the current chapter's stages in stage and list order, warning about a missing
    // stage or worker; false, with an error, without a chapter or stages.
    static bool ForEachStageWorker(const std::function<void(Plane&)>& _visit);

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DOUpdateWorkersSpeed(Engine::CancellationToken _token);
};

} // namespace QF::Game::Components::Characters::Planes
