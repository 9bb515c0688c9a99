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

namespace QF::Game::Stages
{
class ChapterController;
class StageController;
} // namespace QF::Game::Stages

namespace QF::Core::Managers
{

// Moves the player through chapters (one scene each) and their stages: loads and starts the current
// chapter, unlocks the next stage inside it and the next chapter by changing the scene.
class LevelManager : public SingletonManager<LevelManager>
{
public:
    static constexpr std::string_view LOG_KEY = "Level Manager";

    // Loads the current chapter and prepares the windows.
    Engine::Task<void> DOInitialization() override;

    // The stage controller at the progress row's stage index; none without stage controllers.
    Game::Stages::StageController* CurrentStage() const;

    void UnlockNextStage();
    // Moves to stage 0 of the next chapter; a second call while a chapter change is pending does nothing.
    void UnlockNextChapter();
    bool IsChapterUnlockPending() const { return m_ChapterUnlockPending; }

    bool IsNextStageCanUnlock() const;
    bool IsNextChapterCanUnlock() const;
    std::int32_t CurrentStageLevelValue() const;
    std::int32_t MaxStageLevelValue() const;

    Game::Stages::ChapterController* CurrentChapterController() const;
    // The loaded chapter's stage controllers in stage order (position i is stage i); set when the stages start.
    const std::vector<Engine::Handle<Game::Stages::StageController>>& StageControllers() const
    {
        return m_StageControllers;
    }
    const std::shared_ptr<DB_Chapter>& CurrentChapter() const { return m_CurrentChapter; }

    Engine::Event<> OnNextStageUnlocked;

private:
    Engine::Handle<Game::Stages::ChapterController> m_CurrentChapterController;
    std::vector<Engine::Handle<Game::Stages::StageController>> m_StageControllers;
    std::shared_ptr<DB_Chapter> m_CurrentChapter;
    bool m_ChapterUnlockPending = false;
};

} // namespace QF::Core::Managers
