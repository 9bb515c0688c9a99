/*
 * Sets up the workers of the current chapter and keeps their walking speed and trail effects up to
 * date. Initialize visits the workers of each stage, collects them in planes for GetPlane, and
 * starts a loop that refreshes the speeds while the game state is Game. A boost starting or ending
 * runs the same speed pass at once and then switches the effects. The speed and effect passes walk
 * the chapter's stages afresh instead of using planes, so they follow a change of chapter.
 */
#include "game/characters/PlaneManager.h"

#include "core/managers/GameManager.h"
#include "core/managers/LevelManager.h"
#include "core/ui/Button/UIButton.h"
#include "game/boost/BoostManager.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/MainPlane.h"
#include "game/characters/Plane.h"
#include "game/characters/PlaneMovement.h"
#include "game/stages/StageController.h"
#include "game/ui/screens/UIScreenGame.h"

#include <MB_Plane.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/world/ParticleSystem.h>

namespace QF::Game::Components::Characters::Planes
{
namespace
{

using Chapter::ChapterController;
using GameManager = Core::Managers::GameManager;

// Null without a level manager as well as without a chapter, so callers need a single test.
const ChapterController* CurrentChapter()
{
    const auto* level = Core::Managers::LevelManager::Instance();
    return level != nullptr ? level->CurrentChapterController() : nullptr;
}

// The worker's movement when it walks as a worker and no tap speed-up runs on it; none otherwise.
Workers::PlaneMovement* SteadyMovement(const Plane& _worker)
{
    auto* movement = dynamic_cast<Workers::PlaneMovement*>(_worker.CharacterMovement.Get());
    return movement != nullptr && !movement->isFastClicking ? movement : nullptr;
}

// Every stage worker of the current chapter, without warnings (Initialize gave them).
template <class F> void ForEachListedWorker(F&& _visit)
{
    const ChapterController* chapter = CurrentChapter();
    if (chapter == nullptr)
        return;
    for (const auto& stage : chapter->m_ListStageController)
        if (stage)
            for (const auto& plane : stage->planes)
                if (Plane* worker = plane.Get())
                    _visit(*worker);
}

// Asks for activity in the hierarchy: a button that is itself on but sits under a hidden parent
// does not count as shown.
bool InventoryButtonShown()
{
    const auto* screen = ::QF::Game::UI::Screens::Game::UIScreenGame::Instance();
    const auto* button = screen != nullptr ? screen->btnInventory.Get() : nullptr;
    return button != nullptr && button->gameObject().activeInHierarchy();
}

void SetPlaying(const Engine::Handle<Engine::ParticleSystem>& _particle, bool _playing)
{
    if (Engine::ParticleSystem* particle = _particle.Get())
    {
        if (_playing)
            particle->Play();
        else
            particle->Stop();
    }
}

} // namespace

// False means that nothing could be visited, for want of a chapter or of stages. An empty stage or
// worker entry is only logged and passed over, and the result is still true.
bool PlaneManager::ForEachStageWorker(const std::function<void(Plane&)>& _visit)
{
    const ChapterController* chapter = CurrentChapter();
    if (chapter == nullptr)
    {
        Engine::Debug::LogError(kNoChapter);
        return false;
    }
    if (chapter->m_ListStageController.empty())
    {
        Engine::Debug::LogError(kNoStageList);
        return false;
    }
    for (const auto& stage : chapter->m_ListStageController)
    {
        if (!stage)
        {
            Engine::Debug::LogWarning(kNoPlanes);
            continue;
        }
        for (const auto& plane : stage->planes)
        {
            if (Plane* worker = plane.Get())
                _visit(*worker);
            else
                Engine::Debug::LogWarning(kNoPlane);
        }
    }
    return true;
}

void PlaneManager::OnEnabled()
{
    // Looked up once per enabling; a boost manager that appears later is not heard until this
    // component is enabled again.
    if (auto* boosts = Boost::BoostManager::Instance())
    {
        m_Connections += boosts->OnBoostActivated.Connect([this] { OnBoostActivated(); });
        m_Connections += boosts->OnBoostDeactivated.Connect([this] { OnBoostDeactivated(); });
    }
}

void PlaneManager::Initialize()
{
    // Emptied first, so that a repeated setup does not list workers twice.
    planes.clear();
    const bool listed = ForEachStageWorker(
        [this](Plane& _worker)
        {
            _worker.Initialize();
            planes.emplace_back(&_worker);
        });
    // Without a chapter or stages, neither the player's own worker nor the speed loop is started.
    if (!listed)
        return;
    // Set up even while hidden: its chain starts now and is started again once it is shown.
    if (MainPlane* own = m_MainPlane.Get())
        own->Initialize();
    StartRoutine(DOUpdateWorkersSpeed(GetDisableCancellationToken()));
}

Engine::Task<void> PlaneManager::DOUpdateWorkersSpeed(Engine::CancellationToken _token)
{
    // The game state is tested inside the loop, not in its condition: outside the Game state the
    // loop idles and picks up again by itself. The first pass runs before the first delay, so
    // speeds are set without waiting.
    while (!_token.IsCancellationRequested() && Engine::Application::isPlaying())
    {
        const GameManager* game = GameManager::Instance();
        if (game != nullptr && game->GameState == GameManager::eGameState::Game)
            OnUpdateWorkersSpeed();
        co_await Engine::Scheduler::Delay(kSpeedRefreshMs, _token);
    }
}

void PlaneManager::OnUpdateWorkersSpeed()
{
    // A worker in a speed-up keeps it; its slow-down ends on the normal speed anyway.
    ForEachListedWorker(
        [](Plane& _worker)
        {
            // Null here also covers a movement of another class, so such workers are left alone.
            if (Workers::PlaneMovement* movement = SteadyMovement(_worker))
                movement->ChangeSpeed(1.0f);
        });
    MainPlane* own = m_MainPlane.Get();
    if (own == nullptr)
        return;
    // The player's own worker appears over two passes. While it is hidden and the inventory button
    // is not shown, nothing happens; once the button shows, one pass activates the object, and the
    // next finds it active, sets it up again and gives it its speed.
    if (own->gameObject().activeInHierarchy())
    {
        // The setup done in PlaneManager::Initialize does not set this flag, so the first pass
        // that sees the worker active repeats it, exactly once.
        if (!isInited)
        {
            own->Initialize();
            isInited = true;
        }
        if (Workers::PlaneMovement* movement = SteadyMovement(*own))
            movement->ChangeSpeed(1.0f);
    }
    else if (InventoryButtonShown())
        own->gameObject().SetActive(true); // set up again on the next pass
}

void PlaneManager::OnUpdateWorkersTrail(bool _isBoosted)
{
    ForEachListedWorker(
        [_isBoosted](Plane& _worker)
        {
            // A worker in a tap speed-up, or without a worker's movement, keeps the effects it
            // has.
            if (SteadyMovement(_worker) == nullptr)
                return;
            // Trail and smoke exclude each other: a boost plays the trail and stops the smoke, and
            // its end does the reverse.
            SetPlaying(_worker.m_ParticleTrail, _isBoosted);
            SetPlaying(_worker.m_ParticleSmoke, !_isBoosted);
        });
}

// Searches the workers collected by Initialize, so it finds nothing before that has run. Workers
// without a row binding never match, and the first match wins.
Plane* PlaneManager::GetPlane(const Db::DatabaseId& _rowId) const
{
    for (const auto& plane : planes)
        if (Plane* worker = plane.Get())
            if (const MB_Plane* row = worker->PlaneData.Get(); row != nullptr && row->BoundRowId() == _rowId)
                return worker;
    return nullptr;
}

void PlaneManager::OnBoostActivated()
{
    // Applied now instead of waiting for the loop's next pass, which can be up to kSpeedRefreshMs
    // away.
    OnUpdateWorkersSpeed();
    OnUpdateWorkersTrail(true);
}

void PlaneManager::OnBoostDeactivated()
{
    // The same speed pass as at activation: it hands over no boost state, only the effects need to
    // be told which way to switch.
    OnUpdateWorkersSpeed();
    OnUpdateWorkersTrail(false);
}

} // namespace QF::Game::Components::Characters::Planes
