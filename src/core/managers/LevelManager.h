#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Task.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class DB_Chapter;

namespace QF::Game::Components::Chapter
{
class ChapterController;
}
namespace QF::Game::Components::Stages::Upgrade
{
class StageController;
}

namespace QF::Core::Managers
{

// Moves the player through chapters (one scene each) and their stages: loads and starts the current
// chapter, unlocks the next stage inside it and the next chapter by changing the scene.
class LevelManager : public SingletonManager<LevelManager>
{
public:
    using ChapterController = Game::Components::Chapter::ChapterController;
    using StageController = Game::Components::Stages::Upgrade::StageController;

    static constexpr std::string_view LOG_KEY = "Level Manager";

    // Loads the current chapter and prepares the windows.
    Engine::Task<void> DOInitialization() override;

    // The stage controller at the progress row's stage index; none without stage controllers.
    StageController* CurrentStage() const;

    // Raises the progress row's stage index to `_stageIndex` (never lowers it), then finishes the stage
    // unlock once: analytics, unlock windows, daily step, stage-upgrade popup, OnNextStageUnlocked, save.
    // An index at or below the current one changes nothing.
    void UnlockStage(std::int32_t _stageIndex);
    // UnlockStage(current + 1).
    void UnlockNextStage();
    // Moves to stage 0 of the next chapter. While a chapter change is pending (from this call until its
    // chapter load has ended) a further call does nothing.
    void UnlockNextChapter();
    bool IsChapterUnlockPending() const { return m_ChapterUnlockPending; }

    bool IsNextStageCanUnlock() const;
    bool IsNextChapterCanUnlock() const;
    std::int32_t CurrentStageLevelValue() const;
    std::int32_t MaxStageLevelValue() const;

    // The chapter controller of the loaded chapter scene; none while no chapter is running.
    ChapterController* CurrentChapterController() const;
    // The loaded chapter's stage controllers in stage order (position i is stage i); set when the stages
    // start.
    const std::vector<Engine::Handle<StageController>>& StageControllers() const
    {
        return m_StageControllers;
    }
    // The chapter row being loaded.
    const std::shared_ptr<DB_Chapter>& CurrentChapter() const { return m_CurrentChapter; }

    // Where tutorial steps move the camera (scene data).
    Engine::Handle<Engine::GameObject> m_TutorialCameraPosition;

    Engine::Event<> OnNextStageUnlocked;

protected:
    void OnDisabled() override;

private:
    Engine::Task<void> DOLoadChapter();
    Engine::Task<void> DOUnloadChapter();
    Engine::Task<void> DOChangeChapter();
    void ChangeChapter();
    void StartStage();
    void StartChapter();
    void SetStageStartBalance();

    Engine::Handle<ChapterController> m_CurrentChapterController;
    std::vector<Engine::Handle<StageController>> m_StageControllers;
    std::shared_ptr<DB_Chapter> m_CurrentChapter;
    bool m_ChapterUnlockPending = false;
    // The music starts the first time the game state becomes Game and then plays on, across chapters.
    bool m_MusicStarted = false;
};

} // namespace QF::Core::Managers
